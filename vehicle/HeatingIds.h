#pragma once
// The engine pre-heating page (sub page 18): files, codes, rows, the timer
// set-up panel and texts.

#include "host/CarBusBlocks.h"
#include "vehicle/CHVRCanBusSubPage.h"
#include "vehicle/CarTabTable.h"
#include "vehicle/VehicleIds.h"

namespace vehicle::heating {

inline constexpr const WCHAR* kLang = u"EngerHeatingPage.lng";
inline constexpr UINT kQueryCodes[] = {kCarHeatingFlagsCode, kCarHeatingCode};
inline constexpr CarSubPageInfo kInfo = {kBtnEngerHeating, kQueryCodes};
// Listed on their first control; the third is disabled when it exists.
inline constexpr CarRow kRows[] = {
    {{0xC601, 0xC602, 0xC603, 0xC604}, 0, kCarColumnLabel}, {{0xC605, 0xC606, 0xC607, 0xC608}, 1, kCarColumnLabel},
    {{0xC609, 0xC60A, 0xC60B, 0xC60C}, 2, kCarColumnLabel}, {{0xC60D, 0xC60E, 0xC60F, 0xC610}, 3, kCarColumnLabel},
    {{0xC611, 0xC612, 0xC613, 0xC614}, 4, kCarColumnLabel},
};
inline constexpr UINT kPlainRows[] = {0xC601, 0xC605};
inline constexpr UINT kLabelMessage = 1024;
inline constexpr LONG kTimerPictureDx = 100;
inline constexpr LONG kTimerPictureWidth = 80;
inline constexpr LONG kTimerButtonDx = 20;
inline constexpr LONG kTimerButtonWidth = 333;
inline constexpr LONG kTimerHeight = 73;

inline constexpr UINT kStateCtrl = 0xC603;
inline constexpr int kStateOn = 15;
inline constexpr int kStateOff = 14;
inline constexpr UINT kDurationCtrl = 0xC607;
inline constexpr int kDurationEntry = 16;
inline constexpr const WCHAR* kNumberUnitFormat = u"%d %s";
inline constexpr UINT kTimerPictures[kCarHeatingTimers] = {0xC60A, 0xC60E, 0xC612};
inline constexpr int kActivePicture = 5;
inline constexpr int kIdlePicture = 6;
inline constexpr UINT kTimerButtons[kCarHeatingTimers] = {0xC60C, 0xC610, 0xC614};
inline constexpr const WCHAR* kButtonFormat = u"%s%s:%s %s";
inline constexpr int kSelectorEntryBase = 5;

// Hours: 24-hour "%d"; 12-hour 0 is 12 AM, 1 to 11 AM, 12 PM, 13 to 23 h - 12
// PM; above 23 "--" with no AM/PM text in either format.
inline constexpr int kHoursPerDay = 24;
inline constexpr int kHalfDay = 12;
inline constexpr const WCHAR* kAm = u"AM ";
inline constexpr const WCHAR* kPm = u"PM ";
inline constexpr const WCHAR* kNoHour = u"--";
inline constexpr const WCHAR* kNumberFormat = u"%d";

// The set-up panel: 0xC615 to 0xC621.
inline constexpr UINT kPanelFirst = 0xC615;
inline constexpr UINT kPanelLast = 0xC621;
inline constexpr UINT kPanelClose = 0xC617;
inline constexpr UINT kPanelTitle = 0xC616;
inline constexpr UINT kPanelHour = 0xC61A;
inline constexpr UINT kPanelAmPm = 0xC61B;
inline constexpr UINT kPanelMinute = 0xC61E;
inline constexpr UINT kPanelSelector = 0xC621;
inline constexpr int kPanelTitleEntryBase = 1; // timer k: entry k + 1

inline constexpr CarTabTable kTable = {
    u"EngerHeatPage.QSkin", u"EngerheatPage.Xml", kLang, kCarHeatingFlagsCode, kCarHeatingCode,
    sizeof(CARHEATINGINFO), kRows, 4, kCarColumnValue, FALSE, {kTabPrevA, kTabNextA, kTabBarA}, true,
    CarArrowMode::TurnOnly, kCarTabPlaces, {}, nullptr, nullptr, kCarColumnValue,
};

} // namespace vehicle::heating
