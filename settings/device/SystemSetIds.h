#pragma once
// The system settings page: its files, control ids, key ids, text entries,
// service codes and the SettingSvc record it reads.

#include "platform/Types.h"

#include <cstddef>

namespace settings::system {

inline constexpr const WCHAR* kSkinFile = u"SettingSystem.QSkin";
inline constexpr const WCHAR* kLayoutFile = u"SettingSystem.xml";
inline constexpr UINT kSubPageId = 2;
inline constexpr UINT kMenuBtnId = 1537;
inline constexpr int kTitleText = 67;

// SettingSvc: QuerySettingInfo codes (answered as WM_HVRSETTINGINFO) and the
// synchronous read of the states.
inline constexpr UINT kSettingStates = 1;
inline constexpr UINT kSettingPresence = 32;
inline constexpr UINT kSettingReadStates = 0;

// CommSvc: the level reports, the level request and the level message.
inline constexpr UINT kCommLevel = 192;
inline constexpr UINT kCommLevelAlso = 250;
inline constexpr UINT kCommMsgLevel = 16;

// The level: slider positions 0 to 36 stand for the values 0 to 360.
inline constexpr int kLevelStep = 10;
inline constexpr int kLevelMaxPos = 36;

// stSystemGongn: 16 little-endian words and 4 bytes not read. With code 32
// each word tells whether its item is present, with codes 1 and 0 its state
// (non-zero: on).
inline constexpr size_t kGongnWords = 16;
inline constexpr size_t kGongnTailBytes = 4;

struct stSystemGongn {
    INT anWord[kGongnWords];
    BYTE abyTail[kGongnTailBytes];
};
static_assert(sizeof(stSystemGongn) == 68);
static_assert(offsetof(stSystemGongn, anWord) == 0);
static_assert(offsetof(stSystemGongn, abyTail) == 64);

// Words of the record.
inline constexpr size_t kWordDefaultOff = 10; // 0 in the default record
inline constexpr size_t kWordSlider = 15;     // the slider group is present

// A switch row: its word, label (and the label's text entry), switch and key.
struct SwitchRow {
    size_t word;
    UINT labelId;
    int text;
    UINT switchId;
    UINT keyId;
};

// Rows 1 to 6, in row order.
inline constexpr SwitchRow kRows[] = {
    {1, 1562, 19, 1563, 2}, {0, 1564, 20, 1565, 1}, {3, 1566, 21, 1567, 5},
    {2, 1568, 22, 1569, 3}, {4, 1572, 23, 1574, 4}, {9, 1573, 66, 1575, 49},
};
inline constexpr size_t kRowCount = sizeof(kRows) / sizeof(kRows[0]);

// The switch whose state follows the strict rule (1 on, 0 off, else kept)
// when a state record arrives: row 1's.
inline constexpr UINT kStrictSwitchId = 1563;

// The order in which a state record is applied: switch and word.
struct SwitchState {
    UINT switchId;
    size_t word;
};
inline constexpr SwitchState kStateOrder[] = {
    {1563, 1}, {1571, 6}, {1565, 0}, {1567, 3}, {1569, 2}, {1574, 4}, {1577, 7}, {1579, 8}, {1575, 9},
};

// Labels and texts of the three switches that only the layout places.
struct LabelText {
    UINT ctrlId;
    int text;
};
inline constexpr LabelText kLayoutLabels[] = {{1570, 46}, {1576, 52}, {1578, 53}};

// The preset buttons: word, button, text entry, value sent.
struct Preset {
    size_t word;
    UINT btnId;
    int text;
    int value;
};
inline constexpr Preset kPresets[] = {
    {11, 1894, 69, 0}, {12, 1895, 70, 280}, {13, 1896, 68, 150}, {14, 1897, 71, 185},
};
inline constexpr size_t kPresetCount = sizeof(kPresets) / sizeof(kPresets[0]);

// The slider group.
inline constexpr UINT kSliderId = 1903;
inline constexpr UINT kPlusId = 1904;
inline constexpr UINT kMinusId = 1905;

// Images of a switch: on and off.
inline constexpr int kSwitchImageOn = 0;
inline constexpr int kSwitchImageOff = 1;
// Images of a preset button.
inline constexpr int kPresetImages[] = {7, 6, 7, 6};
inline constexpr COLORREF kPresetColours[] = {0x202020, 0xFFFFFF, 0x202020, 0xFFFFFF};
inline constexpr UINT kPresetFormat = 37;
inline constexpr UINT kLabelFormat = 6;
inline constexpr LONG kLabelFontHeight = 30;
inline constexpr LONG kPresetFontHeight = 26;
inline constexpr LONG kFontWeight = 500;

// Where MoveCtrlsNew puts the rows and presets (x, y, width, height).
inline constexpr int kRowTop = 79;
inline constexpr int kRowPitch = 102;
inline constexpr int kLeftLabelX = 232;
inline constexpr int kLeftLabelWidth = 160;
inline constexpr int kLeftSwitchX = 398;
inline constexpr int kRightLabelX = 631;
inline constexpr int kRightTextX = 474;
inline constexpr int kRightLabelWidth = 185;
inline constexpr int kRightSwitchX = 820;
inline constexpr int kLabelHeight = 75;
inline constexpr int kSwitchDrop = 10;
inline constexpr int kSwitchWidth = 189;
inline constexpr int kSwitchHeight = 67;
inline constexpr int kPresetAreaWidth = 814;
inline constexpr int kPresetStartX = 210;
inline constexpr int kPresetY = 412;
inline constexpr int kPresetWidth = 151;
inline constexpr int kPresetHeight = 80;

} // namespace settings::system
