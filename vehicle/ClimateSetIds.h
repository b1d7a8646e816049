#pragma once
// The climate settings page (sub page 41): files, codes, rows and value texts
// (entries of "AirSet.lng").

#include "host/CarBusBlocks.h"
#include "vehicle/CHVRCanBusSubPage.h"
#include "vehicle/CarTabTable.h"
#include "vehicle/VehicleIds.h"

namespace vehicle::climateset {

inline constexpr const WCHAR* kSkin = u"CanBusAirCtrlPage.QSkin";
inline constexpr const WCHAR* kXml = u"CanBusClimatePage.Xml";
inline constexpr const WCHAR* kLang = u"AirSet.lng";

inline constexpr UINT kFlagsCode = kCarClimateSetFlagsCode;
inline constexpr UINT kValuesCode = kCarClimateSetValuesCode;
inline constexpr UINT kQueryCodes[] = {kFlagsCode, kValuesCode};
inline constexpr UINT kValuesSize = kCarClimateSetValuesSize;
inline constexpr int kItemsPerTab = 4;

inline constexpr CarRow kRows[] = {
    {{0xCD20, 0xCD21, 0xCD22, 0xCD23}, 0},
    {{0xCD24, 0xCD25, 0xCD26, 0xCD27}, 1},
};

inline constexpr CarValueText kOnOffTexts[] = {{0, 10}, {kCarAnyValue, 12}};
inline constexpr CarValueRule kValues[] = {
    {0, 0xCD22, kOnOffTexts},
    {1, 0xCD26, kOnOffTexts},
};

inline constexpr CarSubPageInfo kInfo = {kBtnClimateSet, kQueryCodes};

// No previous-arrow step on a flags block; the arrows only turn the tab.
inline constexpr CarTabTable kTable = {
    kSkin, kXml, kLang, kFlagsCode, kValuesCode, kValuesSize, kRows, kItemsPerTab,
    kCarColumnValue, FALSE, {kTabPrevB, kTabNextB, kTabBarB}, false, CarArrowMode::TurnOnly,
    kCarTabPlaces, kValues,
};

} // namespace vehicle::climateset
