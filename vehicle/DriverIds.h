#pragma once
// The driver data and speed pages: individual settings (sub page 23), speed
// and driving aids (20), driving data (33): files, codes, rows and texts.

#include "host/CarBusBlocks.h"
#include "vehicle/CHVRCanBusSubPage.h"
#include "vehicle/CarTabTable.h"
#include "vehicle/VehicleIds.h"

namespace vehicle::driverself {

inline constexpr UINT kQueryCodes[] = {kCarDriverSelfFlagsCode, kCarDriverSelfValuesCode};
// Rows appended as bits 0, 2, 3, 4, 1, 5, 6, 7, 8, 9.
inline constexpr CarRow kRows[] = {
    {{0xC5B1, 0xC5B2, 0xC5B3, 0xC5B4}, 0}, {{0xC5B9, 0xC5BA, 0xC5BB, 0xC5BC}, 2},
    {{0xC5BD, 0xC5BE, 0xC5BF, 0xC5C0}, 3}, {{0xC5C1, 0xC5C2, 0xC5C3, 0xC5C4}, 4},
    {{0xC5B5, 0xC5B6, 0xC5B7, 0xC5B8}, 1}, {{0xC5C5, 0xC5C6, 0xC5C7, 0xC5C8}, 5},
    {{0xC5C9, 0xC5CA, 0xC5CB, 0xC5CC}, 6}, {{0xC5CD, 0xC5CE, 0xC5CF, 0xC5D0}, 7},
    {{0xC5D1, 0xC5D2, 0xC5D3, 0xC5D4}, 8}, {{0xC5D5, 0xC5D6, 0xC5D7, 0xC5D8}, 9},
};
inline constexpr CarValueText kOnOffTexts[] = {{0, 16}, {kCarAnyValue, 17}};
inline constexpr CarValueText kByte1Texts[] = {{0, 19}, {kCarAnyValue, 18}};
inline constexpr CarValueText kByte8Texts[] = {{0, 12}, {1, 13}, {2, 14}, {3, 15}};
inline constexpr CarValueRule kValues[] = {
    {0, 0xC5B3, kOnOffTexts}, {1, 0xC5B7, kByte1Texts}, {2, 0xC5BB, kOnOffTexts}, {3, 0xC5BF, kOnOffTexts},
    {4, 0xC5C3, kOnOffTexts}, {8, 0xC5CF, kByte8Texts}, {7, 0xC5D3, {}, u"%d"},
};

// Durations (bytes 5 and 6): hours of entry 20 and minutes of entry 21; 0
// shows entry 16.
struct Duration {
    UINT offset;
    UINT ctrl;
};
inline constexpr Duration kDurations[] = {{5, 0xC5C7}, {6, 0xC5CB}};
inline constexpr int kDurationZeroEntry = 16;
inline constexpr int kHourEntry = 20;
inline constexpr int kMinuteEntry = 21;
inline constexpr int kMinutesPerHour = 60;
inline constexpr const WCHAR* kPartFormat = u"%d %s";
inline constexpr const WCHAR* kJoinFormat = u"%s %s";

// The level (byte 10) against its maximum (byte 9), in percent.
inline constexpr UINT kLevelCtrl = 0xC5D7;
inline constexpr UINT kLevelMaxByte = 9;
inline constexpr UINT kLevelByte = 10;
inline constexpr const WCHAR* kLevelOff = u"OFF";
inline constexpr const WCHAR* kLevelMax = u"MAX";
inline constexpr const WCHAR* kLevelFormat = u"%d%%";
inline constexpr int kPercent = 100;

inline constexpr CarHeading kHeading = {210, 400, 30};
inline constexpr CarSubPageInfo kInfo = {kBtnDriverSelf, kQueryCodes};
inline constexpr CarTabTable kTable = {
    u"CanBusAirCtrlPage.QSkin", u"CanBusDriSelfSetPage.Xml", u"DriverSelfSetLang.lng", kCarDriverSelfFlagsCode,
    kCarDriverSelfValuesCode, kCarDriverSelfValuesSize, kRows, 4, kCarColumnValue, FALSE,
    {kTabPrevA, kTabNextA, kTabBarA}, true, CarArrowMode::TurnAndEnable, kCarTabPlaces, kValues, nullptr,
    &kHeading,
};

} // namespace vehicle::driverself

