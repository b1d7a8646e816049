/*
 * Implements the wide string calls of the C run-time on 16-bit characters, with comparison,
 * copying, searching, ASCII case mapping and number parsing. Null inputs are handled at the start
 * of the calls, in many of them by OrEmpty, which turns a null into an empty string. The number
 * parsers copy the leading ASCII part to narrow text, let the C library read it and map the end
 * position back by offset. Integer results are then limited to 32 bits, whatever the size of long.
 */
#include "platform/WideText.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

constexpr WCHAR kEmpty[] = u"";
constexpr WCHAR kCaseDistance = u'a' - u'A';
constexpr unsigned kAsciiLimit = 0x80;
// The unit's long is 32 bits: the to-number calls keep their results in that range.
constexpr long long kLongMax = INT32_MAX;
constexpr long long kLongMin = INT32_MIN;
constexpr unsigned long long kUnsignedLongMax = UINT32_MAX;

LPCWSTR OrEmpty(LPCWSTR s) { return s ? s : kEmpty; }

int Sign(int difference) { return difference < 0 ? -1 : difference > 0 ? 1 : 0; }

bool IsInSet(WCHAR c, LPCWSTR set)
{
    for (; *set; ++set)
        if (*set == c)
            return true;
    return false;
}

// The leading ASCII part of s as narrow text, one byte per character, so that
// an offset into it is the same offset into s.
std::string AsciiPrefix(LPCWSTR s)
{
    std::string narrow;
    // The first character outside ASCII ends the copy and therefore also ends the number.
    for (; *s && *s < kAsciiLimit; ++s)
        narrow.push_back(static_cast<char>(*s));
    return narrow;
}

// narrowEnd must point into narrow, which has to be unchanged since the parse; the distance
// between them is the offset in s.
void SetEnd(LPCWSTR s, const std::string& narrow, const char* narrowEnd, LPWSTR* end)
{
    if (!end)
        return;
    *end = const_cast<LPWSTR>(s) + (narrowEnd - narrow.c_str());
}

// Skips the leading white space that strtoull also skips, so the character examined is the sign,
// if there is one.
bool StartsNegative(const std::string& narrow)
{
    size_t i = 0;
    while (i < narrow.size() && iswspace(static_cast<WCHAR>(narrow[i])))
        ++i;
    return i < narrow.size() && narrow[i] == '-';
}

} // namespace

size_t wcslen(LPCWSTR s) { return std::char_traits<char16_t>::length(OrEmpty(s)); }

size_t wcsnlen(LPCWSTR s, size_t max)
{
    if (!s)
        return 0;
    size_t n = 0;
    while (n < max && s[n])
        ++n;
    return n;
}

int wcscmp(LPCWSTR a, LPCWSTR b)
{
    a = OrEmpty(a);
    b = OrEmpty(b);
    // If b ends first, its terminator differs from *a and stops the loop, so neither string is
    // read past its end.
    for (; *a && *a == *b; ++a, ++b) {
    }
    // The order is by UTF-16 unit, not by code point: a surrogate pair sorts below U+E000 to
    // U+FFFF.
    return Sign(static_cast<int>(*a) - static_cast<int>(*b));
}

int wcsncmp(LPCWSTR a, LPCWSTR b, size_t n)
{
    a = OrEmpty(a);
    b = OrEmpty(b);
    for (size_t i = 0; i < n; ++i) {
        if (a[i] != b[i])
            return Sign(static_cast<int>(a[i]) - static_cast<int>(b[i]));
        if (!a[i])
            return 0;
    }
    return 0;
}

int _wcsicmp(LPCWSTR a, LPCWSTR b) { return _wcsnicmp(a, b, SIZE_MAX); }

int _wcsnicmp(LPCWSTR a, LPCWSTR b, size_t n)
{
    a = OrEmpty(a);
    b = OrEmpty(b);
    for (size_t i = 0; i < n; ++i) {
        // Folding to lower case affects the order as well as equality: '_' (0x5F) sorts before the
        // letters, which compare as 0x61 and up.
        const WCHAR ca = towlower(a[i]);
        const WCHAR cb = towlower(b[i]);
        if (ca != cb)
            return Sign(static_cast<int>(ca) - static_cast<int>(cb));
        if (!ca)
            return 0;
    }
    return 0;
}

LPWSTR wcscpy(LPWSTR dst, LPCWSTR src)
{
    if (!dst)
        return dst;
    // There is no bound here: dst must have room for src and its terminator. A null src writes
    // just the terminator.
    src = OrEmpty(src);
    size_t i = 0;
    for (; src[i]; ++i)
        dst[i] = src[i];
    dst[i] = 0;
    return dst;
}

