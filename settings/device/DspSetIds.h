#pragma once
// The DSP equaliser page: its files, control ids and ranges, text entries,
// AudioSvc codes and the geometry of its band columns.

#include "platform/Types.h"

#include <cstddef>

namespace settings::dsp {

inline constexpr const WCHAR* kSkinFile = u"HVRDspSetPage.QSkin";
inline constexpr const WCHAR* kLangFile = u"Audio.lng";
inline constexpr const WCHAR* kLayoutFile = u"HVRDspSetPage.xml";
inline constexpr UINT kSubPageId = 22;
inline constexpr UINT kMenuBtnId = 1911;

inline constexpr UINT kQueryAll = 255;
inline constexpr UINT kQueryEffect = 5;

// Band k's five controls from 8192 + 5k.
inline constexpr size_t kBandCount = 9;
inline constexpr UINT kBandBase = 8192;
inline constexpr UINT kBandStride = 5;
inline constexpr UINT kBandUpper = 0;
inline constexpr UINT kBandLower = 1;
inline constexpr UINT kBandSlider = 2;
inline constexpr UINT kBandLabel = 3;
inline constexpr UINT kBandValue = 4;
inline constexpr UINT BandCtrl(size_t band, UINT part)
{
    return kBandBase + kBandStride * static_cast<UINT>(band) + part;
}
// A band's value is shown as a gain: the raw value minus this.
inline constexpr int kGainOffset = 12;

inline constexpr const WCHAR* kPresetBandLabels[kBandCount] = {u"25",   u"100",  u"200",  u"400",  u"800",
                                                               u"1600", u"3200", u"6300", u"12500"};

// Check boxes of items 0-2 and the other check box.
inline constexpr UINT kCheckIds[] = {8238, 8258, 8260};
inline constexpr UINT kCheckOtherId = 8239;
// Read-outs of items 3-7 and their formats.
inline constexpr UINT kReadOutBase = 8264;
inline constexpr UINT kReadOutStride = 4;
inline constexpr const WCHAR* kReadOutFormats[] = {u"%d", u"%d HZ", u"%d KHZ", u"%d", u"%d"};
inline constexpr UINT kEffectNameId = 8243;
inline constexpr int kEffectFirstText = 23;
inline constexpr int kEffectLast = 5;

// Tab buttons and the grid.
inline constexpr UINT kTabBtnFirst = 8245;
inline constexpr int kTabCount = 3;
inline constexpr UINT kBandAreaId = 8248;
inline constexpr UINT kGridId = 8254;
inline constexpr COLORREF kGridMarkerColour = 0xFF8000;

// Items of a report (offset 44).
inline constexpr int kItemChecksEnd = 3;   // 0-2
inline constexpr int kItemReadOutsEnd = 8; // 3-7
inline constexpr int kItemBandsEnd = 17;   // 8-16
inline constexpr int kItemGrid = 17;
inline constexpr int kItemEffect = 18;
inline constexpr int kItemAll = 255;

// Texts set by InitLanguage: control and "Audio.lng" entry.
struct CtrlText {
    UINT id;
    int text;
};
inline constexpr CtrlText kTexts[] = {
    {8256, 21}, {8255, 22}, {8252, 19}, {8251, 20}, {8238, 5},  {8239, 18}, {8237, 29}, {8245, 30},
    {8246, 31}, {8247, 32}, {8257, 33}, {8259, 34}, {8261, 35}, {8265, 36}, {8269, 37}, {8273, 38},
    {8277, 39},
};

// Id ranges of the tabs, first to last.
struct IdRange {
    UINT first;
    UINT last;
};
inline constexpr IdRange kBandsRange = {8192, 8236};
inline constexpr IdRange kEffectRange = {8240, 8243};
inline constexpr IdRange kChecksRange = {8238, 8239};
inline constexpr IdRange kSwitchesRange = {8257, 8280};
inline constexpr IdRange kGridRange = {8251, 8256};

// The repainted area.
inline constexpr RECT kBalanceArea = {200, 66, 1024, 517};
inline constexpr RECT kBandArea = {0, 60, 670, 378};

// Band column geometry.
inline constexpr int kColWidth = 57;
inline constexpr int kBtnHeight = 57;
inline constexpr int kSliderWidth = 57;
inline constexpr int kSliderHeight = 125;
inline constexpr int kValueHeight = 30;
inline constexpr int kValueReserve = 30;
inline constexpr int kValueGap = 10;
inline constexpr int kValueRaise = 10;
inline constexpr int kLabelHeight = 40;

} // namespace settings::dsp
