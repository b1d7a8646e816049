#pragma once
// The settings menu's controls, flags and texts.

#include "platform/Types.h"

namespace settings::menu {

inline constexpr const WCHAR* kLayoutFile = u"SettingPublic.xml";
inline constexpr const WCHAR* kSkinFile = u"SettingPublic.QSkin";

// Menu buttons.
inline constexpr UINT kBtnSystem = 1537;
inline constexpr UINT kBtnAudio = 1538;
inline constexpr UINT kBtnVideo = 1539;
inline constexpr UINT kBtnNavi = 1540;
inline constexpr UINT kBtnGps = 1541;
inline constexpr UINT kBtnLanguage = 1543;
inline constexpr UINT kBtnFxp = 1544;
inline constexpr UINT kBtnTouchPanel = 1545;
inline constexpr UINT kBtnKeyLight = 1546;
inline constexpr UINT kBtnFactory = 1547;
inline constexpr UINT kBtnTime = 1548;
inline constexpr UINT kBtnBootLogo = 1551;
inline constexpr UINT kBtnWallpaper = 1552;
inline constexpr UINT kBtnShortcut = 1891;
inline constexpr UINT kBtnNetwork = 1901;
inline constexpr UINT kBtnWifi = 1902;
inline constexpr UINT kBtnDsp = 1911;

// Paging arrows (one place, one shown at a time) and the other controls.
inline constexpr UINT kArrowNext = 1542;
inline constexpr UINT kArrowPrev = 1549;
inline constexpr UINT kCtrlNote = 1553;
inline constexpr int kTextNote = 51;
inline constexpr int kTextTitle = 67;

// The placeholders that give the item positions of one screen.
inline constexpr UINT kPlaceFirst = 1906;
inline constexpr UINT kPlaceLast = 1910;
// Fallback of Subpage2Btnid.
inline constexpr UINT kNoButton = 0xFFFFFFFF;

// CommSvc codes the menu asks.
inline constexpr UINT kQueryFunctionInfo = 160;

// MenuItemMask when no valid function record is held.
inline constexpr unsigned long kDefaultItemMask = 0x1CFF;

} // namespace settings::menu
