#pragma once
// The factory settings page: its files, control ids, texts and looks. The
// service's blocks and codes are in host/FactoryItems.h.

#include "host/FactoryItems.h"
#include "common/PageBox.h"
#include "platform/Types.h"

namespace settings::factory {

inline constexpr const WCHAR* kSkinFile = u"SettingFactory.QSkin";
inline constexpr UINT kSubPageId = 5;
inline constexpr UINT kMenuBtnId = 1547;
inline constexpr int kTitleText = 67;
inline constexpr int kMessageText = 75;
inline constexpr int kButtonText = 76;

// Controls.
inline constexpr UINT kBackgroundId = 1785;
inline constexpr UINT kFirstItemId = 1746;
inline constexpr UINT kLastItemId = kFirstItemId + kFactoryItemMax - 1; // 1777
inline constexpr UINT kTab0Id = 1787;
inline constexpr UINT kTab1Id = 1788;
inline constexpr UINT kMessageId = 1899;
inline constexpr UINT kOffButtonId = 1900;
// The key of the "off" view's button, sent to SettingSvc.
inline constexpr UINT kOffButtonKey = 76;

// Items per tab, and the count used when the service gives none.
inline constexpr int kItemsPerTab = 16;
inline constexpr int kDefaultItemCount = 32;

// The item area (set by the constructor) and its grid: two columns, eight
// rows per tab.
inline constexpr int kAreaTop = 90;
inline constexpr int kAreaLeft = 265;
inline constexpr int kAreaWidth = 720;
inline constexpr int kAreaHeight = 426;
inline constexpr int kAreaMargin = 80;
inline constexpr int kColumns = 2;
inline constexpr int kRowsPerTab = 8;
inline constexpr int kItemHeight = 35;

// Rectangles as x, y, width, height.
using ::Box;
inline constexpr Box kBackgroundBox = {243, 75, 762, 431};
inline constexpr Box kTab0Box = {923, 77, 78, 78};
inline constexpr Box kTab1Box = {923, 425, 78, 78};
inline constexpr Box kMessageBox = {332, 114, 604, 276};
inline constexpr Box kOffButtonBox = {560, 420, 151, 80};

// Images and looks.
inline constexpr int kBackgroundImage = 0;
inline constexpr int kItemImage = 1;
inline constexpr int kTab0Images[] = {5, 4, 5, 6};
inline constexpr int kTab1Images[] = {10, 9, 10, 11};
inline constexpr int kOffButtonImages[] = {3, 2};
inline constexpr UINT kMessageFormat = 5;
inline constexpr UINT kOffButtonFormat = 37;
inline constexpr COLORREF kOffButtonColours[] = {0x080808, 0xFCFCFC};
inline constexpr LONG kMessageFontHeight = 38;
inline constexpr LONG kMessageFontWeight = 500;
inline constexpr LONG kItemFontHeight = 23;
inline constexpr LONG kItemFontWeight = 400;

} // namespace settings::factory
