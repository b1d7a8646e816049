#pragma once
// The video settings page: its files, control ids, text entries and
// SettingSvc codes.

#include "platform/Types.h"

#include <cstddef>

namespace settings::vedio {

inline constexpr const WCHAR* kSkinFile = u"SettingVedio.QSkin";
inline constexpr const WCHAR* kLayoutFile = u"SettingVedio.xml";
inline constexpr UINT kSubPageId = 4;
inline constexpr UINT kMenuBtnId = 1539;
inline constexpr int kTitleText = 67;

// The three sliders: label, slider, value text, label's text entry; slider
// n sends settings command n.
struct SliderRow {
    UINT labelId;
    UINT sliderId;
    UINT valueId;
    int text;
    UINT command;
};
inline constexpr SliderRow kSliders[] = {
    {1580, 1583, 1584, 27, 1},
    {1585, 1588, 1589, 28, 2},
    {1590, 1593, 1594, 29, 3},
};
inline constexpr int kSliderMax = 100;

// Picture-mode buttons 1 to 4 and their texts; the mode label.
inline constexpr UINT kModeBtnIds[] = {1598, 1599, 1600, 1601};
inline constexpr int kModeTexts[] = {38, 39, 40, 41};
inline constexpr UINT kModeLabelId = 1602;
inline constexpr int kModeLabelText = 42;

// SettingSvc: the picture values (a 16-byte block of four int32, values at
// words 1 to 3; -1 leaves a slider as it is) and the picture mode (an int32).
inline constexpr UINT kInfoValues = 2;
inline constexpr UINT kInfoMode = 7;
inline constexpr size_t kValueWords = 4;
inline constexpr INT kValueUnknown = -1;

} // namespace settings::vedio