LPWSTR wcsncpy(LPWSTR dst, LPCWSTR src, size_t n)
{
    if (!dst)
        return dst;
    src = OrEmpty(src);
    size_t i = 0;
    for (; i < n && src[i]; ++i)
        dst[i] = src[i];
    for (; i < n; ++i)
        dst[i] = 0; // like the run-time: padded with zeros, not terminated when src fills n
    return dst;
}

LPWSTR wcscat(LPWSTR dst, LPCWSTR src)
{
    if (!dst)
        return dst;
    wcscpy(dst + wcslen(dst), src);
    return dst;
}

LPWSTR wcsncat(LPWSTR dst, LPCWSTR src, size_t n)
{
    if (!dst)
        return dst;
    LPWSTR end = dst + wcslen(dst);
    const size_t length = wcsnlen(src, n);
    for (size_t i = 0; i < length; ++i)
        end[i] = src[i];
    // Unlike wcsncpy, this terminates the result even when n cuts src, so dst needs one unit more
    // than the characters it ends up holding.
    end[length] = 0;
    return dst;
}

int wcscpy_s(LPWSTR dst, size_t count, LPCWSTR src) { return wcsncpy_s(dst, count, src, SIZE_MAX); }

int wcsncpy_s(LPWSTR dst, size_t count, LPCWSTR src, size_t n)
{
    if (!dst || count == 0)
        return EINVAL;
    const size_t length = wcsnlen(src, n);
    // Text that does not fit is refused, not cut: with count 4, "abc" fits with its terminator,
    // while "abcd" empties dst and gives ERANGE.
    if (length >= count) {
        dst[0] = 0;
        return ERANGE;
    }
    for (size_t i = 0; i < length; ++i)
        dst[i] = src[i];
    dst[length] = 0;
    return 0;
}

int wcscat_s(LPWSTR dst, size_t count, LPCWSTR src)
{
    if (!dst || count == 0)
        return EINVAL;
    const size_t used = wcsnlen(dst, count);
    if (used == count) { // the destination is not terminated inside its count
        dst[0] = 0;
        return EINVAL;
    }
    const size_t length = wcslen(src);
    // used is below count here, so the subtraction is at least 1. With count 6 and "abc" in place,
    // "de" fits; "def" fails and also clears the text that was there.
    if (length >= count - used) {
        dst[0] = 0;
        return ERANGE;
    }
    for (size_t i = 0; i < length; ++i)
        dst[used + i] = src[i];
    dst[used + length] = 0;
    return 0;
}

const WCHAR* wcschr(LPCWSTR s, WCHAR c)
{
    if (!s)
        return nullptr;
    for (;; ++s) {
        // Compared before the end test, so a search for 0 finds the terminator.
        if (*s == c)
            return s;
        if (!*s)
            return nullptr;
    }
}

// The cast selects the const overload; without it the call would pick this function again and
// never end.
WCHAR* wcschr(LPWSTR s, WCHAR c) { return const_cast<WCHAR*>(wcschr(static_cast<LPCWSTR>(s), c)); }

const WCHAR* wcsrchr(LPCWSTR s, WCHAR c)
{
    if (!s)
        return nullptr;
    const WCHAR* found = nullptr;
    for (;; ++s) {
        if (*s == c)
            found = s;
        if (!*s)
            return found;
    }
}

WCHAR* wcsrchr(LPWSTR s, WCHAR c) { return const_cast<WCHAR*>(wcsrchr(static_cast<LPCWSTR>(s), c)); }

const WCHAR* wcsstr(LPCWSTR s, LPCWSTR find)
{
    if (!s)
        return nullptr;
    find = OrEmpty(find);
    const size_t length = wcslen(find);
    // wcsncmp stops at the terminator of s, so a find text longer than the rest of s is not read
    // against memory behind it.
    for (; *s; ++s)
        if (wcsncmp(s, find, length) == 0)
            return s;
    // An empty find text matches at the start; when s is empty too, the loop does not run and this
    // line gives that match.
    return length == 0 ? s : nullptr;
}

WCHAR* wcsstr(LPWSTR s, LPCWSTR find) { return const_cast<WCHAR*>(wcsstr(static_cast<LPCWSTR>(s), find)); }

const WCHAR* wcspbrk(LPCWSTR s, LPCWSTR set)
{
    if (!s || !set)
        return nullptr;
    for (; *s; ++s)
        if (IsInSet(*s, set))
            return s;
    return nullptr;
}

