/*
 * Checks the wide-text functions on 16-bit WCHAR text: comparing, copying, searching, case mapping
 * and number parsing. Most tests either walk a table of cases through one function or make direct
 * calls whose expected offsets are counted from the start of the text. Buffers that are written to
 * are filled with a sentinel first, so a write beyond the permitted range shows up. The tests
 * share no changing state apart from errno, which the integer tests clear before each call they
 * check.
 */
#include "platform/Unicode.h"
#include "platform/WideText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <iterator>
#include <string>

namespace {

// Marks units that a call must leave alone. It is not zero, so it can't be mistaken for a
// terminator or for padding.
constexpr WCHAR kSentinel = 0x7777;
// Typed nulls: a bare nullptr would also match the C library's wchar_t forms.
constexpr LPCWSTR kNoText = nullptr;
constexpr LPWSTR kNoBuffer = nullptr;
constexpr LPWSTR* kNoEnd = nullptr;

// Makes a readable trace label for the table tests. Null gets a text of its own and never reaches
// the conversion.
std::string Utf8(LPCWSTR s) { return s ? hvr::ToUtf8Lossy(s) : std::string("(null pointer)"); }

TEST(WideText, NullPointersAreEmptyTextAndNeverRead)
{
    WCHAR buffer[8] = u"keep";
    // Starts out non-null so that the later check on end proves wcstol stored a null there, and
    // did not merely leave the variable as it was.
    LPWSTR end = buffer;
    EXPECT_EQ(wcslen(kNoText), 0U);
    EXPECT_EQ(wcsnlen(kNoText, 5), 0U);
    EXPECT_EQ(wcscmp(kNoText, u""), 0);
    EXPECT_LT(wcscmp(kNoText, u"a"), 0);
    EXPECT_GT(wcsncmp(u"a", kNoText, 3), 0);
    EXPECT_EQ(_wcsicmp(kNoText, kNoText), 0);
    EXPECT_EQ(_wcsnicmp(kNoText, u"", 4), 0);
    EXPECT_EQ(wcscat(buffer, kNoText), buffer);
    EXPECT_EQ(std::u16string(buffer), u"keep");
    EXPECT_EQ(wcsncat(buffer, kNoText, 3), buffer);
    EXPECT_EQ(std::u16string(buffer), u"keep");
    // Copying from null empties the target, whereas the two appends above left "keep" in place,
    // because adding empty text changes nothing.
    EXPECT_EQ(wcscpy(buffer, kNoText), buffer);
    EXPECT_EQ(std::u16string(buffer), u"");
    EXPECT_EQ(wcscpy(kNoBuffer, u"x"), kNoBuffer);
    EXPECT_EQ(wcsncpy(kNoBuffer, u"x", 1), kNoBuffer);
    EXPECT_EQ(wcscat(kNoBuffer, u"x"), kNoBuffer);
    EXPECT_EQ(wcschr(kNoText, u'a'), kNoText);
    EXPECT_EQ(wcsrchr(kNoText, u'a'), kNoText);
    EXPECT_EQ(wcsstr(kNoText, u"a"), kNoText);
    LPCWSTR text = u"abc";
    // Null acts as an empty search text, which is found at the start. As a set of characters it
    // matches nothing, so wcspbrk finds no position and wcscspn runs over all 3 units.
    EXPECT_EQ(wcsstr(text, kNoText), text);
    EXPECT_EQ(wcspbrk(text, kNoText), kNoText);
    EXPECT_EQ(wcspbrk(kNoText, u"a"), kNoText);
    EXPECT_EQ(wcsspn(kNoText, u"a"), 0U);
    EXPECT_EQ(wcscspn(text, kNoText), 3U);
    EXPECT_EQ(_wcsupr(kNoBuffer), kNoBuffer);
    EXPECT_EQ(_wcslwr(kNoBuffer), kNoBuffer);
    EXPECT_EQ(wcstol(kNoText, &end, 10), 0);
    EXPECT_EQ(end, kNoBuffer);
    EXPECT_EQ(wcstoul(kNoText, kNoEnd, 10), 0U);
    EXPECT_EQ(wcstod(kNoText, kNoEnd), 0.0);
    EXPECT_EQ(_wtoi(kNoText), 0);
    EXPECT_EQ(_wtol(kNoText), 0);
    EXPECT_EQ(_wtof(kNoText), 0.0);
}

// Reduces a comparison result to -1, 0 or 1, since callers may rely only on its sign and not on
// its size.
int Sign(int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

TEST(WideText, CompareSignsCaseSensitiveAndAsciiFolded)
{
    // exact is the sign expected when case counts, folded the sign when ASCII letters are folded.
    // The direction of folding matters for "_" (0x5F) against "A" (0x41): exact gives 1, but "A"
    // folds to "a" (0x61), which gives -1.
    struct Case {
        LPCWSTR a;
        LPCWSTR b;
        int exact;
        int folded;
    } cases[] = {
        {u"abc", u"abc", 0, 0},
        {u"abc", u"abd", -1, -1},
        {u"abd", u"abc", 1, 1},
        {u"ab", u"abc", -1, -1},
        {u"abc", u"ab", 1, 1},
        {u"ABC", u"abc", -1, 0},
        {u"Hello", u"hELLO", -1, 0},
        {u"[", u"{", -1, -1},          // 32 apart, but not letters
        {u"[", u"a", -1, -1},          // folding goes to lower case
        {u"_", u"A", 1, -1},
        {u"\u00C4", u"\u00E4", -1, -1}, // only ASCII letters fold
        {u"\uFFFF", u"a", 1, 1},       // code units compare unsigned
        {u"", u"", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.a) + " vs " + Utf8(c.b));
        EXPECT_EQ(Sign(wcscmp(c.a, c.b)), c.exact);
        // A count of 100 is longer than each text in the table, so the counted forms have to stop
        // at the terminator and agree with the uncounted ones.
        EXPECT_EQ(Sign(wcsncmp(c.a, c.b, 100)), c.exact);
        EXPECT_EQ(Sign(_wcsicmp(c.a, c.b)), c.folded);
        EXPECT_EQ(Sign(_wcsnicmp(c.a, c.b, 100)), c.folded);
    }
    // The texts differ only at index 3: a count of 3 stops before it and 4 includes it. A count of
    // 0 compares nothing and so answers equal.
    EXPECT_EQ(wcsncmp(u"abcX", u"abcY", 3), 0);
    EXPECT_LT(wcsncmp(u"abcX", u"abcY", 4), 0);
    EXPECT_EQ(_wcsnicmp(u"ABCx", u"abcy", 3), 0);
    EXPECT_EQ(wcsncmp(u"x", u"y", 0), 0);
}

TEST(WideText, CopyAndAppendFollowTheRunTime)
{
    WCHAR buffer[8];
    std::fill(std::begin(buffer), std::end(buffer), kSentinel);
    EXPECT_EQ(wcsncpy(buffer, u"ab", 5), buffer);
    // The length is given explicitly on both sides, because a string built from a bare pointer
    // would end at the first zero and hide the padding.
    EXPECT_EQ(std::u16string(buffer, 5), std::u16string(u"ab\0\0\0", 5)) << "padded with zeros up to n";
    EXPECT_EQ(buffer[5], kSentinel);

    std::fill(std::begin(buffer), std::end(buffer), kSentinel);
    wcsncpy(buffer, u"abcdef", 3);
    EXPECT_EQ(buffer[2], u'c');
    EXPECT_EQ(buffer[3], kSentinel) << "not terminated when the source fills n";

    // The wcsncpy above left no terminator, and wcscat needs one to find where to append, so the
    // buffer is started afresh with wcscpy.
    wcscpy(buffer, u"ab");
    wcscat(buffer, u"cd");
    EXPECT_EQ(std::u16string(buffer), u"abcd");
    // The count limits the units taken from the source, not the size of the buffer, and a
    // terminator is added after them. The last append makes 7 units plus the terminator, which
    // fills all 8.
    wcsncat(buffer, u"efgh", 2);
    EXPECT_EQ(std::u16string(buffer), u"abcdef");
    wcsncat(buffer, u"g", 5);
    EXPECT_EQ(std::u16string(buffer), u"abcdefg");
}

TEST(WideText, SafeFormsRefuseWhatDoesNotFitAndEmptyTheTarget)
{
    enum Op { Copy, CopyN, Cat };
    // count is the capacity handed to the call, terminator included, and n is used by CopyN alone.
    // "cat one short" needs 2 + 2 + 1 = 5 units but is given 4, so it yields ERANGE and an empty
    // target.
    struct Case {
        const char* label;
        Op op;
        LPCWSTR start;
        size_t count;
        LPCWSTR src;
        size_t n;
        int result;
        LPCWSTR text;
    } cases[] = {
        {"copy fits", Copy, u"", 4, u"abc", 0, 0, u"abc"},
        {"copy one short", Copy, u"x", 3, u"abc", 0, ERANGE, u""},
        {"copy null source", Copy, u"x", 3, nullptr, 0, 0, u""},
        {"copy n cuts source", CopyN, u"", 4, u"abcdef", 3, 0, u"abc"},
        {"copy n too long", CopyN, u"x", 3, u"abcdef", 3, ERANGE, u""},
        {"copy n shorter source", CopyN, u"", 4, u"ab", 3, 0, u"ab"},
        {"cat fits", Cat, u"ab", 5, u"cd", 0, 0, u"abcd"},
        {"cat one short", Cat, u"ab", 4, u"cd", 0, ERANGE, u""},
        {"cat null source", Cat, u"ab", 3, nullptr, 0, 0, u"ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        WCHAR buffer[8];
        std::fill(std::begin(buffer), std::end(buffer), kSentinel);
        wcscpy(buffer, c.start);
        // The wcscpy above writes the start text whatever count is, so those units can't be
        // expected to hold the sentinel.
        const size_t startEnd = wcslen(c.start) + 1;
        int result = -1;
        switch (c.op) {
        case Copy: result = wcscpy_s(buffer, c.count, c.src); break;
        case CopyN: result = wcsncpy_s(buffer, c.count, c.src, c.n); break;
        case Cat: result = wcscat_s(buffer, c.count, c.src); break;
        }
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(std::u16string(buffer), c.text);
        // Units below count may be changed by the call, so only those past both count and the
        // start text are checked. For "copy one short" that is max(3, 2), so checking begins at
        // index 3.
        for (size_t i = std::max(c.count, startEnd); i < 8; ++i)
            EXPECT_EQ(buffer[i], kSentinel) << "written past count at " << i;
    }

    // There is no terminator within the 3 units, so there is no place to append at. The call must
    // report EINVAL and empty the target.
    WCHAR unterminated[3] = {u'a', u'b', u'c'};
    EXPECT_EQ(wcscat_s(unterminated, 3, u"d"), EINVAL);
    EXPECT_EQ(unterminated[0], 0);
    WCHAR small[2] = {kSentinel, kSentinel};
    // With a capacity of 0 there isn't even room for a terminator, so this failure must leave the
    // target untouched instead of emptying it.
    EXPECT_NE(wcscpy_s(small, 0, u"a"), 0);
    EXPECT_EQ(small[0], kSentinel);
    EXPECT_NE(wcscpy_s(nullptr, 4, u"a"), 0);
    EXPECT_NE(wcsncpy_s(nullptr, 4, u"a", 1), 0);
    EXPECT_NE(wcscat_s(nullptr, 4, u"a"), 0);
}

TEST(WideText, SearchFindsPositionsOrNothing)
{
    WCHAR text[] = u"a/b/c.txt";
    // The const view selects the forms that return LPCWSTR, and the writable array is used further
    // down. The slashes are at 1 and 3, "c" at 4, the dot at 5 and the terminator at 9.
    LPCWSTR ctext = text;
    EXPECT_EQ(wcschr(ctext, u'/'), ctext + 1);
    EXPECT_EQ(wcsrchr(ctext, u'/'), ctext + 3);
    EXPECT_EQ(wcschr(ctext, u'\0'), ctext + 9) << "the terminator can be found";
    EXPECT_EQ(wcsrchr(ctext, u'\0'), ctext + 9);
    EXPECT_EQ(wcschr(ctext, u'z'), nullptr);
    EXPECT_EQ(wcsrchr(ctext, u'z'), nullptr);
    EXPECT_EQ(wcsstr(ctext, u"c.t"), ctext + 4);
    EXPECT_EQ(wcsstr(ctext, u"txt"), ctext + 6);
    EXPECT_EQ(wcsstr(ctext, u"txtx"), nullptr);
    EXPECT_EQ(wcsstr(ctext, u""), ctext);
    EXPECT_NE(wcsstr(u"", u""), nullptr);
    EXPECT_EQ(wcsstr(u"", u"a"), nullptr);
    // The attempt at index 0 fails on its third unit. The search has to resume at index 1, not
    // after the units already matched, or it would miss the match.
    LPCWSTR overlap = u"aaab";
    EXPECT_EQ(wcsstr(overlap, u"aab"), overlap + 1);
    // The earliest position in the text wins, not the order of the set: "c" at 4 comes before the
    // dot at 5.
    EXPECT_EQ(wcspbrk(ctext, u".c"), ctext + 4);
    EXPECT_EQ(wcspbrk(ctext, u"qz"), nullptr);
    EXPECT_EQ(wcsspn(u"aabbc", u"ab"), 4U);
    EXPECT_EQ(wcsspn(u"aabbc", u""), 0U);
    EXPECT_EQ(wcscspn(u"aabbc", u"c"), 4U);
    EXPECT_EQ(wcscspn(u"aabbc", u"x"), 5U);

    WCHAR* found = wcschr(text, u'c');
    ASSERT_NE(found, nullptr);
    *found = u'C';
    EXPECT_EQ(std::u16string(text), u"a/b/C.txt");
    EXPECT_EQ(wcsrchr(text, u't'), text + 8);
    EXPECT_EQ(wcsstr(text, u"C."), text + 4);
}

TEST(WideText, CaseRulesAreAsciiOnly)
{
    WCHAR text[] = u"aZ09_\u00E4\u00C4\u0436";
    EXPECT_EQ(_wcsupr(text), text);
    EXPECT_EQ(std::u16string(text), u"AZ09_\u00E4\u00C4\u0436");
    EXPECT_EQ(_wcslwr(text), text);
    EXPECT_EQ(std::u16string(text), u"az09_\u00E4\u00C4\u0436");
    EXPECT_EQ(towupper(u'q'), u'Q');
    // "{" directly follows "z", while "@" and "[" sit on either side of the capitals, so these
    // catch a range check that is off by one.
    EXPECT_EQ(towupper(u'{'), u'{');
    EXPECT_EQ(towlower(u'Q'), u'q');
    EXPECT_EQ(towlower(u'@'), u'@');
    EXPECT_EQ(towlower(u'['), u'[');

    for (WCHAR c : {u' ', u'\t', u'\n', u'\v', u'\f', u'\r'})
        EXPECT_TRUE(iswspace(c)) << static_cast<int>(c);
    for (WCHAR c : {u'a', u'\0', u'\u00A0', u'_'})
        EXPECT_FALSE(iswspace(c)) << static_cast<int>(c);
    EXPECT_TRUE(iswdigit(u'0'));
    EXPECT_TRUE(iswdigit(u'9'));
    EXPECT_FALSE(iswdigit(u'a'));
    EXPECT_FALSE(iswdigit(u'\u0663'));
}

TEST(WideText, IntegerParsingHasTheRunTimeMeanings)
{
    // consumed is the distance from the start to the end pointer, skipped blanks included: "
    // 42abc" gives 2 + 2 = 4. Without digits it is 0, even after blanks or a sign, and "0x" stops
    // after its zero. Values clamp at the 32-bit limits however wide long is.
    struct Case {
        LPCWSTR text;
        int base;
        long value;
        size_t consumed;
        bool range;
    } cases[] = {
        {u"  42abc", 10, 42, 4, false},
        {u"-17", 10, -17, 3, false},
        {u"+5", 10, 5, 2, false},
        {u"\t\n 9", 10, 9, 4, false},
        {u"0x1F", 0, 31, 4, false},
        {u"0X1f", 16, 31, 4, false},
        {u"1f", 16, 31, 2, false},
        {u"017", 0, 15, 3, false},
        {u"017", 10, 17, 3, false},
        {u"0", 0, 0, 1, false},
        {u"0x", 16, 0, 1, false},
        {u"z", 36, 35, 1, false},
        {u"abc", 10, 0, 0, false},
        {u"   ", 10, 0, 0, false},
        {u"-", 10, 0, 0, false},
        {u"12\u0663", 10, 12, 2, false},
        {u"\u00A012", 10, 0, 0, false},
        {u"2147483647", 10, INT32_MAX, 10, false},
        {u"-2147483648", 10, INT32_MIN, 11, false},
        {u"2147483648", 10, INT32_MAX, 10, true},
        {u"-2147483649", 10, INT32_MIN, 11, true},
        {u"99999999999999999999999", 10, INT32_MAX, 23, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.text));
        LPWSTR end = nullptr;
        // A successful call doesn't reset errno, so an ERANGE from an earlier row would otherwise
        // be taken for this one's.
        errno = 0;
        EXPECT_EQ(wcstol(c.text, &end, c.base), c.value);
        EXPECT_EQ(end, c.text + c.consumed);
        EXPECT_EQ(errno == ERANGE, c.range);
        // _wtoi and _wtol take no base and read decimal, so only these rows apply to them.
        // Out-of-range rows expect the same clamped value.
        if (c.base == 10) {
            EXPECT_EQ(_wtoi(c.text), static_cast<int>(c.value));
            EXPECT_EQ(_wtol(c.text), c.value);
        }
    }
}

TEST(WideText, UnsignedParsingWrapsNegativesAndClampsAt32Bits)
{
    // The digits are read first and then negated modulo 2^32, so "-4294967295" becomes 1 without a
    // range error. In "-4294967296" the digits alone are already too large, so the result clamps
    // to UINT32_MAX with ERANGE.
    struct Case {
        LPCWSTR text;
        int base;
        unsigned long value;
        size_t consumed;
        bool range;
    } cases[] = {
        {u"4294967295", 10, UINT32_MAX, 10, false},
        {u"4294967296", 10, UINT32_MAX, 10, true},
        {u"-1", 10, UINT32_MAX, 2, false},
        {u"-4294967295", 10, 1, 11, false},
        {u"-4294967296", 10, UINT32_MAX, 11, true},
        {u" ff!", 16, 255, 3, false},
        {u"0777", 0, 511, 4, false},
        {u"x", 10, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.text));
        LPWSTR end = nullptr;
        errno = 0;
        EXPECT_EQ(wcstoul(c.text, &end, c.base), c.value);
        EXPECT_EQ(end, c.text + c.consumed);
        EXPECT_EQ(errno == ERANGE, c.range);
    }
}

TEST(WideText, FloatingPointParsing)
{
    // An exponent mark without digits is not part of the number, so "1e" consumes 1 unit. "
    // 3.5e2x" consumes 2 blanks and 5 units, 7 in all.
    struct Case {
        LPCWSTR text;
        double value;
        size_t consumed;
    } cases[] = {
        {u"  3.5e2x", 350.0, 7}, {u"-0.25", -0.25, 5}, {u"1e", 1.0, 1},   {u".5", 0.5, 2},
        {u"x1", 0.0, 0},        {u"7\u00B72", 7.0, 1}, {u"+2.", 2.0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.text));
        LPWSTR end = nullptr;
        EXPECT_DOUBLE_EQ(wcstod(c.text, &end), c.value);
        EXPECT_EQ(end, c.text + c.consumed);
        EXPECT_DOUBLE_EQ(_wtof(c.text), c.value);
    }
}

} // namespace
