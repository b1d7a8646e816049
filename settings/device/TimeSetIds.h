#pragma once
// The time and time-zone page: its files, control ids, key ids, text
// entries, SettingSvc codes, the zone labels the unit knows and the places of
// the code-built controls.

#include "platform/Types.h"

#include <cstddef>

namespace settings::time {

inline constexpr const WCHAR* kSkinFile = u"SettingTime.QSkin";
inline constexpr const WCHAR* kLayoutFile = u"SettingTime.xml";
inline constexpr UINT kSubPageId = 7;
inline constexpr UINT kMenuBtnId = 1548;
inline constexpr int kTitleText = 67;

// Pickers.
inline constexpr UINT kYearId = 1632;
inline constexpr UINT kMonthId = 1629;
inline constexpr UINT kDayId = 1626;
inline constexpr UINT kHourId = 1635;
inline constexpr UINT kMinuteId = 1638;
inline constexpr UINT kZoneId = 1647;

// Step buttons: previous and next of each picker.
inline constexpr UINT kYearPrevId = 1630;
inline constexpr UINT kYearNextId = 1631;
inline constexpr UINT kMonthPrevId = 1627;
inline constexpr UINT kMonthNextId = 1628;
inline constexpr UINT kDayPrevId = 1624;
inline constexpr UINT kDayNextId = 1625;
inline constexpr UINT kHourPrevId = 1633;
inline constexpr UINT kHourNextId = 1634;
inline constexpr UINT kMinutePrevId = 1636;
inline constexpr UINT kMinuteNextId = 1637;
inline constexpr UINT kZonePrevId = 1645;
inline constexpr UINT kZoneNextId = 1646;

// Switches and their labels.
inline constexpr UINT kHour24Id = 1642;
inline constexpr UINT kSwitch1643Id = 1643;
inline constexpr UINT kSwitch1644Id = 1644;
inline constexpr UINT kSwitch1898Id = 1898;
inline constexpr UINT kLabel1642Id = 1912;
inline constexpr UINT kLabel1643Id = 1913;
inline constexpr UINT kLabel1644Id = 1914;
inline constexpr int kSwitchImageOn = 5;
inline constexpr int kSwitchImageOff = 6;

// The labels' texts ("SettingLang.lng").
struct LabelText {
    UINT id;
    int text;
};
inline constexpr LabelText kLabels[] = {{kLabel1642Id, 24}, {kLabel1643Id, 25}, {kLabel1644Id, 26}};

// The date and time range of the pickers.
inline constexpr int kFirstYear = 2000;
inline constexpr int kLastYear = 2048;
inline constexpr int kMonths = 12;
inline constexpr int kMaxDays = 31;
inline constexpr int kHours = 24;
inline constexpr int kMinutes = 60;
inline constexpr int kNoonHour = 12;

// SettingSvc: synchronous reads and queries.
inline constexpr UINT kDataHour24 = 9;
inline constexpr UINT kData1643 = 4;
inline constexpr UINT kData1644 = 3;
inline constexpr UINT kInfo1643 = 8;
inline constexpr UINT kInfo1644 = 9;
inline constexpr UINT kInfoHour24 = 11;
inline constexpr UINT kInfoRow = 16;
inline constexpr UINT kInfo1898 = 15;
inline constexpr UINT kQueryCodes[] = {kInfo1643, kInfo1644, kInfoHour24, kInfoRow, kInfo1898};

// CommSvc: the date and time request (answered by WM_HVRCOMMINFO 6).
inline constexpr UINT kCommQueryDateTime = 6;

// The zone timer.
inline constexpr UINT kZoneTimerId = 500;
inline constexpr UINT kZoneDelayMs = 1000;

// The zone labels of SettingSvc's table, by index.
inline constexpr const WCHAR* kTimeZoneLabels[] = {
    u"(GMT-12:00)", u"(GMT-11:00)", u"(GMT-10:00)", u"(GMT-9:00)",  u"(GMT-8:00)",  u"(GMT-7:00)",  u"(GMT-6:00)",
    u"(GMT-5:00)",  u"(GMT-4:30)",  u"(GMT-4:00)",  u"(GMT-3:30)",  u"(GMT-3:00)",  u"(GMT-2:00)",  u"(GMT-1:00)",
    u"(GMT)",       u"(GMT+1:00)",  u"(GMT+2:00)",  u"(GMT+3:00)",  u"(GMT+4:00)",  u"(GMT+4:30)",  u"(GMT+5:00)",
    u"(GMT+5:30)",  u"(GMT+5:45)",  u"(GMT+6:00)",  u"(GMT+6:30)",  u"(GMT+7:00)",  u"(GMT+8:00)",  u"(GMT+9:00)",
    u"(GMT+9:30)",  u"(GMT+10:00)", u"(GMT+11:00)", u"(GMT+12:00)", u"(GMT+13:00)",
};
inline constexpr size_t kTimeZoneCount = sizeof(kTimeZoneLabels) / sizeof(kTimeZoneLabels[0]);
static_assert(kTimeZoneCount == 33);

// The two rows of the switches (setting 16): place of each control in the
// compact row (non-zero) and the wide row (zero).
struct RowPlace {
    UINT id;
    bool font;
    RECT compact; // x, y, width, height; all 0: not moved
    RECT wide;
    bool formatCompact; // left-aligned text in the compact row
    bool formatWide;    // ... in the wide row
};
inline constexpr LONG kCompactFontHeight = 20;
inline constexpr LONG kWideFontHeight = 24;
inline constexpr LONG kFontWeight = 400;
inline constexpr UINT kLeftFormat = 36;
inline constexpr RowPlace kRowPlaces[] = {
    {kHour24Id, false, {210, 139, 46, 46}, {271, 176, 55, 54}, false, false},
    {kLabel1642Id, true, {260, 139, 80, 46}, {326, 173, 182, 60}, false, false},
    {kSwitch1643Id, false, {330, 139, 46, 46}, {517, 176, 55, 54}, false, false},
    {kLabel1643Id, true, {380, 139, 110, 46}, {572, 173, 182, 60}, true, true},
    {kSwitch1644Id, false, {480, 139, 46, 46}, {773, 176, 55, 54}, false, false},
    {kLabel1644Id, true, {530, 139, 100, 46}, {828, 173, 182, 60}, false, true},
};
inline constexpr RECT kCompact1898 = {630, 139, 46, 46};
inline constexpr RECT kCompact1898Text = {680, 139, 120, 46};

// The code-built set: kind, rectangle (x, y, width, height), images.
enum class TimeCtrl { Image, Button, Picker };
struct TimeCtrlDef {
    UINT id;
    TimeCtrl kind;
    RECT rect;
    int images[2];
    UINT imageCount;
};
inline constexpr LONG kCtrlFontHeight = 30;
inline constexpr COLORREF kZoneTextColour = 0xE5E5E5;
inline constexpr TimeCtrlDef kCtrlDefs[] = {
    {1648, TimeCtrl::Image, {266, 365, 394, 56}, {1, 0}, 1},
    {1882, TimeCtrl::Image, {742, 365, 241, 56}, {2, 0}, 1},
    {kYearPrevId, TimeCtrl::Button, {271, 278, 80, 79}, {8, 7}, 2},
    {kYearNextId, TimeCtrl::Button, {271, 429, 80, 79}, {11, 10}, 2},
    {kYearId, TimeCtrl::Picker, {277, 372, 80, 47}, {0, 0}, 0},
    {kMonthPrevId, TimeCtrl::Button, {424, 278, 80, 79}, {8, 7}, 2},
    {kMonthNextId, TimeCtrl::Button, {424, 429, 80, 79}, {11, 10}, 2},
    {kMonthId, TimeCtrl::Picker, {448, 372, 64, 47}, {0, 0}, 0},
    {kDayPrevId, TimeCtrl::Button, {577, 278, 80, 79}, {8, 7}, 2},
    {kDayNextId, TimeCtrl::Button, {577, 429, 80, 79}, {11, 10}, 2},
    {kDayId, TimeCtrl::Picker, {602, 372, 64, 47}, {0, 0}, 0},
    {kHourPrevId, TimeCtrl::Button, {747, 278, 80, 79}, {8, 7}, 2},
    {kHourNextId, TimeCtrl::Button, {747, 429, 80, 79}, {11, 10}, 2},
    {kMinutePrevId, TimeCtrl::Button, {900, 278, 80, 79}, {8, 7}, 2},
    {kMinuteNextId, TimeCtrl::Button, {900, 429, 80, 79}, {11, 10}, 2},
    {kMinuteId, TimeCtrl::Picker, {926, 372, 64, 47}, {0, 0}, 0},
    {kHourId, TimeCtrl::Picker, {772, 372, 80, 47}, {0, 0}, 0},
};

// The switches of the code-built set.
struct SwitchDef {
    UINT id;
    RECT rect;      // x, y, width, height
    UINT key;
    RECT textRect;  // x, y, width, height
    int text;
    UINT readCode;  // GetSettingData code of its state; 0: none
};
inline constexpr UINT kNoRead = 0xFFFFFFFF;
inline constexpr SwitchDef kSwitchDefs[] = {
    {kHour24Id, {271, 176, 55, 54}, 15, {260, 139, 80, 46}, 24, kDataHour24},
    {kSwitch1643Id, {481, 176, 55, 54}, 14, {380, 139, 110, 46}, 25, kData1643},
    {kSwitch1644Id, {763, 176, 55, 54}, 13, {530, 139, 100, 46}, 26, kData1644},
    {kSwitch1898Id, {630, 139, 46, 46}, 74, {680, 139, 120, 46}, 74, kNoRead},
};
inline constexpr RECT kZonePrevRect = {293, 64, 136, 76};
inline constexpr RECT kZoneNextRect = {804, 64, 136, 76};
inline constexpr RECT kZoneRect = {429, 64, 375, 76};
inline constexpr int kZonePrevImages[] = {17, 16};
inline constexpr int kZoneNextImages[] = {14, 13};
inline constexpr int kZoneImage = 0;

} // namespace settings::time
