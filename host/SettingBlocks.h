#pragma once
// Records that pages hand to SettingSvc with SendSettingCmd.

#include "platform/Types.h"

#include <cstddef>

// Command 4 (wParam 0, lParam the record): the date and time for the unit.
inline constexpr UINT kSettingCmdDateTime = 4;
// Command 5 (wParam 0, lParam two int32 {column, row}): the key-light cell.
inline constexpr UINT kSettingCmdLightCell = 5;
// Command 6 (wParam and lParam the zone label index): the time zone.
inline constexpr UINT kSettingCmdTimeZone = 6;

struct stDateTimeCmd {
    INT nYear;    // year - 2000
    INT nMonth;   // 1-12
    INT nDay;     // 1-31
    INT nHour;    // 0-23
    INT nMinute;  // 0-59
    INT nUnused;  // -1
};
static_assert(sizeof(stDateTimeCmd) == 24);
static_assert(offsetof(stDateTimeCmd, nYear) == 0);
static_assert(offsetof(stDateTimeCmd, nMinute) == 16);
static_assert(offsetof(stDateTimeCmd, nUnused) == 20);
