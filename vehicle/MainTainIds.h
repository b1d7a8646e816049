#pragma once
// The maintenance page (sub page 34): files, codes, rows, places and texts.

#include "host/CarBusBlocks.h"
#include "vehicle/CHVRCanBusSubPage.h"
#include "vehicle/CarTabTable.h"
#include "vehicle/VehicleIds.h"

namespace vehicle::maintain {

inline constexpr UINT kQueryCodes[] = {kCarMainTainFlagsCode, kCarMainTainCode};
inline constexpr CarSubPageInfo kInfo = {kBtnMainTain, kQueryCodes};
// Listed on their bit alone; the third control is disabled when it exists.
inline constexpr CarRow kRows[] = {
    {{0xCBE1, 0xCBE2, 0xCBE3, 0xCBE4}, 0, kCarNoColumn},
    {{0xCBE5, 0xCBE6, 0xCBE8, 0xCBE7}, 1, kCarNoColumn},
    {{0xCBE9, 0xCBEA, 0xCBEC, 0xCBEB}, 2, kCarNoColumn},
};
inline constexpr CarTabPlace kPlaces[] = {
    {{{386, 109, 570, 60}, {386, 143, 200, 60}, {611, 143, 148, 60}, {774, 143, 148, 60}}},
    {{{386, 222, 570, 60}, {386, 256, 200, 60}, {611, 256, 148, 60}, {774, 256, 148, 60}}},
    {{{386, 335, 570, 60}, {386, 369, 200, 60}, {611, 369, 148, 60}, {774, 369, 148, 60}}},
};
// Text formats by column; the maintenance text (0xCBE3) is 300 wide.
inline constexpr UINT kFormats[kCarColumns] = {0, 4, 6, 4};
inline constexpr UINT kTextCtrl = 0xCBE3;
inline constexpr UINT kTextFormat = 5;
inline constexpr LONG kTextWidth = 300;

inline constexpr const WCHAR* kUnitFile = u"Unit.lng";
inline constexpr int kDistanceUnits[] = {0, 1, 16};
inline constexpr const WCHAR* kSecondUnitFile = u"CarDriverData.lng";
inline constexpr int kSecondUnitEntry = 3;
inline constexpr const WCHAR* kValueFormat = u"%d %s";
// The value controls in the order they are written: (value index, control,
// distance unit or not).
struct Value {
    int index;
    UINT ctrl;
    bool distance;
};
inline constexpr Value kValues[] = {{1, 0xCBE8, true}, {0, 0xCBE7, false}, {3, 0xCBEC, true}, {2, 0xCBEB, false}};

inline constexpr CarTabTable kTable = {
    u"CarMainTainSysPage.QSkin", u"CarMainTainSysPage.Xml", u"CarMainTainSys.lng", kCarMainTainFlagsCode,
    kCarMainTainCode, sizeof(CARMAINTAININFO), kRows, 3, kCarColumnValue, FALSE, {0xCBED, 0xCBEE, 0xCBEF}, true,
    CarArrowMode::TurnOnly, kPlaces, {},
};

} // namespace vehicle::maintain
