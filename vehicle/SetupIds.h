/*
 * Describes five setup pages as constant tables that shared tab-page code can read. A row ties
 * four controls to a flag bit, and a value rule ties a byte of the values block to the row's third
 * control and to a list of text entries. The flags code and the values code are both queried, so a
 * row's presence and its text come from different blocks. The indicator page has no rows and maps
 * its bytes straight to controls.
 */
#pragma once
// The vehicle setup pages: car settings (sub page 17), car set (40), the
// indicator page (42), the clock formats (11) and the units (12).

#include "host/CarBusBlocks.h"
#include "vehicle/CHVRCanBusSubPage.h"
#include "vehicle/CarTabTable.h"
#include "vehicle/VehicleIds.h"

namespace vehicle::carsetting {

inline constexpr UINT kQueryCodes[] = {kCarSettingFlagsCode, kCarSettingValuesCode};
// Row order sets the screen order: with four rows per tab, bits 0, 1, 2 and 4 come first, then 3,
// 7, 6 and 5. Flag bit and value byte differ in two rows: the row of bit 4 shows byte 6 in 0xC4D3,
// and the row of bit 6 shows byte 4 in 0xC4DE. Renumbering one side to match the other would put
// texts in the wrong row.
inline constexpr CarRow kRows[] = {
    {{0xC4C1, 0xC4C2, 0xC4C3, 0xC4C4}, 0}, {{0xC4C5, 0xC4C6, 0xC4C7, 0xC4C8}, 1},
    {{0xC4C9, 0xC4CA, 0xC4CB, 0xC4CC}, 2}, {{0xC4D1, 0xC4D2, 0xC4D3, 0xC4D4}, 4},
    {{0xC4CD, 0xC4CE, 0xC4CF, 0xC4D0}, 3}, {{0xCE00, 0xCE01, 0xCE02, 0xCE03}, 7},
    {{0xC4DC, 0xC4DD, 0xC4DE, 0xC4DF}, 6}, {{0xC4D8, 0xC4D9, 0xC4DA, 0xC4DB}, 5},
};
inline constexpr CarValueText kOnOffTexts[] = {{0, 8}, {kCarAnyValue, 9}};
inline constexpr CarValueText kByte7Texts[] = {{0, 10}, {kCarAnyValue, 11}};
// In the order 0, 1, 2, 6, 5, 4, 3, 7 (byte 6, the level, is the page's own).
inline constexpr CarValueRule kValues[] = {
    {0, 0xC4C3, kOnOffTexts}, {1, 0xC4C7, kOnOffTexts}, {2, 0xC4CB, kOnOffTexts},
    {5, 0xC4DA, kOnOffTexts}, {4, 0xC4DE, kOnOffTexts}, {3, 0xC4CF, kOnOffTexts},
    {7, 0xCE02, kByte7Texts},
};
inline constexpr UINT kLevelByte = 6;
inline constexpr UINT kLevelCtrl = 0xC4D3;
// Indexed by the level itself, so level 3 gives "3". The array ends at 4, and a larger byte must
// be caught before the lookup.
inline constexpr const WCHAR* kLevelTexts[] = {u"0", u"1", u"2", u"3", u"4"};
// One place per row of a tab, its four rectangles in the order of the row's controls. The count
// has to agree with the 4 rows per tab in kTable; rows five to eight reuse these places on the
// second tab.
inline constexpr CarTabPlace kPlaces[] = {
    {{{243, 82, 220, 90}, {468, 91, 109, 71}, {577, 91, 190, 71}, {767, 91, 109, 71}}},
    {{{243, 194, 220, 90}, {468, 204, 109, 71}, {577, 204, 190, 71}, {767, 204, 109, 71}}},
    {{{243, 305, 220, 90}, {468, 312, 109, 71}, {577, 312, 190, 71}, {767, 312, 109, 71}}},
    {{{243, 411, 220, 90}, {468, 421, 109, 71}, {577, 421, 190, 71}, {767, 421, 109, 71}}},
};
inline constexpr CarSubPageInfo kInfo = {kBtnCarSetting, kQueryCodes};
inline constexpr CarTabTable kTable = {
    u"CanBusAirCtrlPage.QSkin", u"OriCarSetPage.Xml", u"OriCarSetLang.lng", kCarSettingFlagsCode,
    kCarSettingValuesCode, kCarSettingValuesSize, kRows, 4, kCarColumnValue, FALSE, {0xC4D5, 0xC4D6, 0xC4D7},
    true, CarArrowMode::TurnOnly, kPlaces, kValues,
};

} // namespace vehicle::carsetting

