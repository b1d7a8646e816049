/*
 * Supplies control ids, query codes, missing-value markers and text formats for two read-out
 * pages. Each page lists a flags code ahead of its value code and ties groups of controls to
 * flags, so visibility and values arrive as separate data. The oil-info page also queries two time
 * codes and keeps its values as a table of offset, control and kind, which makes the write order
 * data.
 */
#pragma once
// The check-oil page (sub page 13) and the trip computer (19).

#include "host/CarBusBlocks.h"
#include "vehicle/CHVRCanBusSubPage.h"
#include "vehicle/VehicleIds.h"

#include <cstddef>

namespace vehicle::checkoil {

inline constexpr const WCHAR* kSkin = u"CarCheckOilPage.QSkin";
inline constexpr const WCHAR* kXml = u"CheckOilPage.Xml";
inline constexpr const WCHAR* kWordFile = u"LauncherLang.lng";
inline constexpr int kWordEntry = 136;
inline constexpr UINT kQueryCodes[] = {kCarCheckOilFlagsCode, kCarCheckOilCode};
inline constexpr CarSubPageInfo kInfo = {kBtnCheckOil, kQueryCodes};

// The controls each clear bit hides.
struct FlagGroup {
    UINT bit;
    UINT ctrls[4]; // 0: none
};
// Places left out of a group become 0, the no-control mark. Bit 4 fills all four places and has no
// 0 at its end, so a loop must also stop at the array's size.
inline constexpr FlagGroup kGroups[] = {
    {0, {0xC593}}, {1, {0xC594}}, {2, {0xC596}}, {3, {0xC597}},
    {4, {0xC598, 0xC599, 0xC59A, 0xC59B}}, {5, {0xC59D, 0xC59E}}, {6, {0xC59C}},
};
// As an INT this is 65535, not -1, so a comparison with -1 does not find it.
inline constexpr INT kMissing = 0xFFFF;
inline constexpr UINT kDistance1 = 0xC593;
inline constexpr UINT kValue1 = 0xC594;
inline constexpr UINT kDistance2 = 0xC596;
inline constexpr UINT kValue2 = 0xC597;
inline constexpr UINT kBar = 0xC598;
inline constexpr UINT kState = 0xC59E;
inline constexpr const WCHAR* kDistanceFormat = u"%d km/";
inline constexpr const WCHAR* kDistanceMissing = u"-- km/";
inline constexpr const WCHAR* kValueFormat = u"%d %s";
// Takes only the unit string, whereas kValueFormat takes the number first; the arguments must
// change with the format.
inline constexpr const WCHAR* kValueMissing = u"-- %s";
inline constexpr int kStateOn = 0;
inline constexpr int kStateOff = 1;

} // namespace vehicle::checkoil

namespace vehicle::oilinfo {

inline constexpr const WCHAR* kSkin = u"CanBusOilInfo.QSkin";
inline constexpr const WCHAR* kXml = u"OilInfoPage.Xml";
inline constexpr UINT kQueryCodes[] = {kCarOilInfoFlagsCode, kCarOilInfoCode, kCarOilTimeShowCode, kCarOilTimeCode};
inline constexpr CarSubPageInfo kInfo = {kBtnOilInfo, kQueryCodes};

inline constexpr UINT kGroup7[] = {0xC18F, 0xC190, 0xC191};
inline constexpr UINT kGroup2[] = {0xC173, 0xC179, 0xC17A, 0xC17B, 0xC17C, 0xC17D,
                                   0xC17E, 0xC187, 0xC188, 0xC189, 0xC18D};
inline constexpr UINT kGroup3[] = {0xC174, 0xC17F, 0xC180, 0xC181, 0xC182, 0xC183,
                                   0xC184, 0xC18A, 0xC18B, 0xC18C, 0xC18E};
inline constexpr UINT kEitherGroup = 0xC171;

inline constexpr UINT kGroupChecks[] = {0xC172, 0xC173, 0xC174};
inline constexpr UINT kCheckSet = 769;

// The value fields in the order they are written: (offset, control, kind).
enum class Field { IntMissingBoth, IntMissingMinus, Float };
struct Value {
    size_t offset;
    UINT ctrl;
    Field kind;
};
// The kind must match the type stored at the offset: the entry at 8 is read as a float, the one at
// 0 as an integer.
inline constexpr Value kValues[] = {
    {8, 0xC178, Field::Float},          {0, 0xC177, Field::IntMissingBoth}, {4, 0xC190, Field::IntMissingBoth},
    {16, 0xC17D, Field::Float},         {32, 0xC183, Field::Float},         {20, 0xC17C, Field::IntMissingMinus},
    {36, 0xC182, Field::IntMissingMinus}, {12, 0xC17E, Field::IntMissingMinus}, {28, 0xC184, Field::IntMissingMinus},
};
inline constexpr const WCHAR* kMissing = u"--";
inline constexpr INT kMissingMinus = -1;
inline constexpr INT kMissingWord = 0xFFFF;
inline constexpr float kMissingFloat = -1.0f;
inline constexpr const WCHAR* kIntFormat = u"%d";
inline constexpr const WCHAR* kFloatFormat = u"%0.1f";

inline constexpr const WCHAR* kConsumptionUnits[] = {u"L/100km", u"mpg(US)", u"mpg(UK)", u"km/L"};
inline constexpr const WCHAR* kDistanceUnits[] = {u"km", u"mls"};
inline constexpr const WCHAR* kSpeedUnits[] = {u"km/h", u"mls/h"};
// The second control also belongs to kGroup2 and the third to kGroup3, while 0xC186 is in neither.
inline constexpr UINT kConsumptionCtrls[] = {0xC186, 0xC188, 0xC18B};
inline constexpr UINT kDistanceCtrls[] = {0xC185, 0xC189, 0xC18C};
inline constexpr UINT kSpeedCtrls[] = {0xC187, 0xC18A, 0xC191};

inline constexpr UINT kTimeCtrls[] = {0xC192, 0xC193, 0xC194};
inline constexpr UINT kTimeText = 0xC193;
inline constexpr UINT kTimeUnit = 0xC194;
inline constexpr const WCHAR* kTimeFormat = u"%02d:%02d";
inline constexpr const WCHAR* kTimeUnitText = u"mn:s";

} // namespace vehicle::oilinfo
