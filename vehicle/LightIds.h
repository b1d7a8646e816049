/*
 * Compile-time data for two tabbed pages whose values need more than a plain lookup. Each kTable
 * lists the rows by flag bit and maps the simple bytes to text entries; the remaining values have
 * their own control, offset and format constants beside it. On both pages the flag bit of a row
 * and the offset of its value are separate numberings, so a row, its flag and its value must be
 * matched through the control id.
 */
#pragma once
// The light settings page (sub page 5) and the car-light page (sub page 29):
// files, codes, rows and value texts.

#include "host/CarBusBlocks.h"
#include "vehicle/CHVRCanBusSubPage.h"
#include "vehicle/CarTabTable.h"
#include "vehicle/VehicleIds.h"

namespace vehicle::lightset {

inline constexpr const WCHAR* kSkin = u"CanBusAirCtrlPage.QSkin";
inline constexpr const WCHAR* kXml = u"CanBusLightPage.Xml";
inline constexpr const WCHAR* kLang = u"CarLightSysLang.lng";
inline constexpr UINT kFlagsCode = kCarLightSetFlagsCode;
inline constexpr UINT kValuesCode = kCarLightSetValuesCode;
inline constexpr UINT kQueryCodes[] = {kFlagsCode, kValuesCode};

// The order here is not the flag order: the row of bit 1 comes before that of bit 0, and bits 4
// and 5 before 2 and 3.
inline constexpr CarRow kRows[] = {
    {{0xC396, 0xC397, 0xC398, 0xC399}, 1}, {{0xC392, 0xC393, 0xC394, 0xC395}, 0},
    {{0xC39A, 0xC39B, 0xC39C, 0xC39D}, 4}, {{0xC39E, 0xC39F, 0xC3A0, 0xC3A1}, 5},
    {{0xC3A2, 0xC3A3, 0xC3A4, 0xC3A5}, 2}, {{0xC3A6, 0xC3A7, 0xC3A8, 0xC3A9}, 3},
};
inline constexpr CarValueText kOnOffTexts[] = {{0, 14}, {kCarAnyValue, 15}};
// The entry is the value plus 8, for 0 to 4; a larger value matches nothing.
inline constexpr CarValueText kByte3Texts[] = {{0, 8}, {1, 9}, {2, 10}, {3, 11}, {4, 12}};
// Byte 2 belongs to the row of flag bit 4 and byte 3 to that of bit 5. The rows of bits 0, 2 and 3
// have no rule because their values are durations or a float.
inline constexpr CarValueRule kValues[] = {
    {1, 0xC398, kOnOffTexts}, {2, 0xC39C, kOnOffTexts}, {3, 0xC3A0, kByte3Texts}};

// Durations (byte 0, and the signed int at offset 4) in minutes and seconds;
// 0 shows entry 14. The float at offset 8 with one decimal and entry 3.
inline constexpr UINT kDurationCtrl = 0xC394;
// Third control of the row of flag bit 2; its value is the int at offset 4, not a single byte, so
// it can exceed 255.
inline constexpr UINT kLongDurationCtrl = 0xC3A4;
inline constexpr UINT kTimeCtrl = 0xC3A8;
inline constexpr int kZeroEntry = 14;
inline constexpr int kMinuteEntry = 2;
inline constexpr int kSecondEntry = 3;
// Splits a duration into its two parts: 90 gives 1 with entry 2 and 30 with entry 3, which
// kJoinFormat puts together with a blank.
inline constexpr int kSecondsPerMinute = 60;
inline constexpr const WCHAR* kPartFormat = u"%d %s";
inline constexpr const WCHAR* kJoinFormat = u"%s %s";
// Shares entry 3 with the seconds of the durations: 2.5 prints as "2.5" and that entry.
inline constexpr const WCHAR* kTimeFormat = u"%0.1f %s";

inline constexpr CarSubPageInfo kInfo = {kBtnCarLightSet, kQueryCodes};
inline constexpr CarTabTable kTable = {
    kSkin, kXml, kLang, kFlagsCode, kValuesCode, sizeof(CARLIGHTSETVALUES), kRows, 4,
    kCarColumnValue, FALSE, {kTabPrevA, kTabNextA, kTabBarA}, true, CarArrowMode::TurnAndEnable,
    kCarTabPlaces, kValues,
};

} // namespace vehicle::lightset

