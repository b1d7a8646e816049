/*
 * Holds the tables for a tyre settings page and a wheel read-out. The settings page uses the
 * shared row and rule tables plus one reading with its own format, while the read-out lists its
 * controls directly. Both have tip panels in which a button inside the first panel opens the
 * second, so panel members and button lists must be changed together.
 */
#pragma once
// The tyre settings page (sub page 27) and the wheel read-out (sub page 37):
// files, codes, rows, tip panels and texts.

#include "host/CarBusBlocks.h"
#include "vehicle/CHVRCanBusSubPage.h"
#include "vehicle/CarTabTable.h"
#include "vehicle/VehicleIds.h"

namespace vehicle::tire {

inline constexpr const WCHAR* kStateFile = u"AirSet.lng";
inline constexpr const WCHAR* kUnitFile = u"Unit.lng";
inline constexpr const WCHAR* kTipFile = u"TireTipLang.lng";
inline constexpr UINT kQueryCodes[] = {kCarTireFlagsCode, kCarTireValuesCode};

inline constexpr UINT kFirstCtrl = 0xC830;
constexpr CarRow Row(UINT item)
{
    return {{kFirstCtrl + 4 * item, kFirstCtrl + 1 + 4 * item, kFirstCtrl + 2 + 4 * item, kFirstCtrl + 3 + 4 * item},
            item};
}
inline constexpr CarRow kRows[] = {Row(0), Row(1), Row(2), Row(3)};
inline constexpr CarValueText kStateTexts[] = {{0, 10}, {kCarAnyValue, 12}};
// The byte index is not the row index: byte 0 goes to row 0, but byte 1 goes to row 2, whose third
// control is 0xC830 + 8 + 2 = 0xC83A. Row 3 has its third control in kReadingCtrl instead.
inline constexpr CarValueRule kValues[] = {{0, 0xC832, kStateTexts}, {1, 0xC83A, kStateTexts}};

inline constexpr UINT kReadingCtrl = 0xC83E;
// The trailing space separates the number from a unit put after it: 230 gives "230 ".
inline constexpr const WCHAR* kReadingFormat = u"%d ";
inline constexpr int kReadingUnitEntry = 18;

// Tip panels 1 to 3 (0 hides all); the buttons that open and close them.
inline constexpr UINT kPanel1[] = {0xC840, 0xC841, 0xC842, 0xC843, 0xC844};
inline constexpr UINT kPanel2[] = {0xC845, 0xC846, 0xC847, 0xC848, 0xC849, 0xC84A};
inline constexpr UINT kPanel3[] = {0xC84B, 0xC84C, 0xC84D};
inline constexpr UINT kPanel3Text = 0xC84C;
// This control is also the third one of row 0, so the same id both shows the state text and opens
// the panel.
inline constexpr UINT kOpenPanel1 = 0xC832;
// The last control of kPanel1, so panel 2 can be opened this way only while panel 1 shows it.
inline constexpr UINT kOpenPanel2 = 0xC844;
inline constexpr UINT kClosePanels[] = {0xC842, 0xC843, 0xC84A, 0xC84D};
inline constexpr int kTipNone = 0;
inline constexpr int kTip1 = 1;
inline constexpr int kTip2 = 2;
inline constexpr int kTip3 = 3;

inline constexpr CarSubPageInfo kInfo = {kBtnTire, kQueryCodes};
inline constexpr CarTabTable kTable = {
    u"CanBusTirePage.QSkin", u"CanBusTirePage.Xml", nullptr, kCarTireFlagsCode, kCarTireValuesCode,
    sizeof(CARTIREINFO), kRows, 4, kCarColumnValue, FALSE, {kTabPrevB, kTabNextB, kTabBarB}, true,
    CarArrowMode::TurnAndEnable, kCarTabPlaces, kValues, kStateFile,
};

} // namespace vehicle::tire

namespace vehicle::tireview {

inline constexpr const WCHAR* kSkin = u"CanBusLunTaiViewPage.QSkin";
inline constexpr const WCHAR* kXml = u"CanBusLuntaiViewPage.Xml";
inline constexpr const WCHAR* kTextFile = u"LuntaiViewLang.lng";
inline constexpr const WCHAR* kUnitFile = u"Unit.lng";
inline constexpr UINT kQueryCodes[] = {kCarTireViewCode};
inline constexpr CarSubPageInfo kInfo = {kBtnLuntaiView, kQueryCodes};

inline constexpr UINT kStatusCtrl = 0xCC52;
inline constexpr int kStatusOffEntry = 1;
inline constexpr int kStatusOnEntry = 2;
// Unit byte 0, 1, 2: these entries; any other: no unit text.
inline constexpr int kUnitEntries[] = {19, 7, 6};
// Runs parallel to kMarks: index i means the same wheel in both, and the mark's id is one below
// the reading's, as with 0xCC54 and 0xCC55.
inline constexpr UINT kReadings[] = {0xCC55, 0xCC57, 0xCC59, 0xCC5B};
inline constexpr UINT kMarks[] = {0xCC54, 0xCC56, 0xCC58, 0xCC5A};
// Rounds to a whole number: 32.6 with the unit "x" gives "33 x". An empty unit still leaves the
// space.
inline constexpr const WCHAR* kReadingFormat = u"%0.0f %s";

inline constexpr UINT kPanel1[] = {0xCC5C, 0xCC5D, 0xCC5E, 0xCC5F, 0xCC60};
inline constexpr UINT kPanel2[] = {0xCC61, 0xCC62, 0xCC63, 0xCC64, 0xCC65, 0xCC66};
inline constexpr UINT kOpenPanel1 = 0xCC53;
inline constexpr UINT kOpenPanel2 = 0xCC60;
inline constexpr UINT kClosePanels[] = {0xCC5E, 0xCC5F, 0xCC66};

} // namespace vehicle::tireview
