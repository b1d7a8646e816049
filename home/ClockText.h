#pragma once
// The launcher's clock and date texts.

#include "platform/Types.h"

#include <string>

namespace home {

class ClockText {
public:
    static constexpr int kNoWeekday = -1;

    // "%02d.%02d".
    static std::u16string Clock(int hour, int minute);
    // Sunday 0 to Saturday 6 of the local calendar time; kNoWeekday when the
    // date cannot be converted.
    static int Weekday(int year, int month, int day, int hour, int minute);
    // "%02d-%02d-%04d" of day, month, year: the form the unit shows.
    static std::u16string NumericDate(int year, int month, int day);
    // Year, month and day each followed by its unit text.
    static std::u16string UnitDate(int year, int month, int day, const std::u16string& yearText,
                                   const std::u16string& monthText, const std::u16string& dayText);
    // "2nd Mar. 2014"; a month outside 1 to 12 has no name and is left out.
    static std::u16string EnglishDate(int year, int month, int day);
    // "st", "nd", "rd" or "th" for a day of the month.
    static const char* DaySuffix(int day);
};

} // namespace home