size_t wcsspn(LPCWSTR s, LPCWSTR set)
{
    s = OrEmpty(s);
    set = OrEmpty(set);
    size_t n = 0;
    while (s[n] && IsInSet(s[n], set))
        ++n;
    return n;
}

size_t wcscspn(LPCWSTR s, LPCWSTR set)
{
    s = OrEmpty(s);
    set = OrEmpty(set);
    size_t n = 0;
    // IsInSet does not match the terminator, so the test for s[n] is what ends the loop. A null or
    // empty set gives the full length.
    while (s[n] && !IsInSet(s[n], set))
        ++n;
    return n;
}

LPWSTR _wcsupr(LPWSTR s)
{
    if (!s)
        return s;
    for (LPWSTR p = s; *p; ++p)
        *p = towupper(*p);
    return s;
}

LPWSTR _wcslwr(LPWSTR s)
{
    if (!s)
        return s;
    for (LPWSTR p = s; *p; ++p)
        *p = towlower(*p);
    return s;
}

// Maps only the 26 ASCII letters and ignores the locale; characters such as 'é' pass unchanged.
WCHAR towupper(WCHAR c) { return c >= u'a' && c <= u'z' ? static_cast<WCHAR>(c - kCaseDistance) : c; }

WCHAR towlower(WCHAR c) { return c >= u'A' && c <= u'Z' ? static_cast<WCHAR>(c + kCaseDistance) : c; }

int iswspace(WCHAR c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

int iswdigit(WCHAR c) { return c >= u'0' && c <= u'9'; }

long wcstol(LPCWSTR s, LPWSTR* end, int base)
{
    // Set before the null test so that *end is defined on that path as well.
    if (end)
        *end = const_cast<LPWSTR>(s);
    if (!s)
        return 0;
    const std::string narrow = AsciiPrefix(s);
    char* narrowEnd = nullptr;
    errno = 0;
    const long long value = std::strtoll(narrow.c_str(), &narrowEnd, base);
    SetEnd(s, narrow, narrowEnd, end);
    // A value beyond 64 bits comes back from strtoll as its own limit and lands here too.
    // "3000000000" gives 2147483647 with ERANGE.
    if (value > kLongMax || value < kLongMin) {
        errno = ERANGE;
        return static_cast<long>(value > kLongMax ? kLongMax : kLongMin);
    }
    return static_cast<long>(value);
}

unsigned long wcstoul(LPCWSTR s, LPWSTR* end, int base)
{
    if (end)
        *end = const_cast<LPWSTR>(s);
    if (!s)
        return 0;
    const std::string narrow = AsciiPrefix(s);
    char* narrowEnd = nullptr;
    errno = 0;
    const unsigned long long value = std::strtoull(narrow.c_str(), &narrowEnd, base);
    SetEnd(s, narrow, narrowEnd, end);
    const bool negative = StartsNegative(narrow);
    // strtoull hands back a negated magnitude for "-n"; undo that to range-check the magnitude.
    const unsigned long long magnitude = negative ? 0ULL - value : value;
    // The errno test is needed besides the magnitude: on overflow strtoull returns its maximum,
    // which for negative input would turn into a harmless-looking magnitude of 1. This is why
    // errno is cleared before the call.
    if (errno == ERANGE || magnitude > kUnsignedLongMax) {
        errno = ERANGE;
        return static_cast<unsigned long>(kUnsignedLongMax);
    }
    const auto result = static_cast<std::uint32_t>(magnitude);
    // Negated in 32 bits so the wrap is the same where long has 64: "-5" has magnitude 5 and gives
    // 4294967291.
    return negative ? static_cast<std::uint32_t>(0U - result) : result;
}

double wcstod(LPCWSTR s, LPWSTR* end)
{
    if (end)
        *end = const_cast<LPWSTR>(s);
    if (!s)
        return 0.0;
    const std::string narrow = AsciiPrefix(s);
    char* narrowEnd = nullptr;
    const double value = std::strtod(narrow.c_str(), &narrowEnd);
    SetEnd(s, narrow, narrowEnd, end);
    return value;
}

// Inherits the limits of wcstol: out-of-range text gives the nearest 32-bit limit, and text
// without a number gives 0.
int _wtoi(LPCWSTR s) { return static_cast<int>(wcstol(s, nullptr, 10)); }

long _wtol(LPCWSTR s) { return wcstol(s, nullptr, 10); }

double _wtof(LPCWSTR s) { return wcstod(s, nullptr); }
