/*
 * Compile-time data for two tabbed pages; nothing here runs by itself. For each page, kInfo ties a
 * button to the block codes to query, and kTable gathers the files, codes and rows. A row joins
 * four controls to the flag bit that lists it. The cluster table has no value rules, so its state,
 * number and bar are described by separate constants, while the more-functions table maps value
 * bytes to texts and adds a tip for its two reset rows.
 */
#pragma once
// The instrument cluster page (sub page 14) and the more-functions page (32).

#include "host/CarBusBlocks.h"
#include "vehicle/CHVRCanBusSubPage.h"
#include "vehicle/CarTabTable.h"
#include "vehicle/VehicleIds.h"

namespace vehicle::cluster {

inline constexpr UINT kQueryCodes[] = {kCarClusterFlagsCode, kCarClusterCode};
inline constexpr CarSubPageInfo kInfo = {kBtnZuheyibiao, kQueryCodes};
inline constexpr CarRow kRows[] = {{{0xC3F1, 0xC3F2, 0xC3F3, 0xC3F4}, 0}};
inline constexpr UINT kStateCtrl = 0xC3F2;
inline constexpr int kStateOn = 1;
inline constexpr int kStateOff = 2;
inline constexpr UINT kValueCtrl = 0xC3F3;
// Takes a floating-point argument and rounds it to a whole number: 49.6 prints as "50".
inline constexpr const WCHAR* kValueFormat = u"%0.0f";
inline constexpr UINT kBar = 0xC3F7;
// The range runs 11 past 0 and 11 past 100, so a value of 0 or 100 does not sit at the very end of
// the bar.
inline constexpr int kBarMin = -11;
inline constexpr int kBarMax = 111;

// The members are filled by position, so a new one must keep this order. The empty braces are the
// value rules.
inline constexpr CarTabTable kTable = {
    u"ZuheyibiaoPage.QSkin", u"CanBusZuheyibiao.Xml", u"ZuheyibiaoLang.lng", kCarClusterFlagsCode, kCarClusterCode,
    sizeof(CARCLUSTERINFO), kRows, 4, kCarColumnValue, FALSE, {kTabPrevA, kTabNextA, kTabBarA}, true,
    CarArrowMode::TurnAndEnable, kCarTabPlaces, {},
};

} // namespace vehicle::cluster

namespace vehicle::morefunc {

inline constexpr const WCHAR* kLang = u"CarMoreFuncLang.lng";
inline constexpr UINT kQueryCodes[] = {kCarMoreFuncFlagsCode, kCarMoreFuncValuesCode};
inline constexpr CarSubPageInfo kInfo = {kBtnMoreFunc, kQueryCodes};
// Rows 10 and 11 are the reset actions: their buttons stay enabled.
inline constexpr CarRow kRows[] = {
    {{0xCB00, 0xCB01, 0xCB02, 0xCB03}, 0}, {{0xCB18, 0xCB19, 0xCB1A, 0xCB1B}, 1},
    {{0xCB04, 0xCB05, 0xCB06, 0xCB07}, 2}, {{0xCB1C, 0xCB1D, 0xCB1E, 0xCB1F}, 3},
    {{0xCB08, 0xCB09, 0xCB0A, 0xCB0B}, 4}, {{0xCB14, 0xCB15, 0xCB16, 0xCB17}, 5},
    {{0xCB0C, 0xCB0D, 0xCB0E, 0xCB0F}, 6}, {{0xCB28, 0xCB29, 0xCB2A, 0xCB2B}, 7},
    {{0xCB10, 0xCB11, 0xCB12, 0xCB13}, 8}, {{0xCB2C, 0xCB2D, 0xCB2E, 0xCB2F}, 9},
    {{0xCB20, 0xCB21, 0xCB22, 0xCB23}, 10, kCarTableColumn, kCarNoColumn},
    {{0xCB24, 0xCB25, 0xCB26, 0xCB27}, 11, kCarTableColumn, kCarNoColumn},
};
inline constexpr CarValueText kOnOffTexts[] = {{0, 11}, {kCarAnyValue, 12}};
// Byte n belongs to the row of flag bit n, and the control is that row's third: byte 3 goes to
// 0xCB1E. Bytes follow the flag numbers, not the numeric order of the controls.
inline constexpr CarValueRule kValues[] = {
    {0, 0xCB02, kOnOffTexts}, {1, 0xCB1A, kOnOffTexts}, {2, 0xCB06, kOnOffTexts}, {3, 0xCB1E, kOnOffTexts},
    {4, 0xCB0A, kOnOffTexts}, {5, 0xCB16, kOnOffTexts}, {6, 0xCB0E, kOnOffTexts}, {7, 0xCB2A, kOnOffTexts},
    {8, 0xCB12, kOnOffTexts}, {9, 0xCB2E, kOnOffTexts},
};
// The reset buttons open the tip with style 0 and 1; 2 hides it.
inline constexpr UINT kResetButtons[] = {0xCB22, 0xCB26};
// One past the last index of kResetButtons; a third reset button would need the number 2 for its
// own style.
inline constexpr int kNoTip = 2;
inline constexpr UINT kTipKeyBase = 11;
inline constexpr int kTipEntryBase = 15;
inline constexpr UINT kTipText = 0xC405;
inline constexpr UINT kTipConfirm = 0xC406;
inline constexpr UINT kTipCancel = 0xC407;
// A row with only its label and value control: the label moves here.
inline constexpr LONG kLabelX = 268;
inline constexpr LONG kLabelWidth = 258;
inline constexpr UINT kLabelFormat = 4;

inline constexpr CarTabTable kTable = {
    u"CanBusMoreFuncPage.QSkin", u"CanBusMoreFuncPage.Xml", nullptr, kCarMoreFuncFlagsCode, kCarMoreFuncValuesCode,
    kCarMoreFuncValuesSize, kRows, 4, kCarColumnValue, FALSE, {kTabPrevB, kTabNextB, kTabBarB}, true,
    CarArrowMode::TurnOnly, kCarTabPlaces, kValues, kLang,
};

} // namespace vehicle::morefunc
