/*
 * Describes four driving pages as constant data for the shared tab engine, one namespace for each
 * page. In each, the flags code feeds the rows, which pair four controls with a flag bit, and the
 * values code feeds the rules, which send a byte to a control as a text entry or a number. A kInfo
 * names the menu button and the codes to query, and a kTable joins the rest. The control ids must
 * agree with the layout file named in the same table.
 */
#pragma once
// The driving assistance pages: assistance systems (sub page 9), park alarm
// (10), ESC (26) and driving systems (28): files, codes, rows and values.

#include "host/CarBusBlocks.h"
#include "vehicle/CHVRCanBusSubPage.h"
#include "vehicle/CarTabTable.h"
#include "vehicle/VehicleIds.h"

namespace vehicle::assist {

inline constexpr UINT kQueryCodes[] = {kCarAssistFlagsCode, kCarAssistValuesCode};
// The ids jump from 0xC44D to 0xC70C after the third row, so they are written out and cannot be
// computed from the row number as a single run.
inline constexpr CarRow kRows[] = {
    {{0xC442, 0xC443, 0xC444, 0xC445}, 0}, {{0xC446, 0xC447, 0xC448, 0xC449}, 1},
    {{0xC44A, 0xC44B, 0xC44C, 0xC44D}, 2}, {{0xC70C, 0xC70D, 0xC70E, 0xC70F}, 3},
    {{0xC710, 0xC711, 0xC712, 0xC713}, 4}, {{0xC714, 0xC715, 0xC716, 0xC717}, 5},
    {{0xC718, 0xC719, 0xC71A, 0xC71B}, 6},
};
inline constexpr CarValueText kOnOffTexts[] = {{0, 12}, {kCarAnyValue, 13}};
// Bytes 3 and 4 have two states like the others but use their own pairs of entries: byte 3 shows
// entry 7 for zero and 8 for anything else.
inline constexpr CarValueText kByte3Texts[] = {{0, 7}, {kCarAnyValue, 8}};
inline constexpr CarValueText kByte4Texts[] = {{0, 9}, {kCarAnyValue, 10}};
// Each target is the third control of the row with the same number: row 3 starts at 0xC70C, so
// byte 3 goes to 0xC70E.
inline constexpr CarValueRule kValues[] = {
    {0, 0xC444, kOnOffTexts}, {1, 0xC448, kOnOffTexts}, {2, 0xC44C, kOnOffTexts}, {3, 0xC70E, kByte3Texts},
    {4, 0xC712, kByte4Texts}, {5, 0xC716, kOnOffTexts}, {6, 0xC71A, kOnOffTexts},
};
inline constexpr CarSubPageInfo kInfo = {kBtnAssist, kQueryCodes};
// With four rows to a tab, the seven rows fill one tab and leave three for a second when all are
// listed.
inline constexpr CarTabTable kTable = {
    u"CanBusAirCtrlPage.QSkin", u"CarAssistSysPage.Xml", u"CarAssistSys.lng", kCarAssistFlagsCode,
    kCarAssistValuesCode, kCarAssistValuesSize, kRows, 4, kCarColumnValue, FALSE,
    {kTabPrevA, kTabNextA, kTabBarA}, true, CarArrowMode::TurnAndEnable, kCarTabPlaces, kValues,
};

} // namespace vehicle::assist

namespace vehicle::parkalarm {

inline constexpr UINT kQueryCodes[] = {kCarParkAlarmFlagsCode, kCarParkAlarmValuesCode};
// The seventh row is listed on its first control and disables nothing.
inline constexpr CarRow kRows[] = {
    {{0xC4E1, 0xC4E2, 0xC4E3, 0xC4E4}, 0}, {{0xC4E5, 0xC4E6, 0xC4E7, 0xC4E8}, 1},
    {{0xC4E9, 0xC4EA, 0xC4EB, 0xC4EC}, 2}, {{0xC4ED, 0xC4EE, 0xC4EF, 0xC4F0}, 3},
    {{0xC4F1, 0xC4F2, 0xC4F3, 0xC4F4}, 4}, {{0xC4F5, 0xC4F6, 0xC4F7, 0xC4F8}, 5},
    {{0xC4F9, 0xC4FA, 0xC4FB, 0xC4FC}, 6, kCarColumnLabel, kCarNoColumn},
};
inline constexpr CarValueText kByte0Texts[] = {{0, 11}, {kCarAnyValue, 12}};
// Only 0 to 3 have a text; there is no kCarAnyValue entry to catch a larger byte.
inline constexpr CarValueText kByte1Texts[] = {{0, 7}, {1, 8}, {2, 9}, {3, 10}};
// For rules without a text list the byte itself is printed, so 35 shows as "35". Byte order and
// row order differ here: byte 6 belongs to the fourth row and byte 5 to the fifth.
inline constexpr const WCHAR* kNumber = u"%d";
// Bytes 2 and 3 are not read.
inline constexpr CarValueRule kValues[] = {
    {0, 0xC4E3, kByte0Texts}, {1, 0xC4E7, kByte1Texts}, {4, 0xC4EB, {}, kNumber},
    {6, 0xC4EF, {}, kNumber}, {5, 0xC4F3, {}, kNumber},  {7, 0xC4F7, {}, kNumber},
};
inline constexpr CarSubPageInfo kInfo = {kBtnParkAlarm, kQueryCodes};
// This page has its own tab controls, numbered straight after the last row's 0xC4FC, where the
// other pages here use the shared A or B sets.
inline constexpr CarTabTable kTable = {
    u"CanBusAirCtrlPage.QSkin", u"ParkAlarmPage.Xml", u"ParkAlarmLang.lng", kCarParkAlarmFlagsCode,
    kCarParkAlarmValuesCode, kCarParkAlarmValuesSize, kRows, 4, kCarColumnValue, FALSE,
    {0xC4FD, 0xC4FE, 0xC4FF}, true, CarArrowMode::TurnAndEnable, kCarTabPlaces, kValues,
};

} // namespace vehicle::parkalarm

