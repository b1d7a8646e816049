#pragma once
// The audio settings page: its files, items, control ids, key ids, text
// entries, AudioSvc codes and the geometry of its columns and grid.

#include "platform/Types.h"

#include <cstddef>

namespace settings::audio {

inline constexpr const WCHAR* kSkinFile = u"Gongfang.QSkin";
inline constexpr const WCHAR* kLangFile = u"Audio.lng";
inline constexpr const WCHAR* kLayoutFile = u"Audio.xml";
inline constexpr UINT kSubPageId = 15;
inline constexpr UINT kMenuBtnId = 1538;

// AudioSvc: QueryAudioInfo codes.
inline constexpr UINT kQueryAll = 255;
inline constexpr UINT kQueryEffect = 5;

// Items, numbered as the service numbers them.
inline constexpr int kItemCount = 18;
inline constexpr int kItemCheck4 = 4;
inline constexpr int kItemEffect = 5;
inline constexpr int kItemGridRow = 12;
inline constexpr int kItemGridColumn = 13;
inline constexpr int kItemCheck17 = 17;

// A level column: the five controls of item i from base 4608 + 5i.
inline constexpr UINT kColumnBase = 4608;
inline constexpr UINT kColumnStride = 5;
inline constexpr UINT kColUpper = 0;
inline constexpr UINT kColLower = 1;
inline constexpr UINT kColSlider = 2;
inline constexpr UINT kColLabel = 3;
inline constexpr UINT kColValue = 4;
inline constexpr UINT kColumnCtrls = 5;
inline constexpr UINT ColumnCtrl(int item, UINT part)
{
    return kColumnBase + kColumnStride * static_cast<UINT>(item) + part;
}

// Which maximum of STAUDIOATBU feeds a level item's slider.
enum class LevelMax { Front, Item3, Rear, None };

// Every level item: the ones placed in columns and the three that are
// created but never placed.
struct LevelItem {
    int item;
    bool placed;
    LevelMax max;
    UINT upperKey;
    UINT lowerKey;
};
inline constexpr LevelItem kLevelItems[] = {
    {0, true, LevelMax::Front, 1, 2},    {1, true, LevelMax::Front, 3, 4},    {2, true, LevelMax::Front, 5, 6},
    {3, true, LevelMax::Item3, 7, 8},    {6, true, LevelMax::Rear, 15, 16},   {7, true, LevelMax::Rear, 17, 18},
    {8, true, LevelMax::Rear, 19, 20},   {9, true, LevelMax::Rear, 21, 22},   {10, true, LevelMax::Rear, 23, 24},
    {11, true, LevelMax::Rear, 25, 26},  {14, false, LevelMax::None, 31, 32}, {15, false, LevelMax::None, 33, 34},
    {16, false, LevelMax::None, 35, 36},
};

// Check boxes.
inline constexpr UINT kCheck4Id = 4628;
inline constexpr UINT kCheck17Id = 4630;
inline constexpr UINT kCheck4Key = 9;
inline constexpr UINT kCheck17Key = 10;
inline constexpr int kCheck4Text = 5;
inline constexpr int kCheck17Text = 18;

// The sound-effect row.
inline constexpr UINT kEffectNextId = 4633;
inline constexpr UINT kEffectPrevId = 4634;
inline constexpr UINT kEffectBackId = 4635;
inline constexpr UINT kEffectNameId = 4636;
inline constexpr UINT kEffectNextKey = 12;
inline constexpr UINT kEffectPrevKey = 13;
inline constexpr int kEffectFirstText = 23;
inline constexpr int kEffectLast = 5;
inline constexpr UINT kEffectRowIds[] = {kEffectPrevId, kEffectNextId, kEffectBackId, kEffectNameId};

// The control only the layout makes, and its key and text.
inline constexpr UINT kLayoutKeyedId = 4629;
inline constexpr UINT kLayoutKeyedKey = 14;
inline constexpr int kLayoutKeyedText = 29;

// Tabs and the grid.
inline constexpr UINT kTabSwitchId = 4832;
inline constexpr UINT kGridBackId = 4670;
inline constexpr UINT kGridId = 4671;
inline constexpr UINT kGridUpId = 4669;
inline constexpr UINT kGridDownId = 4668;
inline constexpr UINT kGridLeftId = 4674;
inline constexpr UINT kGridRightId = 4673;
inline constexpr UINT kGridCtrlIds[] = {kGridRightId, kGridLeftId, kGridDownId, kGridUpId, kGridId, kGridBackId};
inline constexpr COLORREF kGridMarkerColour = 0xFF8000;

struct ArrowBtn {
    UINT id;
    RECT rect; // left, top, right, bottom
    UINT key;
    int text;
};
inline constexpr ArrowBtn kArrowBtns[] = {
    {kGridLeftId, {196, 223, 301, 289}, 30, 21},
    {kGridRightId, {498, 223, 603, 289}, 29, 22},
    {kGridUpId, {346, 88, 451, 154}, 28, 19},
    {kGridDownId, {346, 370, 451, 436}, 27, 20},
};

// The layout's areas for the columns and the sound-effect row.
inline constexpr UINT kColumnAreaId = 4717;
inline constexpr UINT kEffectAreaId = 4719;

// The menu's paging arrows, passed to the base.
inline constexpr UINT kMenuPrevId = 1542;
inline constexpr UINT kMenuNextId = 1549;

// Screen areas.
inline constexpr RECT kBalanceArea = {200, 65, 1024, 305};
inline constexpr RECT kBalanceGrid = {303, 155, 503, 355};
inline constexpr RECT kColumnArea = {0, 60, 670, 378};
inline constexpr RECT kColumnAreaNoTabs = {0, 68, 670, 386};

// Column geometry.
inline constexpr int kColWidth = 57;
inline constexpr int kBtnHeight = 57;
inline constexpr int kSliderWidth = 57;
inline constexpr int kSliderHeight = 125;
inline constexpr int kRows = 3;
inline constexpr int kValueHeight = 30;
inline constexpr int kLabelHeight = 40;
inline constexpr int kLabelReserve = 40;

// Code-built controls: images and formats.
inline constexpr RECT kTabSwitchRect = {670, 83, 773, 149};
inline constexpr RECT kGridBackRect = {257, 139, 541, 379};
inline constexpr int kTabSwitchImages[] = {3, 11};
inline constexpr int kGridBackImage = 29;
inline constexpr int kArrowImages[] = {24, 23};
inline constexpr int kUpperImages[] = {18, 17};
inline constexpr int kLowerImages[] = {21, 20};
inline constexpr int kSliderImages[] = {0, 1};
inline constexpr int kCheckImages[] = {10, 9};
inline constexpr int kEffectNextImages[] = {32, 31};
inline constexpr int kEffectPrevImages[] = {35, 34};
inline constexpr int kEffectBackImage = 30;
inline constexpr UINT kCentredFormat = 37;

} // namespace settings::audio
