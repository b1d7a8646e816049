#pragma once
// The private window messages of the whole system, with their named wParam
// codes. Service reports reach a page's WindowProc through the callback it
// registered: the message names the service, wParam the request or event code,
// lParam a value or a block that is valid only during the call. Every private
// message lies above WM_APP (0x8000) except WM_FILEENUMEND (WM_USER + 2010).

#include "platform/Types.h"
#include "platform/Window.h"

// Control events from the host.
inline constexpr UINT WM_LISTSELECT = 0x9A09;    // wParam list control id, lParam selected row or kListSelectNone
inline constexpr UINT WM_BTNSTATE = 0x9A0C;      // wParam control id, lParam button state (below)

// Messages among pages and to the host.
inline constexpr UINT WM_PAGEBROADCAST = 0xA2B8;       // passed among the phone pages unchanged
inline constexpr UINT WM_HVRWALLPAPERCHANGED = 0xA70F; // posted to the host window, wParam 1, lParam 0
inline constexpr UINT WM_HVRTIPNOTICE = 0xA71C;        // to the notice overlay, lParam the notice block
inline constexpr UINT WM_HVRTVINFO = 0xAAFA;           // TV reports, to the notice overlay
inline constexpr UINT WM_HVRICONSTATE = 0xAAFF;        // lParam non-zero hides the notice overlay's icon row, 0 shows it
inline constexpr UINT WM_HVRDIALERCMD = 0xABF9;        // to the dial-up program's window, wParam 0, lParam 0
inline constexpr UINT WM_HVRTIPUPDATE = 0xAEE2;        // the notice overlay to its own window, wParam 0, lParam 0
inline constexpr UINT WM_FILEENUMEND = WM_USER + 2010; // 0x0BDA: media file search ended (wParam below)

// Service reports.
inline constexpr UINT WM_HVRRADIOINFO = 0xA715;     // TunerSvc
inline constexpr UINT WM_HVRCOMMINFO = 0xA717;      // CommSvc
inline constexpr UINT WM_HVRSATRADIOINFO = 0xA905;  // SatTunerSvc
inline constexpr UINT WM_HVRBLUETOOTHINFO = 0xA906; // PhoneLinkSvc
inline constexpr UINT WM_HVRDVDINFO = 0xAAF9;       // DiscSvc
inline constexpr UINT WM_HVRSETAUDIOINFO = 0xAAFB;  // AudioSvc
inline constexpr UINT WM_HVRMCUCOMMINFO = 0xAAFE;   // McuLinkSvc
inline constexpr UINT WM_HVRCANBUSINFO = 0xAB01;    // CarBusSvc
inline constexpr UINT WM_HVRWIFIINFO = 0xAB03;      // WlanSvc (reports and commands)
inline constexpr UINT WM_HVRIPODINFO = 0xAEE1;      // PodSvc
inline constexpr UINT WM_HVRDVDVIRTINFO = 0xB4BD;   // VirtualDiscSvc
inline constexpr UINT WM_HVRCDCINFO = 0xB4BE;       // ChangerSvc
inline constexpr UINT WM_HVRSETTINGINFO = 0xB4BF;   // SettingSvc
inline constexpr UINT WM_HVRFSETTINGINFO = 0xB4C1;  // FactorySettingSvc

// WM_BTNSTATE states: each selects the key operation of the same number
// (SendKeyState1, SendKeyState2, SendKeyState0). Which touch phase each
// stands for is the host's.
inline constexpr int kBtnState0 = 0;
inline constexpr int kBtnState1 = 1;
inline constexpr int kBtnState2 = 2;

// WM_LISTSELECT without a selected row; pages ignore it.
inline constexpr int kListSelectNone = -1;

// WM_FILEENUMEND wParam.
inline constexpr UINT kFileEnumEnded = 0;
inline constexpr UINT kFileEnumRefused = 1;

// Named WM_HVRCOMMINFO codes.
inline constexpr UINT WPARAM_COMM_ICONDISPLAY = 4;      // 16-byte icon block
inline constexpr UINT WPARAM_COMM_CURSOURCE = 17;       // current source number
inline constexpr UINT WPARAM_COMM_FUCNTIONEX = 163;     // function flags block stFunctionExInfo
inline constexpr UINT WPARAM_COMM_SKINCOLOR = 250;      // skin colour value
inline constexpr UINT WPARAM_COMM_NETSTATE = 257;       // the network page's own request, handed back
inline constexpr UINT WPARAM_COMM_RELEASEPAGES = 0xFA01; // the phone frame deletes all its sub pages

// Named WM_HVRBLUETOOTHINFO codes.
inline constexpr UINT WPARAM_BT_STATE = 2;
inline constexpr UINT WPARAM_BT_LISTITEM = 9;
inline constexpr UINT WPARAM_BT_CURPAIRINDEX = 20;
inline constexpr UINT PARAM_BT_LISTEND = 25;
inline constexpr UINT WPARAM_BT_CLEARLIST = 27;
inline constexpr UINT WPARAM_BT_PHONELOADSTATE = 53;
inline constexpr UINT WPARAM_BT_CONNCETINGSTATE = 54;
inline constexpr UINT WPAARM_BT_CURCALLINFO = 59; // block of the calls in progress
inline constexpr UINT WPARAM_BT_PAIROTALLPBINFO = 61;
inline constexpr UINT WPARAM_BT_PLAYERINFO = 128;

// Named WM_HVRWIFIINFO codes.
inline constexpr UINT WPARAM_WIFI_CARDSTATE = 1;
inline constexpr UINT WPARAM_WIFI_DELLIST = 17;

// WM_HVRCANBUSINFO code of the car's function mask, a 16-byte block.
inline constexpr UINT kCanBusFunctionMask = 255;
inline constexpr UINT kCanBusFunctionMaskSize = 16;
