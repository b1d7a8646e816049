/*
 * Holds the constant data that drives two tab pages, one namespace each, and runs no code. Both
 * sets use the same names, so a page chooses its set by namespace. Within a set the pieces build
 * on one another: rows and value rules name the controls, kInfo joins a button id to the codes to
 * query, and kTable gathers the rest for the tab engine. Being inline, each table is one object
 * however many sources include it.
 */
#pragma once
// The windows-and-doors page (sub page 31) and the rear-view and wiper page
// (sub page 30): tab pages whose rows are listed on their label, with
// heading lines and arrows of their own.

#include "host/CarBusBlocks.h"
#include "vehicle/CHVRCanBusSubPage.h"
#include "vehicle/CarTabTable.h"
#include "vehicle/VehicleIds.h"

namespace vehicle::winanddoor {

inline constexpr const WCHAR* kSkin = u"CanBusAirCtrlPage.QSkin";
inline constexpr const WCHAR* kXml = u"CarWinAndDoorPage.Xml";
inline constexpr const WCHAR* kLang = u"CarWinAndDoor.lng";
inline constexpr UINT kFlagsCode = kCarWinAndDoorFlagsCode;
inline constexpr UINT kValuesCode = kCarWinAndDoorValuesCode;
inline constexpr UINT kQueryCodes[] = {kFlagsCode, kValuesCode};

// The number after the four control ids is the row's flag bit, which need not follow the order of
// the rows: the first row goes by bit 2, the next by bit 0.
inline constexpr CarRow kRows[] = {
    {{0xC970, 0xC971, 0xC972, 0xC973}, 2},
    {{0xC974, 0xC975, 0xC976, 0xC977}, 0},
    {{0xC978, 0xC979, 0xC97A, 0xC97B}, 1},
};
inline constexpr CarValueText kByte2Texts[] = {{0, 3}, {1, 4}, {2, 5}};
inline constexpr CarValueText kByte0Texts[] = {{0, 6}, {1, 7}, {2, 8}};
inline constexpr CarValueText kByte1Texts[] = {{0, 9}, {kCarAnyValue, 10}};
// Each rule gives a byte of the values block, the control it is shown in and its texts: byte 2
// holding 1 puts entry 4 into 0xC972.
inline constexpr CarValueRule kValues[] = {
    {2, 0xC972, kByte2Texts}, {0, 0xC976, kByte0Texts}, {1, 0xC97A, kByte1Texts}};
inline constexpr CarHeading kHeading = {210, 400, 30};

inline constexpr CarSubPageInfo kInfo = {kBtnWinAndDoor, kQueryCodes};
inline constexpr CarTabTable kTable = {
    kSkin, kXml, kLang, kFlagsCode, kValuesCode, kCarWinAndDoorValuesSize, kRows, 4,
    kCarColumnLabel, FALSE, {0xC97C, 0xC97D, 0xC97E}, true, CarArrowMode::TurnAndEnable,
    kCarTabPlaces, kValues, nullptr, &kHeading, kCarColumnValue,
};

} // namespace vehicle::winanddoor

namespace vehicle::rearsee {

inline constexpr const WCHAR* kSkin = u"CanBusAirCtrlPage.QSkin";
inline constexpr const WCHAR* kXml = u"CarRearYushuaPage.Xml";
inline constexpr const WCHAR* kLang = u"CarRearYushua.lng";
inline constexpr const WCHAR* kValueLang = u"AirSet.lng";
inline constexpr UINT kFlagsCode = kCarRearSeeFlagsCode;
inline constexpr UINT kValuesCode = kCarRearSeeValuesCode;
inline constexpr UINT kQueryCodes[] = {kFlagsCode, kValuesCode};

// Flag bit 4 lists no row.
inline constexpr CarRow kRows[] = {
    {{0xC930, 0xC931, 0xC932, 0xC933}, 0}, {{0xC934, 0xC935, 0xC936, 0xC937}, 1},
    {{0xC938, 0xC939, 0xC93A, 0xC93B}, 2}, {{0xC93C, 0xC93D, 0xC93E, 0xC93F}, 3},
    {{0xC940, 0xC941, 0xC942, 0xC943}, 5}, {{0xC944, 0xC945, 0xC946, 0xC947}, 6},
    {{0xC948, 0xC949, 0xC94A, 0xC94B}, 7},
};
inline constexpr CarValueText kOnOffTexts[] = {{0, 10}, {kCarAnyValue, 12}};
// Value bytes are numbered apart from flag bits: byte 3 belongs to 0xC946, in the row of bit 6.
// The rows of bits 0 and 5 have no rule.
inline constexpr CarValueRule kValues[] = {
    {0, 0xC936, kOnOffTexts}, {1, 0xC93A, kOnOffTexts}, {2, 0xC93E, kOnOffTexts},
    {3, 0xC946, kOnOffTexts}, {4, 0xC94A, kOnOffTexts},
};
inline constexpr CarHeading kHeading = {270, 700, 36};

inline constexpr CarSubPageInfo kInfo = {kBtnRearSee, kQueryCodes};
inline constexpr CarTabTable kTable = {
    kSkin, kXml, kLang, kFlagsCode, kValuesCode, kCarRearSeeValuesSize, kRows, 4,
    kCarColumnLabel, FALSE, {0xC94C, 0xC94D, 0xC94E}, true, CarArrowMode::TurnAndEnable,
    kCarTabPlaces, kValues, kValueLang, &kHeading, kCarColumnValue,
};

} // namespace vehicle::rearsee