namespace vehicle::esc {

inline constexpr UINT kQueryCodes[] = {kCarEscFlagsCode, kCarEscValuesCode};
inline constexpr CarRow kRows[] = {{{0xC800, 0xC801, 0xC802, 0xC803}, 0}};
// Value 1 goes to entry 12, not 11, and values above 1 have no text.
inline constexpr CarValueText kTexts[] = {{0, 10}, {1, 12}};
inline constexpr CarValueRule kValues[] = {{0, 0xC802, kTexts}};
inline constexpr CarSubPageInfo kInfo = {kBtnEsc, kQueryCodes};
// No language file of its own; no previous-arrow step; the arrows only turn.
inline constexpr CarTabTable kTable = {
    u"CanBusAirCtrlPage.QSkin", u"CanBusEscPage.Xml", nullptr, kCarEscFlagsCode, kCarEscValuesCode,
    kCarEscValuesSize, kRows, 4, kCarColumnValue, FALSE, {kTabPrevB, kTabNextB, kTabBarB}, false,
    CarArrowMode::TurnOnly, kCarTabPlaces, kValues, u"AirSet.lng",
};

} // namespace vehicle::esc

namespace vehicle::driver {

inline constexpr UINT kQueryCodes[] = {kCarDriverFlagsCode, kCarDriverValuesCode};
// Rows 2, 5, 9 and 12 are listed on their first control (heading rows when
// they stand alone); bits 10 to 12 come before bits 8 and 9.
inline constexpr CarRow kRows[] = {
    {{0xC890, 0xC891, 0xC892, 0xC893}, 0},                  {{0xC894, 0xC895, 0xC896, 0xC897}, 1, kCarColumnLabel},
    {{0xC898, 0xC899, 0xC89A, 0xC89B}, 2},                  {{0xC89C, 0xC89D, 0xC89E, 0xC89F}, 3},
    {{0xC8A0, 0xC8A1, 0xC8A2, 0xC8A3}, 4, kCarColumnLabel}, {{0xC8A4, 0xC8A5, 0xC8A6, 0xC8A7}, 5},
    {{0xC8A8, 0xC8A9, 0xC8AA, 0xC8AB}, 6},                  {{0xC8AC, 0xC8AD, 0xC8AE, 0xC8AF}, 7},
    {{0xC8B0, 0xC8B1, 0xC8B2, 0xC8B3}, 10, kCarColumnLabel}, {{0xC8B4, 0xC8B5, 0xC8B6, 0xC8B7}, 11},
    {{0xC8B8, 0xC8B9, 0xC8BA, 0xC8BB}, 12},                 {{0xC8BC, 0xC8BD, 0xC8BE, 0xC8BF}, 8, kCarColumnLabel},
    {{0xC8C0, 0xC8C1, 0xC8C2, 0xC8C3}, 9},
};
inline constexpr CarValueText kByte1Texts[] = {{0, 11}, {1, 12}, {2, 13}};
// Five separate states, 0 to 4, map to entries 14 to 18 in order.
inline constexpr CarValueText kByte2Texts[] = {{0, 14}, {1, 15}, {2, 16}, {3, 17}, {4, 18}};
inline constexpr CarValueText kOnOffTexts[] = {{0, 19}, {kCarAnyValue, 20}};
// Nine bytes serve the nine rows that are not headings; the four heading rows have no rule. The
// first two are crossed: byte 1 goes to the first row and byte 0 to the third.
inline constexpr CarValueRule kValues[] = {
    {1, 0xC892, kByte1Texts}, {0, 0xC89A, kOnOffTexts}, {2, 0xC89E, kByte2Texts},
    {3, 0xC8A6, kOnOffTexts}, {4, 0xC8AA, kOnOffTexts}, {5, 0xC8AE, kOnOffTexts},
    {6, 0xC8B6, kOnOffTexts}, {7, 0xC8BA, kOnOffTexts}, {8, 0xC8C2, kOnOffTexts},
};
// The table stores this object's address, so it has to be a namespace constant that lives as long
// as the program. The other three tables give no heading.
inline constexpr CarHeading kHeading = {260, 700, 36};
inline constexpr CarSubPageInfo kInfo = {kBtnDriver, kQueryCodes};
inline constexpr CarTabTable kTable = {
    u"CanBusAirCtrlPage.QSkin", u"CanBusDriverPage.Xml", nullptr, kCarDriverFlagsCode, kCarDriverValuesCode,
    kCarDriverValuesSize, kRows, 4, kCarColumnValue, FALSE, {kTabPrevB, kTabNextB, kTabBarB}, true,
    CarArrowMode::TurnAndEnable, kCarTabPlaces, kValues, u"CarDriverSystem.lng", &kHeading,
};

} // namespace vehicle::driver