namespace vehicle::carset {

inline constexpr UINT kQueryCodes[] = {kCarSetFlagsCode, kCarSetValuesCode};
inline constexpr CarRow kRows[] = {
    {{0xCD00, 0xCD01, 0xCD02, 0xCD03}, 0}, {{0xCD04, 0xCD05, 0xCD06, 0xCD07}, 1},
    {{0xCD08, 0xCD09, 0xCD0A, 0xCD0B}, 2},
};
// The entries are numbers in AirSet.lng, which kTable names in its last place because its usual
// language file is null.
inline constexpr CarValueText kOnOffTexts[] = {{0, 10}, {kCarAnyValue, 12}};
inline constexpr CarValueRule kValues[] = {{0, 0xCD02, kOnOffTexts}, {1, 0xCD06, kOnOffTexts}, {2, 0xCD0A, kOnOffTexts}};
inline constexpr CarSubPageInfo kInfo = {kBtnCarSet, kQueryCodes};
// No previous-arrow step.
inline constexpr CarTabTable kTable = {
    u"CanBusAirCtrlPage.QSkin", u"CanBusCarSetPage.Xml", nullptr, kCarSetFlagsCode, kCarSetValuesCode,
    kCarSetValuesSize, kRows, 4, kCarColumnValue, FALSE, {kTabPrevB, kTabNextB, kTabBarB}, false,
    CarArrowMode::TurnOnly, kCarTabPlaces, kValues, u"AirSet.lng",
};

} // namespace vehicle::carset

namespace vehicle::carsetex {

inline constexpr const WCHAR* kSkin = u"CanBusCarSetExPage.QSkin";
inline constexpr const WCHAR* kXml = u"CanBusCarSetExPage.Xml";
inline constexpr UINT kQueryCodes[] = {kCarSetExCode};
inline constexpr CarSubPageInfo kInfo = {kBtnCarSetEx, kQueryCodes};
struct Indicator {
    UINT ctrl;
    int on;
    int off;
};
// The size comes from the data block, so the array index is also the byte index. More indicators
// than bytes would not compile, while a larger block would leave zeroed entries with control 0.
inline constexpr Indicator kIndicators[kCarSetExSize] = {{0xCF21, 6, 7}, {0xCF22, 8, 9}, {0xCF23, 2, 3}, {0xCF24, 4, 5}};
// A COLORREF holds blue, green and red from high to low byte, so this is blue 255, green 128, red
// 0: a light blue, not an orange.
inline constexpr COLORREF kColourOn = 0x00FF8000;
inline constexpr COLORREF kColourOff = 0x00FFFFFF;

} // namespace vehicle::carsetex

