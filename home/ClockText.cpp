/*
 * Builds clock and date texts by printing into a narrow buffer and widening the result to UTF-16.
 * The functions keep no state between calls, and the text builders print day, hour and minute
 * without range checks. Only Weekday consults the calendar, through mktime and the local time
 * zone.
 */
#include "home/ClockText.h"

#include <cstdio>
#include <ctime>
#include <limits>

namespace home {

namespace {

constexpr int kTmYearBase = 1900;
constexpr int kFirstMonth = 1;
constexpr int kLastMonth = 12;
constexpr int kTextChars = 64;

constexpr const char* kMonthNames[kLastMonth] = {"Jan.", "Feb.", "Mar.", "Apr.", "May.", "Jun.",
                                                 "Jul.", "Aug.", "Sep.", "Oct.", "Nov.", "Dec."};

// Each byte becomes one UTF-16 unit, so this suits ASCII but not multi-byte text. The unsigned
// cast prevents sign extension, which would turn 0xE9 into 0xFFE9. Null gives an empty string.
std::u16string Widen(const char* text)
{
    std::u16string wide;
    for (; text && *text; ++text)
        wide += static_cast<char16_t>(static_cast<unsigned char>(*text));
    return wide;
}

} // namespace

std::u16string ClockText::Clock(int hour, int minute)
{
    char text[kTextChars];
    std::snprintf(text, sizeof(text), "%02d.%02d", hour, minute);
    return Widen(text);
}

int ClockText::Weekday(int year, int month, int day, int hour, int minute)
{
    // A year or month so far below range that the calendar's own offsets
    // would overflow names no day.
    if (year < std::numeric_limits<int>::min() + kTmYearBase || month == std::numeric_limits<int>::min())
        return kNoWeekday;
    std::tm local = {};
    local.tm_year = year - kTmYearBase;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = 0;
    // A negative value lets mktime work out whether daylight saving applies.
    local.tm_isdst = -1;
    // mktime normalises out-of-range fields before it sets tm_wday, so 31 February yields the
    // weekday of a day in early March, not kNoWeekday.
    if (std::mktime(&local) == static_cast<std::time_t>(-1))
        return kNoWeekday;
    return local.tm_wday;
}

std::u16string ClockText::NumericDate(int year, int month, int day)
{
    char text[kTextChars];
    std::snprintf(text, sizeof(text), "%02d-%02d-%04d", day, month, year);
    return Widen(text);
}

// Adds no separators; any spacing must come from the unit texts.
std::u16string ClockText::UnitDate(int year, int month, int day, const std::u16string& yearText,
                                   const std::u16string& monthText, const std::u16string& dayText)
{
    char number[kTextChars];
    std::u16string text;
    std::snprintf(number, sizeof(number), "%d", year);
    text += Widen(number) + yearText;
    std::snprintf(number, sizeof(number), "%d", month);
    text += Widen(number) + monthText;
    std::snprintf(number, sizeof(number), "%d", day);
    text += Widen(number) + dayText;
    return text;
}

const char* ClockText::DaySuffix(int day)
{
    switch (day) {
    case 1:
    case 21:
    case 31:
        return "st";
    case 2:
    case 22:
        return "nd";
    case 3:
    case 23:
        return "rd";
    // 11, 12 and 13 land here too, giving "11th" rather than "11st".
    default:
        return "th";
    }
}

std::u16string ClockText::EnglishDate(int year, int month, int day)
{
    char text[kTextChars];
    std::snprintf(text, sizeof(text), "%d%s ", day, DaySuffix(day));
    std::u16string date = Widen(text);
    if (month >= kFirstMonth && month <= kLastMonth)
        date += Widen(kMonthNames[month - kFirstMonth]);
    std::snprintf(text, sizeof(text), " %d", year);
    return date + Widen(text);
}

} // namespace home
