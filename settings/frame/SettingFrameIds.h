#pragma once
// ConfigDeck's plug-in and frame constants.

#include "platform/Types.h"

namespace settings {

// Page id of every ConfigDeck page.
inline constexpr UINT kSettingPageId = 17;
// Sub-page id of the settings menu (and of the frame after CreatePage).
inline constexpr UINT kMenuSubPageId = 1;

// CreatePage answers.
inline constexpr int kCreateDone = 0;
inline constexpr int kCreateRefused = 1;
inline constexpr int kCreateSameObject = 255;
// QueryPageId answer.
inline constexpr int kQueryDone = 0;

// The language file of every ConfigDeck page.
inline constexpr const WCHAR* kSettingLangFile = u"SettingLang.lng";
// SettingSvc's library.
inline constexpr const WCHAR* kSettingSvcLibrary = u"SettingSvc.dll";
// The export a sibling library registers its classes with.
inline constexpr const char* kRegisterExport = "DllRegisterServer";

// The screen area invalidated after a switch: (0, 0)-(1024, 600).
inline constexpr LONG kScreenWidth = 1024;
inline constexpr LONG kScreenHeight = 600;

// The WM_BTNSTATE states (kBtnState0/1/2) are named in host/Messages.h, the
// layout record's command codes (kCtrlCmdSkip, kCtrlCmdBindKey) with the
// record.

// Sub-page ids of the frame's table.
inline constexpr UINT kSubPageSystem1 = 1;
inline constexpr UINT kSubPageSystem = 2;
inline constexpr UINT kSubPageNavi = 3;
inline constexpr UINT kSubPageVideo = 4;
inline constexpr UINT kSubPageFactory = 5;
inline constexpr UINT kSubPageGpsMonitor = 6;
inline constexpr UINT kSubPageTime = 7;
inline constexpr UINT kSubPageLanguage = 8;
inline constexpr UINT kSubPageFxp = 9;
inline constexpr UINT kSubPageKeyLight = 10;
inline constexpr UINT kSubPageBootLogo = 12;
inline constexpr UINT kSubPageWallpaper = 13;
inline constexpr UINT kSubPageTouchPanel = 14;
inline constexpr UINT kSubPageAudio = 15;
inline constexpr UINT kSubPageShortcut = 17;
inline constexpr UINT kSubPageNetwork = 18;
inline constexpr UINT kSubPageWifi = 20;
inline constexpr UINT kSubPageDsp = 22;

} // namespace settings
