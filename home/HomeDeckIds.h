#pragma once
// The launcher's ids, codes, texts and file names in one place.

#include "platform/Types.h"

namespace home {

// Page.
inline constexpr int kPageId = 1;
inline constexpr UINT kSubPageId = 1;

// CreatePage results.
inline constexpr int kCreateDone = 0;
inline constexpr int kCreateRefused = 1;
inline constexpr int kCreateSameObject = 255;

// Files.
inline constexpr const WCHAR* kLanguageFile = u"LauncherLang.lng";
inline constexpr const WCHAR* kSkinFile = u"HomeDeck.qskin";
inline constexpr const WCHAR* kLayoutFile = u"HomeDeck.Xml";
inline constexpr const WCHAR* kLayoutFileEx = u"HomeDeckEx.xml";
inline constexpr const WCHAR* kLogoSkinFile = u"CarLogos.qskin";
inline constexpr const WCHAR* kFlashRoot = u"\\HVRFlash";
inline constexpr const WCHAR* kFlashRootFallback = u"\\NANDFlash";
inline constexpr const WCHAR* kOwnFolder = u"$HVR$";
inline constexpr const WCHAR* kLogoShowFile = u"LogoShow.cfg";
inline constexpr const WCHAR* kLogoChoiceFile = u"Logo.cfg";
inline constexpr const WCHAR* kButtonFile = u"Buttons.cfg";

// CommSvc request and report codes (WM_HVRCOMMINFO wParam) that only the
// launcher uses; the shared ones are named in host/Messages.h.
inline constexpr UINT kCommDate = 6;
inline constexpr UINT kCommPermission = 7;
inline constexpr UINT kCommDateMode = 16;
inline constexpr UINT kCommFunctions = 160;
inline constexpr UINT kCommButtonOrder = 162;
inline constexpr UINT kCommLayoutVariant = 243;
inline constexpr UINT kCommStatus255 = 255;
inline constexpr UINT kCommLogoChanged = 256;
inline constexpr UINT kCommLogoInfo = 262;

// SettingSvc.
inline constexpr UINT kSettingQueryCode = 1;

// The layout variant that selects the wide layout and rectangle set B.
inline constexpr BYTE kLayoutVariantEx = 6;
inline constexpr int kHeadPageDisplayMode = 3;

// Controls.
inline constexpr UINT kCtrlClock = 500;
inline constexpr UINT kCtrlWeekday = 416;
inline constexpr UINT kCtrlDate = 420;
inline constexpr UINT kCtrlClockPart = 431;
inline constexpr UINT kCtrlClockPress = 439;
inline constexpr UINT kCtrlLogo = 419;
inline constexpr UINT kCtrlLogoPress = 436;
inline constexpr UINT kCtrlTipBox = 498;
inline constexpr UINT kCtrlTipText = 499;
inline constexpr UINT kCtrlArrowLeft = 290;
inline constexpr UINT kCtrlArrowRight = 291;
inline constexpr UINT kCtrlDisabled429 = 429;
inline constexpr UINT kCtrlDisabled430 = 430;

// Commands a press on the clock or the logo sends.
inline constexpr UINT kCmdClockPressed = 437;
inline constexpr UINT kCmdLogoPressed = 438;

// ShowCtrl values.
inline constexpr int kShow = 5;
inline constexpr int kHide = 0;

// Tip.
inline constexpr UINT_PTR kTipTimerId = 4000;
inline constexpr UINT kTipTimeMs = 3000;
inline constexpr int kTipImage = 173;
inline constexpr int kTipText = 232;
inline constexpr UINT kTipTextFormat = 37;
inline constexpr RECT kTipBoxRect = {180, 134, 619, 347};
inline constexpr RECT kTipTextRect = {220, 134, 619, 347};
inline constexpr BYTE kIconModeEnable = 1;
inline constexpr BYTE kIconModeTip = 2;

// Arrow images.
inline constexpr int kArrowLeftImages[2] = {172, 171};
inline constexpr int kArrowRightImages[2] = {175, 174};

// Texts of "LauncherLang.lng".
inline constexpr int kTextWeekdayFirst = 137; // Sunday; Saturday is 143
inline constexpr int kTextNoWeekday = 136;
inline constexpr int kTextYear = 134;
inline constexpr int kTextMonth = 135;
inline constexpr int kTextDay = 136;

// Grid buttons.
inline constexpr COLORREF kBtnTextColours[4] = {0xBFBFBF, 0xFFFFFF, 0xFF8000, 0x6E6E6E};
inline constexpr int kBtnFontHeight = 38;
inline constexpr int kTipFontHeight = 40;
inline constexpr int kFontWeight = 500;

// The alternative layout of MoveButtons.
inline constexpr int kMoveButtonWidth = 200;
inline constexpr int kMoveButtonHeight = 150;
inline constexpr int kMoveTopY = 20;
inline constexpr int kMoveBottomY = 190;
inline constexpr int kScreenWidth = 1024;

// Logo.
inline constexpr int kDefaultLogoCount = 101;
inline constexpr int kLogoInfoSize = 17;
inline constexpr int kLogoShowItems = 4;
inline constexpr int kLogoShowModeItem = 3;

} // namespace home