namespace vehicle::timeset {

inline constexpr UINT kQueryCodes[] = {kCarTimeFlagsCode, kCarTimeValuesCode};
inline constexpr CarSubPageInfo kInfo = {kBtnTimeSet, kQueryCodes};
inline constexpr stSubFunsRow kClockRow = {{0xC520, 0xC521, 0xC522, 0xC523}};
// Shares the first control with kClockRow but has its own third control, 0xC530. The zeros mean
// that this form has no second or fourth control. The date rows are built the same way.
inline constexpr stSubFunsRow kClockExtraRow = {{0xC520, 0, 0xC530, 0}};
inline constexpr stSubFunsRow kDateRow = {{0xC524, 0xC525, 0xC526, 0xC527}};
inline constexpr stSubFunsRow kDateExtraRow = {{0xC524, 0, 0xC531, 0}};
inline constexpr UINT kClockExtraBit = 0;
inline constexpr UINT kDateExtraBit = 1;
inline constexpr UINT kClockExtraOffBit = 2;
inline constexpr UINT kDateExtraOffBit = 3;

inline constexpr UINT kClockCtrls[] = {0xC522, 0xC530};
inline constexpr UINT kDateCtrls[] = {0xC526, 0xC531};
inline constexpr const WCHAR* kClock24 = u"24H";
inline constexpr const WCHAR* kClock12 = u"12H";
inline constexpr const WCHAR* kDateOrders[] = {u"YMD", u"DMY", u"MDY"};

// No arrows: the page never leaves tab 0.
inline constexpr CarTabTable kTable = {
    u"CanBusAirCtrlPage.QSkin", u"CanBusTimePage.Xml", nullptr, kCarTimeFlagsCode, kCarTimeValuesCode,
    kCarTimeValuesSize, {}, 4, kCarColumnValue, FALSE, {0, 0, 0}, false, CarArrowMode::None, kCarTabPlaces, {},
};

} // namespace vehicle::timeset

namespace vehicle::unitset {

inline constexpr UINT kQueryCodes[] = {kCarUnitFlagsCode, kCarUnitValuesCode};
// Needs four consecutive ids: Row(0xC554, 1) covers 0xC554 to 0xC557, and the rule for byte 1 then
// writes 0xC556, the third of them.
constexpr CarRow Row(UINT first, UINT bit)
{
    return {{first, first + 1, first + 2, first + 3}, bit};
}
inline constexpr CarRow kRows[] = {Row(0xC550, 0), Row(0xC554, 1), Row(0xC558, 2),
                                   Row(0xC55C, 3), Row(0xC560, 4), Row(0xC564, 5)};
inline constexpr CarValueText kByte0[] = {{0, 0}, {1, 1}, {2, 16}};
// Values 0 and 3 share entry 2. There is no catch-all here, so a value above 3 matches no entry in
// this list.
inline constexpr CarValueText kByte1[] = {{0, 2}, {1, 3}, {2, 17}, {3, 2}};
inline constexpr CarValueText kByte2[] = {{0, 4}, {1, 5}};
inline constexpr CarValueText kByte3[] = {{0, 6}, {1, 7}};
inline constexpr CarValueText kByte4[] = {{0, 8}, {1, 9}, {2, 10}, {3, 11}, {4, 12}};
inline constexpr CarValueText kByte5[] = {{0, 13}, {1, 14}, {2, 15}};
inline constexpr CarValueRule kValues[] = {
    {0, 0xC552, kByte0}, {1, 0xC556, kByte1}, {2, 0xC55A, kByte2},
    {3, 0xC55E, kByte3}, {4, 0xC562, kByte4}, {5, 0xC566, kByte5},
};
inline constexpr CarSubPageInfo kInfo = {kBtnUnitSet, kQueryCodes};
// Six rows at four per tab make two tabs, the second with two rows. The text entries above are
// numbers in Unit.lng.
inline constexpr CarTabTable kTable = {
    u"CanBusAirCtrlPage.QSkin", u"CanBusUintPage.Xml", nullptr, kCarUnitFlagsCode, kCarUnitValuesCode,
    kCarUnitValuesSize, kRows, 4, kCarColumnValue, FALSE, {kTabPrevB, kTabNextB, kTabBarB}, true,
    CarArrowMode::TurnAndEnable, kCarTabPlaces, kValues, u"Unit.lng",
};

} // namespace vehicle::unitset
