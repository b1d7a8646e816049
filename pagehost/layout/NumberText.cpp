/*
 * Parses whole texts as 32-bit numbers and splits comma-separated lists. The number functions
 * share ParseDigits, which gathers digits in 64 bits and stops at a limit chosen by the caller;
 * sign and hex prefix are taken off before it runs. Each public parser works on a local magnitude
 * and writes its result only on success, so a caller's default survives a bad text. List items are
 * views into the given text, which must outlive them.
 */
#include "pagehost/layout/NumberText.h"

#include <cstdint>

namespace hvr::host {

namespace {

constexpr std::uint64_t kMaxUnsigned32 = 0xFFFFFFFFull;
constexpr std::uint64_t kMaxSigned32 = 0x7FFFFFFFull;
// One more than the positive limit, as a 32-bit signed value reaches from -2147483648 to
// 2147483647.
constexpr std::uint64_t kMinSigned32Magnitude = 0x80000000ull;
constexpr int kDecimalBase = 10;
constexpr int kHexBase = 16;
constexpr std::size_t kHexPrefixLength = 2;

int DigitValue(char32_t c, int base)
{
    int digit = -1;
    if (c >= '0' && c <= '9')
        digit = static_cast<int>(c - '0');
    else if (c >= 'a' && c <= 'f')
        digit = static_cast<int>(c - 'a') + kDecimalBase;
    else if (c >= 'A' && c <= 'F')
        digit = static_cast<int>(c - 'A') + kDecimalBase;
    // Letters get values from 10 up, so base 10 turns them away here: 'a' is 10, which is not
    // below 10, and gives -1.
    return digit < base ? digit : -1;
}

// Digits of one base, at least one, up to limit.
template <typename Char>
bool ParseDigits(std::basic_string_view<Char> text, int base, std::uint64_t limit, std::uint64_t& value)
{
    // Also catches a lone "-", which ParseSigned has cut down to nothing.
    if (text.empty())
        return false;
    value = 0;
    for (Char c : text) {
        const int digit = DigitValue(static_cast<char32_t>(c), base);
        if (digit < 0)
            return false;
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
        // Checked after each digit. The value before a step is at most 0xFFFFFFFF, so multiplying
        // by 16 and adding 15 stays far within 64 bits, however long the text is.
        if (value > limit)
            return false;
    }
    return true;
}

bool HasHexPrefix(std::string_view text)
{
    // Asks for at least one character after the prefix. A bare "0x" is therefore read as decimal
    // and fails at the 'x'.
    return text.size() > kHexPrefixLength && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
}

bool ParseMagnitude(std::string_view text, std::uint64_t limit, std::uint64_t& value)
{
    if (HasHexPrefix(text))
        return ParseDigits(text.substr(kHexPrefixLength), kHexBase, limit, value);
    return ParseDigits(text, kDecimalBase, limit, value);
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace

bool ParseUnsigned(std::string_view text, UINT& value)
{
    std::uint64_t magnitude = 0;
    if (!ParseMagnitude(text, kMaxUnsigned32, magnitude))
        return false;
    value = static_cast<UINT>(magnitude);
    return true;
}

bool ParseSigned(std::string_view text, LONG& value)
{
    const bool negative = !text.empty() && text.front() == '-';
    if (negative)
        text.remove_prefix(1);
    std::uint64_t magnitude = 0;
    // The sign picks the limit: "-0x80000000" is accepted, "0x80000000" is not. A second '-' fails
    // as a non-digit.
    if (!ParseMagnitude(text, negative ? kMinSigned32Magnitude : kMaxSigned32, magnitude))
        return false;
    // Negated in 64 bits, since the magnitude 2147483648 has no positive 32-bit signed form.
    const std::int64_t signedValue = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    value = static_cast<LONG>(signedValue);
    return true;
}

bool ParseValue32(std::string_view text, DWORD& value)
{
    if (!text.empty() && text.front() == '-') {
        LONG signedValue = 0;
        if (!ParseSigned(text, signedValue))
            return false;
        // "-1" becomes 0xFFFFFFFF, the same value that "4294967295" gives.
        value = static_cast<DWORD>(signedValue);
        return true;
    }
    UINT unsignedValue = 0;
    if (!ParseUnsigned(text, unsignedValue))
        return false;
    value = unsignedValue;
    return true;
}

bool ParseDecimal(std::string_view text, int& value)
{
    std::uint64_t magnitude = 0;
    // Goes straight to the digits, without the prefix test, so "0x10" is refused.
    if (!ParseDigits(text, kDecimalBase, kMaxSigned32, magnitude))
        return false;
    value = static_cast<int>(magnitude);
    return true;
}

bool ParseDecimal(std::u16string_view text, int& value)
{
    std::uint64_t magnitude = 0;
    if (!ParseDigits(text, kDecimalBase, kMaxSigned32, magnitude))
        return false;
    value = static_cast<int>(magnitude);
    return true;
}

std::vector<std::string_view> SplitList(std::string_view text)
{
    // The first pass has nowhere to store and only counts, which sizes the vector exactly for the
    // second.
    std::vector<std::string_view> items(SplitList(text, {}));
    SplitList(text, items);
    return items;
}

std::size_t SplitList(std::string_view text, std::span<std::string_view> items)
{
    text = TrimBlanks(text);
    if (text.empty())
        return 0;
    std::size_t count = 0;
    for (;;) {
        const std::size_t comma = text.find(',');
        // Counting goes on when the places run out: "1, 2,,3" with two places stores "1" and "2"
        // and returns 4. Without a comma, substr takes the rest of the text.
        if (count < items.size())
            items[count] = TrimBlanks(text.substr(0, comma));
        ++count;
        if (comma == std::string_view::npos)
            return count;
        // A trailing comma leaves an empty text, which the next round counts as an item: "1," has
        // two.
        text.remove_prefix(comma + 1);
    }
}

} // namespace hvr::host
