/*
 * Supplies the constant tables that turn the general tab engine into the air-control page. Each of
 * the eight items has four consecutive controls and one flag, and a value byte of the same number
 * is turned into a text entry. The flags and values arrive under separate codes, and both are
 * queried. kInfo and kTable gather the pieces for the page's constructor.
 */
#pragma once
// The air-control settings page (sub page 2): files, codes, rows and value
// texts (entries of "AirCtrlLang.lng").

#include "host/CarBusBlocks.h"
#include "vehicle/CHVRCanBusSubPage.h"
#include "vehicle/CarTabTable.h"
#include "vehicle/VehicleIds.h"

namespace vehicle::airctrl {

inline constexpr const WCHAR* kSkin = u"CanBusAirCtrlPage.QSkin";
inline constexpr const WCHAR* kXml = u"CanBusAirCtrlPage.Xml";
inline constexpr const WCHAR* kLang = u"AirCtrlLang.lng";

inline constexpr UINT kFlagsCode = kCarAirCtrlFlagsCode;
inline constexpr UINT kValuesCode = kCarAirCtrlValuesCode;
inline constexpr UINT kQueryCodes[] = {kFlagsCode, kValuesCode};
inline constexpr int kItemsPerTab = 4;

// Item k: controls 0xC251 + 4k to 0xC254 + 4k, flag k.
inline constexpr UINT kFirstCtrl = 0xC251;
// Row(2) gives controls 0xC259 to 0xC25C and flag 2. The stride of 4 must match ValueCtrl.
constexpr CarRow Row(UINT item)
{
    return {{kFirstCtrl + 4 * item, kFirstCtrl + 1 + 4 * item, kFirstCtrl + 2 + 4 * item, kFirstCtrl + 3 + 4 * item},
            item};
}
inline constexpr CarRow kRows[] = {Row(0), Row(1), Row(2), Row(3), Row(4), Row(5), Row(6), Row(7)};

// The third control of the row: item 7 gives 0xC251 + 2 + 28 = 0xC26F.
constexpr UINT ValueCtrl(UINT item) { return kFirstCtrl + 2 + 4 * item; }

inline constexpr CarValueText kItem0Texts[] = {{0, 5}, {1, 6}, {2, 7}, {3, 8}};
inline constexpr CarValueText kItem1Texts[] = {{0, 5}, {1, 12}, {2, 7}, {3, 13}};
// Zero has its own entry, and kCarAnyValue covers the rest: a byte of 1 or 200 shows entry 21.
inline constexpr CarValueText kOnOffTexts[] = {{0, 20}, {kCarAnyValue, 21}};
inline constexpr CarValueText kItem4Texts[] = {{0, 9}, {1, 10}, {2, 11}};
// Unlike kOnOffTexts, this item tells 1 from 2, so it lists them separately.
inline constexpr CarValueText kItem5Texts[] = {{0, 20}, {1, 21}, {2, 11}};

inline constexpr CarValueRule kValues[] = {
    {0, ValueCtrl(0), kItem0Texts}, {1, ValueCtrl(1), kItem1Texts}, {2, ValueCtrl(2), kOnOffTexts},
    {3, ValueCtrl(3), kOnOffTexts}, {4, ValueCtrl(4), kItem4Texts}, {5, ValueCtrl(5), kItem5Texts},
    {6, ValueCtrl(6), kOnOffTexts}, {7, ValueCtrl(7), kOnOffTexts},
};

inline constexpr CarSubPageInfo kInfo = {kBtnAirCtrl, kQueryCodes};

inline constexpr CarTabTable kTable = {
    kSkin, kXml, kLang, kFlagsCode, kValuesCode, sizeof(CARAIRCTRLVALUES), kRows, kItemsPerTab,
    kCarColumnValue, FALSE, {kTabPrevA, kTabNextA, kTabBarA}, true, CarArrowMode::TurnAndEnable,
    kCarTabPlaces, kValues,
};

} // namespace vehicle::airctrl
