/*
 * Compile-time data for two tabbed pages that share a skin, a page language file and a tab size.
 * Each kTable joins the rows, which flag bits list, with the rules that turn a byte of the values
 * block into a text entry for one control. The wiper namespace reads constants of the comfort
 * namespace, so comfort must come first, and a change to its skin, language or tab size changes
 * both pages.
 */
#pragma once
// The comfort settings page (sub page 7) and the wiper settings page (sub
// page 38): files, codes, rows and value texts.

#include "host/CarBusBlocks.h"
#include "vehicle/CHVRCanBusSubPage.h"
#include "vehicle/CarTabTable.h"
#include "vehicle/VehicleIds.h"

namespace vehicle::comfort {

inline constexpr const WCHAR* kSkin = u"CanBusAirCtrlPage.QSkin";
inline constexpr const WCHAR* kXml = u"CanBusComfortPage.Xml";
inline constexpr const WCHAR* kLang = u"CarComfortSetLang.lng";

inline constexpr UINT kFlagsCode = kCarComfortFlagsCode;
inline constexpr UINT kValuesCode = kCarComfortValuesCode;
inline constexpr UINT kQueryCodes[] = {kFlagsCode, kValuesCode};
inline constexpr UINT kValuesSize = kCarComfortValuesSize;
inline constexpr int kItemsPerTab = 4;

// Flag bit 3 lists no row; row 4 is the tip row.
inline constexpr CarRow kRows[] = {
    {{0xC3D1, 0xC3D2, 0xC3D3, 0xC3D4}, 0}, {{0xC3D5, 0xC3D6, 0xC3D7, 0xC3D8}, 1},
    {{0xC3D9, 0xC3DA, 0xC3DB, 0xC3DC}, 2}, {{0xC3E1, 0xC3E2, 0xC3E3, 0xC3E4}, 4},
    {{0xC700, 0xC701, 0xC702, 0xC703}, 5}, {{0xC704, 0xC705, 0xC706, 0xC707}, 6},
    {{0xC708, 0xC709, 0xC70A, 0xC70B}, 7},
};

inline constexpr CarValueText kOnOffTexts[] = {{0, 14}, {kCarAnyValue, 15}};
// The same two entries as kOnOffTexts, swapped: byte 4 at 0 shows entry 15, at 1 entry 14.
inline constexpr CarValueText kReversedTexts[] = {{0, 15}, {kCarAnyValue, 14}};
// Has no catch-all, so a byte of 2 or more matches no entry here.
inline constexpr CarValueText kByte1Texts[] = {{0, 2}, {1, 3}};

// Byte 3 is the wiper row's value control, no row of this page.
inline constexpr CarValueRule kValues[] = {
    {0, 0xC3D3, kOnOffTexts}, {1, 0xC3D7, kByte1Texts},   {2, 0xC3DB, kOnOffTexts}, {3, 0xCCB3, kOnOffTexts},
    {4, 0xC3E3, kReversedTexts}, {5, 0xC702, kOnOffTexts}, {6, 0xC706, kOnOffTexts}, {7, 0xC70A, kOnOffTexts},
};

inline constexpr CarSubPageInfo kInfo = {kBtnComfort, kQueryCodes};

// With four items per tab, the seven rows need two tabs when all are listed: four on the first,
// three on the second.
inline constexpr CarTabTable kTable = {
    kSkin, kXml, kLang, kFlagsCode, kValuesCode, kValuesSize, kRows, kItemsPerTab,
    kCarColumnValue, FALSE, {kTabPrevA, kTabNextA, kTabBarA}, true, CarArrowMode::TurnAndEnable,
    kCarTabPlaces, kValues,
};

} // namespace vehicle::comfort

namespace vehicle::wipers {

inline constexpr const WCHAR* kXml = u"CanBusWipersPage.Xml";
inline constexpr const WCHAR* kValueLang = u"AirSet.lng";

inline constexpr UINT kFlagsCode = kCarWipersFlagsCode;
inline constexpr UINT kValuesCode = kCarWipersValuesCode;
inline constexpr UINT kQueryCodes[] = {kFlagsCode, kValuesCode};
inline constexpr UINT kValuesSize = kCarWipersValuesSize;

inline constexpr CarRow kRows[] = {{{0xCCB1, 0xCCB2, 0xCCB3, 0xCCB4}, 0}};
// Entries of kValueLang. The comfort page's rule for this same control uses 14 and 15 of its own
// file, so the numbers can't be exchanged between the two.
inline constexpr CarValueText kTexts[] = {{0, 16}, {kCarAnyValue, 17}};
inline constexpr CarValueRule kValues[] = {{0, 0xCCB3, kTexts}};

inline constexpr CarSubPageInfo kInfo = {kBtnWipers, kQueryCodes};

// The page's language file and the value texts' file differ here: the first is the comfort page's,
// the last member is AirSet.lng.
inline constexpr CarTabTable kTable = {
    comfort::kSkin, kXml, comfort::kLang, kFlagsCode, kValuesCode, kValuesSize, kRows, comfort::kItemsPerTab,
    kCarColumnValue, FALSE, {kTabPrevA, kTabNextA, kTabBarA}, true, CarArrowMode::TurnAndEnable,
    kCarTabPlaces, kValues, kValueLang,
};

} // namespace vehicle::wipers
