/*
 * Compile-time data for two tabbed pages that work in different ways. The factory page's rows are
 * actions: its table names no values block and no value rules, and each item button leads to a tip
 * style with shared text, confirm and cancel controls. The audio page's rows show settings, so its
 * table maps value bytes to texts, and one byte also has a level format of its own.
 */
#pragma once
// The factory settings page (sub page 8) and the vehicle audio page (39).

#include "host/CarBusBlocks.h"
#include "vehicle/CHVRCanBusSubPage.h"
#include "vehicle/CarTabTable.h"
#include "vehicle/VehicleIds.h"

namespace vehicle::factory {

inline constexpr const WCHAR* kLang = u"CarFactoryLang.lng";
inline constexpr UINT kQueryCodes[] = {kCarFactoryFlagsCode, kCarFactoryValuesCode};
// The item buttons (the third controls) stay enabled when listed.
inline constexpr CarRow kRows[] = {
    {{0xC401, 0xC402, 0xC403, 0xC404}, 0}, {{0xC408, 0xC409, 0xC40A, 0xC40B}, 1},
    {{0xC40C, 0xC40D, 0xC40E, 0xC40F}, 2}, {{0xC410, 0xC411, 0xC412, 0xC413}, 3},
    {{0xC414, 0xC415, 0xC416, 0xC417}, 4}, {{0xC418, 0xC419, 0xC41A, 0xC41B}, 5},
    {{0xC41C, 0xC41D, 0xC41E, 0xC41F}, 6},
};
// The item button of each tip style 0 to 6.
inline constexpr UINT kItemButtons[] = {0xC403, 0xC40A, 0xC40E, 0xC412, 0xC416, 0xC41A, 0xC41E};
// One past the last style, so it must grow with kItemButtons.
inline constexpr int kNoTip = 7;
// The three tip controls fill the gap between the first row (up to 0xC404) and the second (from
// 0xC408), so row controls can't be computed from the first with a fixed step of four.
inline constexpr UINT kTipText = 0xC405;
inline constexpr UINT kTipConfirm = 0xC406;
inline constexpr UINT kTipCancel = 0xC407;

inline constexpr CarSubPageInfo kInfo = {kBtnFactory, kQueryCodes};
// The two zeros are the values code and size, although kQueryCodes does ask for a values block.
inline constexpr CarTabTable kTable = {
    u"CarFactoryPage.QSkin", u"CanBusFactoryPage.Xml", kLang, kCarFactoryFlagsCode, 0, 0, kRows, 4,
    kCarColumnValue, FALSE, {kTabPrevA, kTabNextA, kTabBarA}, true, CarArrowMode::TurnAndEnable, kCarTabPlaces,
    {}, nullptr, nullptr, kCarNoColumn,
};

} // namespace vehicle::factory

namespace vehicle::audio {

inline constexpr UINT kQueryCodes[] = {kCarAudioFlagsCode, kCarAudioValuesCode};
inline constexpr CarRow kRows[] = {
    {{0xCC89, 0xCC8A, 0xCC8B, 0xCC8C}, 0}, {{0xCC81, 0xCC82, 0xCC83, 0xCC84}, 1},
    {{0xCC85, 0xCC86, 0xCC87, 0xCC88}, 2}, {{0xCC8D, 0xCC8E, 0xCC8F, 0xCC90}, 3},
    {{0xCC91, 0xCC92, 0xCC93, 0xCC94}, 4},
};
inline constexpr CarValueText kOnOffTexts[] = {{0, 14}, {kCarAnyValue, 15}};
// Stops at 1 on purpose of the level below: a catch-all here would also claim the values from 2
// on.
inline constexpr CarValueText kByte2Texts[] = {{0, 14}, {1, 15}};
inline constexpr CarValueRule kValues[] = {
    {1, 0xCC83, kOnOffTexts}, {2, 0xCC87, kByte2Texts}, {0, 0xCC8B, kOnOffTexts},
    {3, 0xCC8F, kOnOffTexts}, {4, 0xCC93, kOnOffTexts},
};
// Byte 2 from 2 on: entry 16 and the value less one.
inline constexpr UINT kLevelByte = 2;
inline constexpr UINT kLevelCtrl = 0xCC87;
inline constexpr BYTE kLevelFirst = 2;
inline constexpr int kLevelEntry = 16;
// The entry text comes first, then the number: byte 2 gives entry 16 and 1, byte 5 gives entry 16
// and 4.
inline constexpr const WCHAR* kLevelFormat = u"%s %d";

inline constexpr CarSubPageInfo kInfo = {kBtnAudio, kQueryCodes};
inline constexpr CarTabTable kTable = {
    u"CanBusAirCtrlPage.QSkin", u"CanBusAudioPage.Xml", u"CarComfortSetLang.lng", kCarAudioFlagsCode,
    kCarAudioValuesCode, kCarAudioValuesSize, kRows, 4, kCarColumnValue, FALSE, {kTabPrevA, kTabNextA, kTabBarA},
    true, CarArrowMode::TurnAndEnable, kCarTabPlaces, kValues,
};

} // namespace vehicle::audio