namespace vehicle::carlight {

inline constexpr const WCHAR* kSkin = u"CanBusAirCtrlPage.QSkin";
inline constexpr const WCHAR* kXml = u"CanBusCarLightPage.Xml";
inline constexpr const WCHAR* kValueLang = u"CarLightLang.lng";
// A second text file beside kValueLang; the same entry number means a different text in each.
inline constexpr const WCHAR* kOffLang = u"AirSet.lng";
inline constexpr UINT kFlagsCode = kCarCarLightFlagsCode;
inline constexpr UINT kValuesCode = kCarCarLightValuesCode;
inline constexpr UINT kQueryCodes[] = {kFlagsCode, kValuesCode};

// Rows 1, 6 and 9 are listed on their label, the others on their value
// control. Row 5 follows flag bit 3 (bit 0 already lists row 1).
inline constexpr CarRow kRows[] = {
    {{0xC8E0, 0xC8E1, 0xC8E2, 0xC8E3}, 0, kCarColumnLabel}, {{0xC8E4, 0xC8E5, 0xC8E6, 0xC8E7}, 1},
    {{0xC8E8, 0xC8E9, 0xC8EA, 0xC8EB}, 4},                  {{0xC8EC, 0xC8ED, 0xC8EE, 0xC8EF}, 2},
    {{0xC8F0, 0xC8F1, 0xC8F2, 0xC8F3}, 3},                  {{0xC8F4, 0xC8F5, 0xC8F6, 0xC8F7}, 5, kCarColumnLabel},
    {{0xC8F8, 0xC8F9, 0xC8FA, 0xC8FB}, 6},                  {{0xC8FC, 0xC8FD, 0xC8FE, 0xC8FF}, 7},
    {{0xC900, 0xC901, 0xC902, 0xC903}, 8, kCarColumnLabel}, {{0xC904, 0xC905, 0xC906, 0xC907}, 9},
    {{0xC908, 0xC909, 0xC90A, 0xC90B}, 10},                 {{0xC90C, 0xC90D, 0xC90E, 0xC90F}, 11},
    {{0xC910, 0xC911, 0xC912, 0xC913}, 12},                 {{0xC914, 0xC915, 0xC916, 0xC917}, 13},
};
inline constexpr CarValueText kByte0Texts[] = {{0, 12}, {1, 13}, {2, 14}};
inline constexpr CarValueText kOnOffTexts[] = {{0, 17}, {kCarAnyValue, 18}};
inline constexpr CarValueText kByte3Texts[] = {{0, 15}, {1, 16}};
// Bytes 0 to 3 serve the rows of flag bits 1, 2, 3 and 4 in that order, so here the flag is the
// byte plus one.
inline constexpr CarValueRule kValues[] = {
    {0, 0xC8E6, kByte0Texts}, {1, 0xC8EE, kOnOffTexts}, {2, 0xC8F2, kOnOffTexts}, {3, 0xC8EA, kByte3Texts}};

// Bytes 4 to 6: percent; 9 and 10: seconds; 7: a delay; 8: a level 0 to 4.
inline constexpr UINT kPercentCtrls[] = {0xC906, 0xC90A, 0xC90E};
// Index i of kPercentCtrls takes byte 4 + i: byte 5 goes to 0xC90A. Reordering the controls would
// swap the values shown.
inline constexpr UINT kPercentFirstByte = 4;
inline constexpr const WCHAR* kPercentFormat = u"%d%%";
inline constexpr UINT kSecondsCtrls[] = {0xC8FA, 0xC8FE};
// Counts on in the same way: byte 9 goes to 0xC8FA and byte 10 to 0xC8FE.
inline constexpr UINT kSecondsFirstByte = 9;
inline constexpr const WCHAR* kSecondsFormat = u"%d s";
inline constexpr UINT kDelayByte = 7;
inline constexpr UINT kDelayCtrl = 0xC912;
inline constexpr int kDelayOffEntry = 10;
// Indexed by the delay byte. Slot 0 is null because 0 shows kDelayOffEntry, so it must not be used
// as a string; the last valid index is 3.
inline constexpr const WCHAR* kDelayTexts[] = {nullptr, u"7.5 s", u"15 s", u"30 s"};
inline constexpr UINT kLevelByte = 8;
inline constexpr UINT kLevelCtrl = 0xC916;
// Indexed by the level byte, which must be checked against 4 before the lookup.
inline constexpr const WCHAR* kLevelTexts[] = {u"0", u"1", u"2", u"3", u"4"};

inline constexpr CarHeading kHeading = {270, 700, 36};
// Label slots 220 wide at x 243; the other columns as on every tab page.
inline constexpr CarTabPlace kPlaces[] = {
    {{{243, 82, 220, 90}, {468, 91, 109, 71}, {577, 91, 190, 71}, {767, 91, 109, 71}}},
    {{{243, 194, 220, 90}, {468, 204, 109, 71}, {577, 204, 190, 71}, {767, 204, 109, 71}}},
    {{{243, 305, 220, 90}, {468, 312, 109, 71}, {577, 312, 190, 71}, {767, 312, 109, 71}}},
    {{{243, 411, 220, 90}, {468, 421, 109, 71}, {577, 421, 190, 71}, {767, 421, 109, 71}}},
};

inline constexpr CarSubPageInfo kInfo = {kBtnCarLight, kQueryCodes};
// Uses its own kPlaces, which holds four places to match the four items per tab; raising that
// number needs more places. The page language is null, and the value texts come from kValueLang.
inline constexpr CarTabTable kTable = {
    kSkin, kXml, nullptr, kFlagsCode, kValuesCode, kCarCarLightValuesSize, kRows, 4,
    kCarColumnValue, FALSE, {kTabPrevB, kTabNextB, kTabBarB}, true, CarArrowMode::TurnAndEnable,
    kPlaces, kValues, kValueLang, &kHeading,
};

} // namespace vehicle::carlight
