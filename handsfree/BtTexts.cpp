/*
 * Turns raw service values into displayable text or a checked entry number; each function works on
 * its arguments alone and answers unusable input with an empty text or -1.
 */
#include "handsfree/BtTexts.h"

#include "platform/Debug.h"

#include <climits>

namespace handsfree {

std::u16string BoundedText(const WCHAR* text, size_t maxUnits)
{
    std::u16string copy;
    if (!text)
        return copy;
    size_t length = 0;
    // The bound is tested before the unit is read, so text[maxUnits] is never touched.
    while (length < maxUnits && text[length] != 0)
        ++length;
    if (length == maxUnits)
        NKDbgPrintfW(u"HandsfreeDeck: a service text ran to %u units; cut there\n", static_cast<UINT>(maxUnits));
    copy.assign(text, length);
    return copy;
}

int EntryNumber(int base, long long offset)
{
    // Widened before adding, so a sum just above INT_MAX is seen instead of wrapping.
    const long long entry = static_cast<long long>(base) + offset;
    if (entry < 0 || entry > INT_MAX)
        return -1;
    return static_cast<int>(entry);
}

std::u16string CallTimeText(long seconds)
{
    if (seconds == 0)
        return std::u16string();
    if (seconds < 0) {
        NKDbgPrintfW(u"HandsfreeDeck: negative call time %ld shown as none\n", seconds);
        return std::u16string();
    }
    // Minutes are not folded into hours: 3725 seconds give 62 and 5, so "62:05".
    const long minutes = seconds / 60;
    const long rest = seconds % 60;
    std::u16string text;
    // Appended in place: "literal" + temporary trips GCC 12's -Wrestrict.
    std::string digits = minutes < 10 ? "0" : "";
    digits += std::to_string(minutes);
    digits += rest < 10 ? ":0" : ":";
    digits += std::to_string(rest);
    text.assign(digits.begin(), digits.end());
    return text;
}

} // namespace handsfree
