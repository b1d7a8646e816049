#pragma once
// VehicleDeck's ids, codes and file names: the plug-in entry, the frame, the
// function menu and the tab pages' shared controls. Each page's own rows and
// value texts live in its page's header.

#include "host/Messages.h"
#include "platform/Types.h"

namespace vehicle {

// Plug-in entry.
inline constexpr int kPageId = 94;
inline constexpr int kCreateDone = 0;
inline constexpr int kCreateRefused = 1;

// Sub-page ids.
inline constexpr UINT kSubPageMenu = 1;      // the menu's own id
inline constexpr UINT kSubPageFirstFree = 1; // SwitchSubPage: the first page the car has
inline constexpr UINT kSubPageFallback = 2;  // opened by id 1 when no mask bit is set
inline constexpr UINT kSubPageNone = 24;     // names no page
inline constexpr UINT kSubPageLast = 42;
inline constexpr UINT kSubPageByteMax = 255; // a larger id is stored as 0
inline constexpr BYTE kSubPageIdStart = 1;   // the current sub-page id before any switch
// Mask bit i stands for sub page i + kMaskBitToSubPage; a lowest bit above
// kMaskLastPageBit opens nothing.
inline constexpr UINT kMaskBitToSubPage = 2;
inline constexpr UINT kMaskBits = 128;
inline constexpr UINT kMaskLastPageBit = 40;

// CarBusSvc code of the function mask.
inline constexpr UINT kCodeFunsMask = kCanBusFunctionMask;

// ShowCtrl argument that shows a control.
inline constexpr int kShowCtrlShown = 5;
inline constexpr int kShowCtrlHidden = 0;

// The function menu's files, arrows and title.
inline constexpr const WCHAR* kMenuSkin = u"CanBusPage.QSkin";
inline constexpr const WCHAR* kMenuXml = u"CanBusPageBass.Xml";
inline constexpr const WCHAR* kMenuTitleLang = u"CanBusBase.lng";
inline constexpr int kMenuTitleEntry = 0;
inline constexpr UINT IDC_CANBUSSET_BASSUP = 0xC117;
inline constexpr UINT IDC_CANBUSSET_BASSDOWN = 0xC118;
inline constexpr int kMenuPerPage = 6;    // buttons on the one screen when all fit
inline constexpr int kMenuPerScreen = 5;  // buttons per screen with arrows
inline constexpr int kMenuSlotCount = 9;      // slot rectangles kept (0 to 5 used)
inline constexpr int kMenuUsedSlots = 6;

// The menu buttons' font (Tahoma, character set 1, quality 5).
inline constexpr LONG kMenuFontHeight = 30;
inline constexpr LONG kMenuFontWeight = 400;

// The tab pages' two arrow sets and bar controls.
inline constexpr UINT kTabPrevA = 0xC2DD;
inline constexpr UINT kTabNextA = 0xC2DE;
inline constexpr UINT kTabBarA = 0xC2DF;
inline constexpr UINT kTabPrevB = 0xC58D;
inline constexpr UINT kTabNextB = 0xC58E;
inline constexpr UINT kTabBarB = 0xC58F;

// The tip of the comfort, wiper and audio pages: its two controls, the two
// buttons that open it, and its timer (on the host window).
inline constexpr UINT kTipBack = 0xC3EE;
inline constexpr UINT kTipText = 0xC3EF;
inline constexpr UINT kTipOpenA = 0xC3E2;
inline constexpr UINT kTipOpenB = 0xC3E4;
inline constexpr UINT kTipTimerId = 1;
inline constexpr UINT kTipTimerMs = 3000;

// Menu buttons, one per sub page.
inline constexpr UINT kBtnAirInfo = 0xC102;
inline constexpr UINT kBtnOilInfo = 0xC103;
inline constexpr UINT kBtnWarnRec = 0xC106;
inline constexpr UINT kBtnStateInfo = 0xC107;
inline constexpr UINT kBtnTimeSet = 0xC108;
inline constexpr UINT kBtnSpeedDriver = 0xC109;
inline constexpr UINT kBtnAirCtrl = 0xC10B;
inline constexpr UINT kBtnDoorLock = 0xC10C;
inline constexpr UINT kBtnRemote = 0xC10D;
inline constexpr UINT kBtnCarLightSet = 0xC10E;
inline constexpr UINT kBtnComfort = 0xC10F;
inline constexpr UINT kBtnFactory = 0xC111;
inline constexpr UINT kBtnAssist = 0xC112;
inline constexpr UINT kBtnAirCondition = 0xC113;
inline constexpr UINT kBtnParkAlarm = 0xC114;
inline constexpr UINT kBtnUnitSet = 0xC115;
inline constexpr UINT kBtnCheckOil = 0xC116;
inline constexpr UINT kBtnZuheyibiao = 0xC119;
inline constexpr UINT kBtnKeySet1 = 0xC11A;
inline constexpr UINT kBtnKeySet2 = 0xC11B;
inline constexpr UINT kBtnCarSetting = 0xC11C;
inline constexpr UINT kBtnEngerHeating = 0xC11D;
inline constexpr UINT kBtnDriverSelf = 0xC11E;
inline constexpr UINT kBtnEsc = 0xC128;
inline constexpr UINT kBtnTire = 0xC129;
inline constexpr UINT kBtnDriver = 0xC12A;
inline constexpr UINT kBtnCarLight = 0xC12B;
inline constexpr UINT kBtnRearSee = 0xC12C;
inline constexpr UINT kBtnWinAndDoor = 0xC12D;
inline constexpr UINT kBtnMoreFunc = 0xC12E;
inline constexpr UINT kBtnDriverData = 0xC12F;
inline constexpr UINT kBtnMainTain = 0xC130;
inline constexpr UINT kBtnComfortElect = 0xC131;
inline constexpr UINT kBtnCarState = 0xC132;
inline constexpr UINT kBtnLuntaiView = 0xC133;
inline constexpr UINT kBtnWipers = 0xC134;
inline constexpr UINT kBtnAudio = 0xC135;
inline constexpr UINT kBtnCarSet = 0xC136;
inline constexpr UINT kBtnClimateSet = 0xC137;
inline constexpr UINT kBtnCarSetEx = 0xC138;

} // namespace vehicle
