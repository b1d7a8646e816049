#pragma once
// The remote-key settings page (sub page 4): files, codes, rows and value
// texts (entries of "CtrlRemoteLang.lng").

#include "host/CarBusBlocks.h"
#include "vehicle/CHVRCanBusSubPage.h"
#include "vehicle/CarTabTable.h"
#include "vehicle/VehicleIds.h"

namespace vehicle::remote {

inline constexpr const WCHAR* kSkin = u"CanBusAirCtrlPage.QSkin";
inline constexpr const WCHAR* kXml = u"CanBusRemotePage.Xml";
inline constexpr const WCHAR* kLang = u"CtrlRemoteLang.lng";

inline constexpr UINT kFlagsCode = kCarRemoteFlagsCode;
inline constexpr UINT kValuesCode = kCarRemoteValuesCode;
inline constexpr UINT kQueryCodes[] = {kFlagsCode, kValuesCode};
inline constexpr UINT kValuesSize = kCarRemoteValuesSize;
inline constexpr int kItemsPerTab = 4;

// Item k: controls 0xC341 + 4k to 0xC344 + 4k, flag k, value byte k.
inline constexpr UINT kFirstCtrl = 0xC341;
constexpr CarRow Row(UINT item)
{
    return {{kFirstCtrl + 4 * item, kFirstCtrl + 1 + 4 * item, kFirstCtrl + 2 + 4 * item, kFirstCtrl + 3 + 4 * item},
            item};
}
constexpr UINT ValueCtrl(UINT item) { return kFirstCtrl + 2 + 4 * item; }

inline constexpr CarRow kRows[] = {Row(0), Row(1), Row(2), Row(3), Row(4), Row(5)};

inline constexpr CarValueText kOnOffTexts[] = {{0, 14}, {kCarAnyValue, 15}};
inline constexpr CarValueText kByte1Texts[] = {{0, 5}, {1, 8}, {2, 9}, {3, 10}};
inline constexpr CarValueText kByte2Texts[] = {{0, 6}, {1, 7}, {2, 7}};

// Byte 4 is an on/off row like bytes 0 and 5: 0 shows entry 14.
inline constexpr CarValueRule kValues[] = {
    {0, ValueCtrl(0), kOnOffTexts}, {1, ValueCtrl(1), kByte1Texts}, {2, ValueCtrl(2), kByte2Texts},
    {3, ValueCtrl(3), kByte2Texts}, {4, ValueCtrl(4), kOnOffTexts}, {5, ValueCtrl(5), kOnOffTexts},
};

inline constexpr CarSubPageInfo kInfo = {kBtnRemote, kQueryCodes};

inline constexpr CarTabTable kTable = {
    kSkin, kXml, kLang, kFlagsCode, kValuesCode, kValuesSize, kRows, kItemsPerTab,
    kCarColumnValue, FALSE, {kTabPrevA, kTabNextA, kTabBarA}, true, CarArrowMode::TurnAndEnable,
    kCarTabPlaces, kValues,
};

} // namespace vehicle::remote
