#pragma once
// The door and lock settings page (sub page 3): files, codes, rows and value
// texts (entries of "CtrllockLang.lng").

#include "host/CarBusBlocks.h"
#include "vehicle/CHVRCanBusSubPage.h"
#include "vehicle/CarTabTable.h"
#include "vehicle/VehicleIds.h"

namespace vehicle::doorlock {

inline constexpr const WCHAR* kSkin = u"CanBusAirCtrlPage.QSkin";
inline constexpr const WCHAR* kXml = u"CanBusCtrlLockPage.Xml";
inline constexpr const WCHAR* kLang = u"CtrlLockLang.lng";
// The value texts' file, as the page names it; the host's lookup finds the
// page's language file under either spelling.
inline constexpr const WCHAR* kValueLang = u"CtrllockLang.lng";

inline constexpr UINT kFlagsCode = kCarDoorLockFlagsCode;
inline constexpr UINT kValuesCode = kCarDoorLockValuesCode;
inline constexpr UINT kQueryCodes[] = {kFlagsCode, kValuesCode};
inline constexpr UINT kValuesSize = kCarDoorLockValuesSize;
inline constexpr int kItemsPerTab = 4;
inline constexpr UINT kItemCount = 16;

// Item k: controls 0xC2E1 + 4k to 0xC2E4 + 4k, flag k; byte b of the values
// block (b = 0 to 14) is the value of item b, byte 22 that of item 15.
inline constexpr UINT kFirstCtrl = 0xC2E1;
constexpr CarRow Row(UINT item)
{
    return {{kFirstCtrl + 4 * item, kFirstCtrl + 1 + 4 * item, kFirstCtrl + 2 + 4 * item, kFirstCtrl + 3 + 4 * item},
            item};
}
constexpr UINT ValueCtrl(UINT item) { return kFirstCtrl + 2 + 4 * item; }

inline constexpr CarRow kRows[kItemCount] = {Row(0),  Row(1),  Row(2),  Row(3),  Row(4),  Row(5),
                                             Row(6),  Row(7),  Row(8),  Row(9),  Row(10), Row(11),
                                             Row(12), Row(13), Row(14), Row(15)};

inline constexpr CarValueText kOnOffTexts[] = {{0, 27}, {kCarAnyValue, 28}};
inline constexpr CarValueText kByte3Texts[] = {{0, 5}, {1, 6}, {2, 7}};
inline constexpr CarValueText kByte5Texts[] = {{0, 5}, {1, 19}, {2, 20}, {kCarAnyValue, 21}};

inline constexpr CarValueRule kValues[] = {
    {0, ValueCtrl(0), kOnOffTexts},   {1, ValueCtrl(1), kOnOffTexts},   {2, ValueCtrl(2), kOnOffTexts},
    {3, ValueCtrl(3), kByte3Texts},   {5, ValueCtrl(5), kByte5Texts},   {6, ValueCtrl(6), kOnOffTexts},
    {7, ValueCtrl(7), kOnOffTexts},   {8, ValueCtrl(8), kOnOffTexts},   {9, ValueCtrl(9), kOnOffTexts},
    {10, ValueCtrl(10), kOnOffTexts}, {11, ValueCtrl(11), kOnOffTexts}, {12, ValueCtrl(12), kOnOffTexts},
    {13, ValueCtrl(13), kOnOffTexts}, {14, ValueCtrl(14), kOnOffTexts},
};

// Byte 4: the number, a blank and entry 29.
inline constexpr UINT kCountByte = 4;
inline constexpr UINT kCountCtrl = ValueCtrl(4);
inline constexpr int kCountUnitEntry = 29;
inline constexpr const WCHAR* kCountFormat = u"%d %s";

// Byte 22: a font height and a text for values 0 to 4; other values change
// nothing.
inline constexpr UINT kSizeByte = 22;
inline constexpr UINT kSizeCtrl = ValueCtrl(15);
struct SizeText {
    LONG lHeight;
    int nEntry;
};
inline constexpr SizeText kSizeTexts[] = {{28, 5}, {22, 23}, {20, 24}, {18, 25}, {18, 26}};
inline constexpr LONG kSizeFontWeight = 600;

inline constexpr CarSubPageInfo kInfo = {kBtnDoorLock, kQueryCodes};

inline constexpr CarTabTable kTable = {
    kSkin, kXml, kLang, kFlagsCode, kValuesCode, kValuesSize, kRows, kItemsPerTab,
    kCarColumnValue, FALSE, {kTabPrevA, kTabNextA, kTabBarA}, true, CarArrowMode::TurnAndEnable,
    kCarTabPlaces, kValues, kValueLang,
};

} // namespace vehicle::doorlock