namespace vehicle::speed {

inline constexpr const WCHAR* kSkin = u"SpeedDriverPage.QSkin";
inline constexpr const WCHAR* kXml = u"CarSpeed.xml";
inline constexpr const WCHAR* kLang = u"CarConSys.lng";
inline constexpr UINT kQueryCodes[] = {kCarSpeedFlagsCode, kCarSpeedCode};
inline constexpr CarSubPageInfo kInfo = {kBtnSpeedDriver, kQueryCodes};

inline constexpr UINT kMainIndicator = 0xC1E5;
inline constexpr int kMainOn[] = {0, 0};
inline constexpr int kMainOff[] = {1, 1};
// Indicators 1 to 5: 0xC1E7 on; images (3i, 3i - 1) on, (3i + 1, 3i - 1) off.
inline constexpr UINT kFirstIndicator = 0xC1E7;
inline constexpr UINT kIndicators = 5;
inline constexpr const WCHAR* kNumberFormat = u"%d";

} // namespace vehicle::speed

namespace vehicle::driverdata {

inline constexpr const WCHAR* kSkin = u"DriverDataPage.QSkin";
inline constexpr const WCHAR* kXml = u"CarDriverDataPage.Xml";
inline constexpr const WCHAR* kLang = u"CarDriverData.lng";
inline constexpr UINT kQueryCodes[] = {kCarDriverDataFlagsCode, kCarDriverDataCode};
inline constexpr CarSubPageInfo kInfo = {kBtnDriverData, kQueryCodes};

inline constexpr UINT kGroupButtons[kCarDriverDataGroups] = {0xCB51, 0xCB52, 0xCB53};
// Value v (1 to 5) of group g is control kFirstValue + 5g + v - 1, except that
// values 4 and 5 swap places: value 4 is 0xCB58, value 5 0xCB57 in group 0.
inline constexpr UINT kValueCtrls[kCarDriverDataGroups][5] = {
    {0xCB54, 0xCB55, 0xCB56, 0xCB58, 0xCB57},
    {0xCB59, 0xCB5A, 0xCB5B, 0xCB5D, 0xCB5C},
    {0xCB5E, 0xCB5F, 0xCB60, 0xCB62, 0xCB61},
};
// The flag bits of a group byte in the order they list the value controls:
// bit 3 value 3, bit 5 value 4, bit 4 value 5, bit 1 value 1, bit 2 value 2
// (the control is 0xCB54 + 5g + bit - 1).
inline constexpr UINT kGroupBit = 0;
inline constexpr UINT kValueBits[] = {3, 5, 4, 1, 2};
inline constexpr UINT kFirstValue = 0xCB54;
inline constexpr int kValue2 = 1; // index of value 2, which keeps its layout place

inline constexpr Box kSlots[] = {{302, 195, 200, 40}, {740, 195, 200, 40}, {302, 245, 200, 40}, {740, 245, 200, 40}};

// Unit entries by their byte; a value past the list gives an empty text.
inline constexpr int kUnitA[] = {5, 6, 21};
inline constexpr int kUnitC[] = {7, 8, 22, 23};
inline constexpr int kUnitD[] = {4, 3};
inline constexpr int kUnitB[] = {13, 14, 15, 16, 17};
inline constexpr BYTE kUnitDTime = 0;
inline constexpr const WCHAR* kTenthsFormat = u"%0.2f %s";
inline constexpr double kTenth = 0.1;
inline constexpr const WCHAR* kNumberFormat = u"%d %s";
inline constexpr const WCHAR* kTimeFormat = u"%02d:%02d %s";
inline constexpr int kMinutesPerHour = 60;

} // namespace vehicle::driverdata
