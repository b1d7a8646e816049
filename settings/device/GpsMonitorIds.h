#pragma once
// The GPS monitor page: its skin, controls, texts, timers and the colours
// and area handed to the host with the monitor window.

#include "platform/Types.h"

#include <cstddef>

namespace settings::gps {

inline constexpr const WCHAR* kSkinFile = u"SettingMonitor.QSkin";
// The title's language file, as the page names it, and its entry.
inline constexpr const WCHAR* kTitleLangFile = u"Launcherlang.lng";
inline constexpr int kTitleText = 10;
inline constexpr UINT kSubPageId = 6;
inline constexpr UINT kMenuBtnId = 1541;

// The host processor's state query: 0 lets the page attach the monitor.
inline constexpr int kGpsStateQuery = 2;

// Timers (no window): the one-shot scan, and the reset's progress ticks.
inline constexpr UINT kScanDelayMs = 800;
inline constexpr UINT kProgressTickMs = 400;
inline constexpr int kProgressSteps = 7;
inline constexpr int kProgressMax = 6;

inline constexpr COLORREF kMonitorColours[] = {0xFF00FF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
inline constexpr RECT kMonitorArea = {449, 72, 788, 337};

// Controls; rectangles as x, y, width, height.
inline constexpr UINT kBackId = 1737;
inline constexpr UINT kResetId = 1742;
inline constexpr UINT kTextBoxId = 1743;
inline constexpr UINT kCoverId = 1744;
inline constexpr UINT kProgressId = 1745;

// The four read-outs: control, label text, the record's string shown.
struct ReadOut {
    UINT id;
    RECT rect;
    int label;
    size_t string;
};
inline constexpr ReadOut kReadOuts[] = {
    {1738, {225, 375, 180, 45}, 4, 2},
    {1739, {425, 375, 180, 45}, 5, 3},
    {1740, {225, 420, 180, 45}, 6, 4},
    {1741, {425, 420, 180, 45}, 7, 5},
};
inline constexpr size_t kTextBoxString = 0;

inline constexpr RECT kBackRect = {206, 68, 590, 418};
inline constexpr int kBackImage = 2;
inline constexpr RECT kResetRect = {668, 373, 92, 82};
inline constexpr int kResetImages[] = {1, 0, 1, 0};
inline constexpr RECT kTextBoxRect = {227, 72, 215, 263};
inline constexpr RECT kCoverRect = {200, 65, 600, 415};
inline constexpr int kCoverImage = 3;
inline constexpr RECT kProgressRect = {290, 245, 420, 55};
inline constexpr int kProgressImages[] = {4, 5};
inline constexpr LONG kFontHeight = 22;
inline constexpr LONG kFontWeight = 400;
inline constexpr UINT kLeftFormat = 36;
inline constexpr WPARAM kTextBoxLimit = 1000;

} // namespace settings::gps
