#pragma once
// The key-light colour page: its skin, controls, keys, text entries,
// SettingSvc codes and the palette's geometry.

#include "platform/Types.h"

#include <cstddef>

namespace settings::keylight {

inline constexpr const WCHAR* kSkinFile = u"SettingTriColorLight.QSkin";
// The labels' language file, as the page names it.
inline constexpr const WCHAR* kLabelLangFile = u"Settinglang.lng";
inline constexpr UINT kSubPageId = 10;
inline constexpr UINT kMenuBtnId = 1546;
inline constexpr int kTitleText = 67;

// SettingSvc: the bars' values (three int32, -1 unknown), the chosen cell
// ({column, row} int32, -1 none; {255, 255} in a report: none), the cell
// command.
inline constexpr UINT kDataValues = 6;
inline constexpr UINT kDataCell = 7;
inline constexpr UINT kInfoValues = 3;
inline constexpr UINT kInfoCell = 10;
inline constexpr UINT kCmdCell = 5;
inline constexpr INT kUnknown = -1;
inline constexpr INT kNoCell = 255;

// Key 255 goes to CommSvc (press, then release) for a touch on the palette.
inline constexpr UINT kPaletteKey = 255;

// The palette: 8 x 8 cells of 35 pixels from (495, 126).
inline constexpr int kPaletteLeft = 495;
inline constexpr int kPaletteTop = 126;
inline constexpr int kPaletteRight = 775;
inline constexpr int kPaletteBottom = 406;
inline constexpr int kCellSize = 35;
inline constexpr int kCells = 8;
inline constexpr RECT kPaletteArea = {kPaletteLeft, kPaletteTop, kPaletteRight, kPaletteBottom};

// The three bars: left button (key), right button (key), slider, label and
// its text entry, value text; rectangles as x, y, width, height.
struct Bar {
    UINT leftId;
    RECT leftRect;
    UINT leftKey;
    UINT rightId;
    RECT rightRect;
    UINT rightKey;
    UINT sliderId;
    RECT sliderRect;
    UINT labelId;
    RECT labelRect;
    int labelText;
    UINT valueId;
    RECT valueRect;
};
inline constexpr Bar kBars[] = {
    {1721, {219, 137, 60, 60}, 17, 1722, {416, 137, 60, 60}, 16, 1723, {285, 150, 127, 38}, 1730, {317, 107, 64, 24},
     68, 1733, {285, 150, 127, 38}},
    {1724, {219, 244, 60, 60}, 19, 1725, {416, 244, 60, 60}, 18, 1726, {286, 257, 127, 38}, 1731, {317, 217, 64, 24},
     70, 1734, {285, 257, 127, 38}},
    {1727, {219, 351, 60, 60}, 21, 1728, {416, 351, 60, 60}, 20, 1729, {285, 364, 127, 38}, 1732, {317, 324, 64, 24},
     69, 1735, {285, 364, 127, 38}},
};
inline constexpr size_t kBarCount = sizeof(kBars) / sizeof(kBars[0]);
inline constexpr int kLeftImages[] = {5, 4};
inline constexpr int kRightImages[] = {3, 2};
inline constexpr int kSliderImages[] = {0, 1};
inline constexpr int kBarMax = 100;
inline constexpr LONG kTextFontHeight = 22;
inline constexpr LONG kTextFontWeight = 800;
inline constexpr UINT kTextFormat = 37;

// The palette picture (its id is all ones) and the selection frame.
inline constexpr UINT kPaletteId = 0xFFFFFFFF;
inline constexpr RECT kPaletteRect = {493, 124, 493 + 284, 124 + 284};
inline constexpr int kPaletteImage = 7;
inline constexpr UINT kFrameId = 1736;
inline constexpr int kFrameImage = 6;

} // namespace settings::keylight
