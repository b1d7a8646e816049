/*
 * Pins down CHVRString through its public members: the text, the recorded length in characters,
 * the capacity in bytes from GetAllocLength, and whether an edit keeps its buffer or takes a new
 * one. Many tests run a table of rows under SCOPED_TRACE, so that a failure names its row, and
 * compare results as UTF-8 through Text(). Allocation failures are armed by a count that is not
 * tied to one string, so it must go back to 0 before unrelated strings are built.
 */
#include "common/CHVRString.h"

#include "platform/Unicode.h"
#include "platform/WideText.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>

namespace {

// The string's text as UTF-8, so that tables and failures read plainly.
std::string Text(const CHVRString& s) { return hvr::ToUtf8Lossy(static_cast<LPCWSTR>(s)); }

// Makes the next allocation of `s` fail, leaving it without a buffer.
void DropBuffer(CHVRString& s)
{
    // Empty() allocates a fresh small buffer, and that is the allocation made to fail. Setting the
    // count back to 0 afterwards keeps a failure that was not used up from hitting a later string.
    hvr::internal::FailNextStringAllocations(1);
    s.Empty();
    hvr::internal::FailNextStringAllocations(0);
}

// TearDown also runs when an ASSERT ends the test early, so an armed failure cannot leak into the
// next test.
class FailingAllocations : public ::testing::Test {
protected:
    void TearDown() override { hvr::internal::FailNextStringAllocations(0); }
};

} // namespace

// The strings are all empty, but the capacity tells how each came about: 0 after default
// construction, 2 for a copy, which holds just the terminator, and 4 for the remaining ways. A
// constructor that cannot use its input, such as null text or a count beyond the text's end, gives
// an empty string too.
TEST(CHVRStringForms, EmptyFormsRecordTheirOwnCapacities)
{
    using Build = std::function<void(std::optional<CHVRString>&)>;
    // The optional lets a row choose the constructor: emplace builds the string in place, and rows
    // about assignment or Empty() go on to change it.
    struct Case { const char* name; Build build; int capacity; } cases[] = {
        {"default", [](auto& s) { s.emplace(); }, 0},
        {"copy of empty", [](auto& s) { s.emplace(CHVRString(u"")); }, 2},
        {"assigned empty string", [](auto& s) { s.emplace(u"x"); *s = CHVRString(); }, 2},
        {"Empty()", [](auto& s) { s.emplace(u"abc"); s->Empty(); }, 4},
        {"assigned empty text", [](auto& s) { s.emplace(u"abc"); *s = u""; }, 4},
        {"character count 0", [](auto& s) { s.emplace(u'x', 0); }, 4},
        {"zero character", [](auto& s) { s.emplace(u'\0', 3); }, 4},
        {"null wide text", [](auto& s) { s.emplace(static_cast<LPCWSTR>(nullptr)); }, 4},
        {"empty wide text", [](auto& s) { s.emplace(u""); }, 4},
        {"wide text too short", [](auto& s) { s.emplace(u"ab", 3); }, 4},
        {"null narrow text", [](auto& s) { s.emplace(static_cast<LPCSTR>(nullptr)); }, 4},
        {"empty narrow text", [](auto& s) { s.emplace(""); }, 4},
        {"narrow text that cannot be converted", [](auto& s) { s.emplace("bad \xFF\xFE"); }, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<CHVRString> s;
        c.build(s);
        EXPECT_TRUE(s->IsEmpty());
        EXPECT_EQ(s->GetLength(), 0);
        // Capacity 0 does not mean a null pointer here. A null GetBuffer() marks a string that
        // lost its buffer to a failed allocation, a different state.
        EXPECT_NE(s->GetBuffer(), nullptr);
        EXPECT_EQ(Text(*s), "");
        EXPECT_EQ(s->GetAllocLength(), c.capacity);
    }
}

// A new buffer takes (length + 1) x 2 bytes: 8 for three characters and 12 for five.
TEST(CHVRStringForms, ConstructionAndCopiesAllocateExactly)
{
    const CHVRString repeated(u'z', 3);
    EXPECT_EQ(Text(repeated), "zzz");
    EXPECT_EQ(repeated.GetAllocLength(), 8);

    // The count takes a prefix of longer text; it may not reach past the text's end, as the "wide
    // text too short" row above shows.
    const CHVRString prefix(u"abcdef", 4);
    EXPECT_EQ(Text(prefix), "abcd");
    EXPECT_EQ(prefix.GetLength(), 4);

    const CHVRString original(u"hello");
    const CHVRString copy(original);
    EXPECT_EQ(Text(copy), "hello");
    EXPECT_EQ(copy.GetAllocLength(), 12);
    // A copy owns its buffer, so writing through GetBuffer() of one string cannot change the
    // other.
    EXPECT_NE(copy.GetBuffer(), original.GetBuffer());

    CHVRString assigned;
    assigned = original;
    EXPECT_EQ(Text(assigned), "hello");
    EXPECT_NE(assigned.GetBuffer(), original.GetBuffer());
    assigned = assigned; // self-assignment keeps the buffer
    EXPECT_EQ(Text(assigned), "hello");
}

// Assigning text that fits keeps both the buffer and its recorded capacity, so the capacity may be
// larger than the text needs.
TEST(CHVRStringForms, WideTextAssignmentReusesALongEnoughBuffer)
{
    CHVRString s(u"abcdef");
    const LPCWSTR before = s.GetBuffer();
    // "xy" needs 6 bytes and the buffer of "abcdef" has 14, so the pointer stays the same.
    s = u"xy";
    EXPECT_EQ(Text(s), "xy");
    EXPECT_EQ(s.GetLength(), 2);
    EXPECT_EQ(s.GetBuffer(), before);
    EXPECT_EQ(s.GetAllocLength(), 14);

    // Eleven characters need 24 bytes, more than 14, so a new buffer of exactly that size replaces
    // the old one.
    s = u"longer text";
    EXPECT_EQ(Text(s), "longer text");
    EXPECT_EQ(s.GetAllocLength(), 24);
}

TEST(CHVRStringForms, CharacterAssignmentsGiveOneCharacter)
{
    CHVRString s(u"abc");
    // Assigning a zero stores it as a real character and gives length 1, whereas the constructor
    // with a zero character and a count gives an empty string.
    s = u'\0';
    EXPECT_EQ(s.GetLength(), 1);
    EXPECT_EQ(s.GetAllocLength(), 4);
    s = static_cast<char>(0xE9); // the byte value, no code page
    EXPECT_EQ(s.GetLength(), 1);
    EXPECT_EQ(s.GetAt(0), u'\u00E9');
    s = u'Q';
    EXPECT_EQ(Text(s), "Q");
}

// Without a buffer GetBuffer() returns null, but the conversion to LPCWSTR still gives an empty
// text. Code that passes the string on as text therefore needs no null check; code that uses
// GetBuffer() does.
TEST(CHVRStringForms, ConversionToTextIsNeverNull)
{
    CHVRString s(u"abc");
    DropBuffer(s);
    EXPECT_EQ(s.GetBuffer(), nullptr);
    const LPCWSTR text = s;
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text[0], 0);
}

TEST(CHVRStringNarrow, ConstructionAndAssignmentConvertOrKeepTheOldValue)
{
    // The literal is split before "e" because a hex escape takes in all hex digits that follow, so
    // "\x9Fe" would be read as one value. The seven UTF-8 bytes become five characters.
    const CHVRString converted("gr\xC3\xBC\xC3\x9F" "e");
    EXPECT_EQ(Text(converted), "gr\xC3\xBC\xC3\x9F" "e");
    EXPECT_EQ(converted.GetLength(), 5);

    // A failed conversion leaves an assigned string as it was, while a constructor, having no old
    // value, gives an empty string. Null and empty text differ as well: null changes nothing,
    // empty text empties.
    struct Case { const char* name; const char* assigned; const char* expected; } cases[] = {
        {"plain text", "plain", "plain"},
        {"invalid UTF-8 keeps the old value", "\xC3(", "old"},
        {"lone continuation byte keeps the old value", "\x80", "old"},
        {"null keeps the old value", nullptr, "old"},
        {"empty text empties", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CHVRString s(u"old");
        s = c.assigned;
        EXPECT_EQ(Text(s), c.expected);
    }
}

// A range that does not lie wholly inside the text is refused, not shortened: Mid(5, 2) of six
// characters gives an empty string and not "f". An empty range at the end, Mid(6, 0), is valid,
// but Mid(6) without a count is refused.
TEST(CHVRStringRanges, ExtractionChecksItsRange)
{
    const CHVRString s(u"abcdef");
    using Extract = std::function<CHVRString(const CHVRString&)>;
    // The rows with INT_MAX guard the range check itself: 1 + 0x7FFFFFFF overflows an int, and a
    // wrapped negative sum would look as if it were within the length.
    struct Case { const char* name; Extract extract; const char* expected; bool defaultForm; } cases[] = {
        {"Mid(0, 6)", [](const CHVRString& t) { return t.Mid(0, 6); }, "abcdef", false},
        {"Mid(2, 3)", [](const CHVRString& t) { return t.Mid(2, 3); }, "cde", false},
        {"Mid(length, 0)", [](const CHVRString& t) { return t.Mid(6, 0); }, "", false},
        {"Mid(5, 2)", [](const CHVRString& t) { return t.Mid(5, 2); }, "", true},
        {"Mid(-1, 2)", [](const CHVRString& t) { return t.Mid(-1, 2); }, "", true},
        {"Mid(2, -1)", [](const CHVRString& t) { return t.Mid(2, -1); }, "", true},
        {"Mid(1, INT_MAX)", [](const CHVRString& t) { return t.Mid(1, 0x7FFFFFFF); }, "", true},
        {"Mid(INT_MAX, 1)", [](const CHVRString& t) { return t.Mid(0x7FFFFFFF, 1); }, "", true},
        {"Mid(0)", [](const CHVRString& t) { return t.Mid(0); }, "abcdef", false},
        {"Mid(5)", [](const CHVRString& t) { return t.Mid(5); }, "f", false},
        {"Mid(length)", [](const CHVRString& t) { return t.Mid(6); }, "", true},
        {"Mid(-1)", [](const CHVRString& t) { return t.Mid(-1); }, "", true},
        {"Left(0)", [](const CHVRString& t) { return t.Left(0); }, "", false},
        {"Left(2)", [](const CHVRString& t) { return t.Left(2); }, "ab", false},
        {"Left(length)", [](const CHVRString& t) { return t.Left(6); }, "abcdef", false},
        {"Left(length + 1)", [](const CHVRString& t) { return t.Left(7); }, "", true},
        {"Left(-1)", [](const CHVRString& t) { return t.Left(-1); }, "", true},
        {"Right(2)", [](const CHVRString& t) { return t.Right(2); }, "ef", false},
        {"Right(length)", [](const CHVRString& t) { return t.Right(6); }, "abcdef", false},
        {"Right(length + 1)", [](const CHVRString& t) { return t.Right(7); }, "", true},
        {"Right(-1)", [](const CHVRString& t) { return t.Right(-1); }, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CHVRString r = c.extract(s);
        const std::string expected = c.expected;
        EXPECT_EQ(Text(r), expected);
        EXPECT_EQ(r.GetLength(), static_cast<int>(expected.size()));
        // A refused range returns the default-constructed form, known by its capacity 0. Valid but
        // empty results are not held to a capacity here.
        if (c.defaultForm) {
            EXPECT_EQ(r.GetAllocLength(), 0);
        }
    }
}

// Index 3 is the terminator's place: reading it gives 0 and writing it is ignored, so SetAt cannot
// lengthen the text or leave it unterminated.
TEST(CHVRStringRanges, GetAtAndSetAtIgnoreIndicesOutside)
{
    CHVRString s(u"abc");
    struct Case { int index; WCHAR expected; } cases[] = {{0, u'a'}, {2, u'c'}, {3, 0}, {-1, 0}, {100, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(s.GetAt(c.index), c.expected);
        // The rows share one string, and a write stays for the rows after it. The indices differ,
        // so the reads still see original characters, and the end result shows just the two valid
        // writes.
        s.SetAt(c.index, u'X');
    }
    EXPECT_EQ(Text(s), "XbX");
    EXPECT_EQ(s.GetLength(), 3);
}

// The start index is included in the search, so Find(u'b', 4) finds the character at 4 itself. A
// negative start, or one at or beyond the length, gives -1 rather than being clamped.
TEST(CHVRStringSearch, FindFamily)
{
    const CHVRString s(u"abcabc");
    using Probe = std::function<int(const CHVRString&)>;
    // Empty and null search texts are not found, unlike with wcsstr, where empty text matches at
    // the start. Code that loops on Find relies on the -1 to end.
    struct Case { const char* name; Probe probe; int expected; } cases[] = {
        {"Find char", [](const CHVRString& t) { return t.Find(u'b'); }, 1},
        {"Find missing char", [](const CHVRString& t) { return t.Find(u'z'); }, -1},
        {"Find char from start", [](const CHVRString& t) { return t.Find(u'b', 2); }, 4},
        {"Find char from its own index", [](const CHVRString& t) { return t.Find(u'b', 4); }, 4},
        {"Find char from the length", [](const CHVRString& t) { return t.Find(u'a', 6); }, -1},
        {"Find char from negative start", [](const CHVRString& t) { return t.Find(u'a', -1); }, -1},
        {"ReverseFind", [](const CHVRString& t) { return t.ReverseFind(u'a'); }, 3},
        {"ReverseFind missing", [](const CHVRString& t) { return t.ReverseFind(u'z'); }, -1},
        {"FindOneOf", [](const CHVRString& t) { return t.FindOneOf(u"xc"); }, 2},
        {"FindOneOf none", [](const CHVRString& t) { return t.FindOneOf(u"xyz"); }, -1},
        {"FindOneOf empty set", [](const CHVRString& t) { return t.FindOneOf(u""); }, -1},
        {"FindOneOf null set", [](const CHVRString& t) { return t.FindOneOf(nullptr); }, -1},
        {"Find text", [](const CHVRString& t) { return t.Find(u"ca"); }, 2},
        {"Find whole text", [](const CHVRString& t) { return t.Find(u"abcabc"); }, 0},
        {"Find longer text", [](const CHVRString& t) { return t.Find(u"abcabca"); }, -1},
        {"Find text at the end", [](const CHVRString& t) { return t.Find(u"bc", 2); }, 4},
        {"Find text from start", [](const CHVRString& t) { return t.Find(u"abc", 1); }, 3},
        {"Find text from the length", [](const CHVRString& t) { return t.Find(u"c", 6); }, -1},
        {"Find text beyond the length", [](const CHVRString& t) { return t.Find(u"c", 60); }, -1},
        {"Find text from negative start", [](const CHVRString& t) { return t.Find(u"a", -1); }, -1},
        {"Find empty text", [](const CHVRString& t) { return t.Find(u""); }, -1},
        {"Find null text", [](const CHVRString& t) { return t.Find(static_cast<LPCWSTR>(nullptr)); }, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.probe(s), c.expected);
    }
}

// The result is exactly -1, 0 or 1, not merely a sign. Folding decides whether two characters are
// equal; the first unequal pair is then ordered by its original code units.
TEST(CHVRStringCompare, CompareNoCaseFoldsAsciiLettersOnly)
{
    // For "abc" against "ABD" the first two pairs fold to equal; then 'c' (0x63) is greater than
    // 'D' (0x44), which gives 1, although folded letters would give -1. Sorting by this function
    // can therefore differ from an alphabetical order.
    struct Case { const char16_t* own; const char16_t* other; int expected; } cases[] = {
        {u"abc", u"ABC", 0},
        {u"ABC", u"abc", 0},
        {u"MiXeD", u"mIxEd", 0},
        {u"[", u"{", -1},
        {u"{", u"[", 1},
        {u"@", u"`", -1}, // 32 apart, but not letters
        {u"abc", u"abcd", -1},
        {u"abcd", u"abc", 1},
        {u"", u"a", -1},
        {u"a", u"", 1},
        {u"", u"", 0},
        // unequal letters compare by code unit, not by their folded form
        {u"abc", u"ABD", 1},
        {u"ABC", u"abd", -1},
        {u"\u00E9", u"\u00C9", 1}, // no folding beyond ASCII
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(hvr::ToUtf8Lossy(c.own) + " vs " + hvr::ToUtf8Lossy(c.other));
        EXPECT_EQ(CHVRString(c.own).CompareNoCase(c.other), c.expected);
    }
}

// Runs the six operators in their three forms, string with string, string with text and text with
// string, so that an overload that disagrees with the others shows up.
TEST(CHVRStringCompare, OperatorsUseTheCaseSensitiveComparison)
{
    struct Case { const char16_t* a; const char16_t* b; int order; } cases[] = {
        {u"abc", u"abc", 0},
        {u"abc", u"abd", -1},
        {u"abd", u"abc", 1},
        {u"ab", u"abc", -1},
        {u"B", u"a", -1}, // code-unit order, case counts
        {u"", u"a", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(hvr::ToUtf8Lossy(c.a) + " vs " + hvr::ToUtf8Lossy(c.b));
        const CHVRString a(c.a);
        const CHVRString b(c.b);
        // The inner order is ==, !=, <, >, <=, >= and must match the array of expected values
        // below, since the two are compared by position.
        const bool results[][6] = {
            {a == b, a != b, a < b, a > b, a <= b, a >= b},
            {a == c.b, a != c.b, a < c.b, a > c.b, a <= c.b, a >= c.b},
            {c.a == b, c.a != b, c.a < b, c.a > b, c.a <= b, c.a >= b},
        };
        const bool expected[6] = {c.order == 0, c.order != 0, c.order < 0, c.order > 0, c.order <= 0, c.order >= 0};
        for (int form = 0; form < 3; ++form) {
            SCOPED_TRACE(form);
            for (int op = 0; op < 6; ++op)
                EXPECT_EQ(results[form][op], expected[op]) << "operator " << op;
        }
        // Compare is held only to its sign here, whereas CompareNoCase above is held to exact
        // values.
        EXPECT_EQ(a.Compare(c.b) < 0, c.order < 0);
        EXPECT_EQ(a.Compare(c.b) > 0, c.order > 0);
    }
}

// White space means space, tab, carriage return and line feed; vertical tab and form feed stay.
// Trimming by a character also removes white space, so "ab;; ;" loses its inner space, but
// trimming by a set removes the set's characters alone, so a final space shields ".,." before it.
TEST(CHVRStringModify, TrimFamily)
{
    using Edit = std::function<void(CHVRString&)>;
    struct Case { const char* name; const char16_t* initial; Edit edit; const char* expected; } cases[] = {
        {"TrimRight", u"ab \t\r\n", [](CHVRString& s) { s.TrimRight(); }, "ab"},
        {"TrimRight keeps inner space", u"a b ", [](CHVRString& s) { s.TrimRight(); }, "a b"},
        {"TrimRight of only space", u" \t ", [](CHVRString& s) { s.TrimRight(); }, ""},
        {"TrimRight nothing", u"ab", [](CHVRString& s) { s.TrimRight(); }, "ab"},
        {"TrimRight other space is kept", u"ab\v\f", [](CHVRString& s) { s.TrimRight(); }, "ab\v\f"},
        {"TrimRight character", u"ab;; ;", [](CHVRString& s) { s.TrimRight(u';'); }, "ab"},
        {"TrimRight set", u"ab.,. ", [](CHVRString& s) { s.TrimRight(u".,"); }, "ab.,. "},
        {"TrimRight set from the end", u"ab .,.", [](CHVRString& s) { s.TrimRight(u".,"); }, "ab "},
        {"TrimLeft", u"\r\n\t ab ", [](CHVRString& s) { s.TrimLeft(); }, "ab "},
        {"TrimLeft of only space", u"  ", [](CHVRString& s) { s.TrimLeft(); }, ""},
        {"TrimLeft nothing", u"ab", [](CHVRString& s) { s.TrimLeft(); }, "ab"},
        {"TrimLeft character", u"0 00 7", [](CHVRString& s) { s.TrimLeft(u'0'); }, "7"},
        {"TrimLeft set", u"xyxab", [](CHVRString& s) { s.TrimLeft(u"xy"); }, "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CHVRString s(c.initial);
        c.edit(s);
        const std::string expected = c.expected;
        EXPECT_EQ(Text(s), expected);
        EXPECT_EQ(s.GetLength(), static_cast<int>(expected.size()));
    }
}

// TrimRight only moves the terminator, so a pointer from GetBuffer() stays valid across it;
// TrimLeft puts the rest in a new buffer, so such a pointer does not.
TEST(CHVRStringModify, TrimRightWorksInPlaceAndTrimLeftRebuilds)
{
    CHVRString right(u"ab  ");
    const LPCWSTR before = right.GetBuffer();
    right.TrimRight();
    EXPECT_EQ(right.GetBuffer(), before);
    // Still (4 + 1) x 2, the size for the untrimmed text.
    EXPECT_EQ(right.GetAllocLength(), 10);
    EXPECT_EQ(right.GetBuffer()[2], 0);

    CHVRString left(u"  ab");
    left.TrimLeft();
    EXPECT_EQ(Text(left), "ab");
    // The new buffer is sized for the two characters that are left, (2 + 1) x 2.
    EXPECT_EQ(left.GetAllocLength(), 6);
}

// The run must begin at the first character: "abc" occurs in the middle of the text, yet
// SpanIncluding(u"abc") gives nothing because '1' is not in the set. A null set for SpanExcluding
// excludes nothing and returns the whole text.
TEST(CHVRStringModify, SpansTakeTheLeadingRun)
{
    const CHVRString s(u"123abc456");
    EXPECT_EQ(Text(s.SpanIncluding(u"0123456789")), "123");
    EXPECT_EQ(Text(s.SpanIncluding(u"abc")), "");
    EXPECT_EQ(Text(s.SpanExcluding(u"abc")), "123");
    EXPECT_EQ(Text(s.SpanExcluding(u"xyz")), "123abc456");
    EXPECT_EQ(Text(s.SpanExcluding(nullptr)), "123abc456");
}

// An index outside the text is moved to the nearer end instead of being refused as in Mid or
// Delete. The result is the position really used: -5 gives 0, and 99 gives 3.
TEST(CHVRStringModify, InsertCharacterClampsAndReturnsThePosition)
{
    struct Case { int index; const char* expected; int position; } cases[] = {
        {0, "Xabc", 0}, {-5, "Xabc", 0}, {1, "aXbc", 1}, {2, "abXc", 2}, {3, "abcX", 3}, {99, "abcX", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        CHVRString s(u"abc");
        EXPECT_EQ(s.Insert(c.index, u'X'), c.position);
        EXPECT_EQ(Text(s), c.expected);
        EXPECT_EQ(s.GetLength(), 4);
    }
}

// Same clamping as for a character. Empty text changes nothing but still returns the position,
// here 1.
TEST(CHVRStringModify, InsertTextClampsAndReturnsThePosition)
{
    struct Case { int index; const char16_t* text; const char* expected; int position; } cases[] = {
        {0, u"XY", "XYabc", 0}, {-1, u"XY", "XYabc", 0}, {2, u"XY", "abXYc", 2},
        {3, u"XY", "abcXY", 3}, {50, u"XY", "abcXY", 3}, {1, u"", "abc", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        CHVRString s(u"abc");
        EXPECT_EQ(s.Insert(c.index, c.text), c.position);
        EXPECT_EQ(Text(s), c.expected);
    }
}

// An insert stays in place when (length + inserted) x 2 is strictly below the capacity. As the
// capacities here are even, "strictly below" leaves at least 2 bytes, room for the terminator.
// Otherwise a character adds 1024 bytes to the capacity, and text adds 2 bytes for each character
// inserted.
TEST(CHVRStringModify, InsertGrowthFollowsItsRules)
{
    CHVRString s;
    s.Empty(); // capacity 4
    s.Insert(0, u'a'); // (0 + 1) x 2 is below 4: in place
    EXPECT_EQ(s.GetAllocLength(), 4);
    s.Insert(1, u'b'); // (1 + 1) x 2 is not below 4: new buffer, capacity + 1024
    EXPECT_EQ(s.GetAllocLength(), 4 + 1024);
    EXPECT_EQ(Text(s), "ab");

    CHVRString t(u"ab"); // capacity 6
    t.Insert(1, u"XY"); // (2 + 2) x 2 is not below 6: capacity + 2 x 2
    EXPECT_EQ(t.GetAllocLength(), 10);
    EXPECT_EQ(Text(t), "aXYb");
    t.Insert(0, u""); // (4 + 0) x 2 is below 10: in place
    EXPECT_EQ(t.GetAllocLength(), 10);
    t.Insert(4, u'c'); // (4 + 1) x 2 is not below 10: capacity + 1024
    EXPECT_EQ(t.GetAllocLength(), 1034);
    EXPECT_EQ(Text(t), "aXYbc");
}

TEST(CHVRStringModify, InsertAfterTextGrowthStaysInsideTheBuffer)
{
    // The text rule raises the recorded capacity by more than it adds to the
    // text, so the next in-place insert must still find room.
    CHVRString s;
    s.Empty(); // capacity 4
    // (0 + 2) x 2 is not below 4, so the capacity grows by 2 x 2. Later inserts trust the recorded
    // 8, so the buffer must really have that size, not just the 6 bytes that "ab" needs.
    s.Insert(0, u"ab"); // capacity 8 recorded for a 2-character text
    EXPECT_EQ(s.GetAllocLength(), 8);
    s.Insert(2, u'c'); // (2 + 1) x 2 is below 8: in place
    s.Insert(0, u'd'); // (3 + 1) x 2 is not below 8: grows
    EXPECT_EQ(Text(s), "dabc");
    CHVRString t;
    t.Empty();
    t.Insert(0, u"abcd"); // capacity 4 + 8 = 12 for 4 characters
    t.Insert(4, u"e");    // (4 + 1) x 2 is below 12: in place
    EXPECT_EQ(Text(t), "abcde");
}

// A range is valid when index + count does not exceed the length: (5, 1) removes the last
// character, while (5, 2) leaves the text unchanged instead of deleting what is there.
TEST(CHVRStringModify, DeleteRemovesValidRangesAndReturnsMinusOne)
{
    struct Case { int index; int count; const char* expected; } cases[] = {
        {5, 1, "abcde"}, {0, 2, "cdef"}, {2, 4, "ab"}, {0, 6, ""}, {3, 0, "abcdef"},
        {5, 2, "abcdef"}, {-1, 1, "abcdef"}, {1, -1, "abcdef"}, {7, 0, "abcdef"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.index << ", " << c.count);
        CHVRString s(u"abcdef");
        // The result is -1 whether or not something was deleted, so a caller has to compare
        // lengths to find out.
        EXPECT_EQ(s.Delete(c.index, c.count), -1);
        EXPECT_EQ(Text(s), c.expected);
        EXPECT_EQ(s.GetLength(), static_cast<int>(std::string(c.expected).size()));
    }
}

// The result is one less than the number of replacements: two give 1, one gives 0 and none gives
// -1. Testing it for nonzero would therefore take "none" for a change and "one" for no change.
TEST(CHVRStringModify, ReplaceCharacterReturnsCountMinusOne)
{
    struct Case { const char16_t* initial; WCHAR from; WCHAR to; int result; const char* expected; } cases[] = {
        {u"abc", u'z', u'y', -1, "abc"},
        {u"abc", u'b', u'y', 0, "ayc"},
        {u"abca", u'a', u'z', 1, "zbcz"},
        {u"", u'a', u'z', -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(hvr::ToUtf8Lossy(c.initial));
        CHVRString s(c.initial);
        EXPECT_EQ(s.Replace(c.from, c.to), c.result);
        EXPECT_EQ(Text(s), c.expected);
    }
}

// The search goes on behind the inserted text, so replacing "a" by "aa" in "aaa" ends with six
// characters instead of finding its own output again. An empty search text changes nothing.
TEST(CHVRStringModify, ReplaceTextContinuesAfterTheInsertedText)
{
    struct Case { const char16_t* initial; const char16_t* from; const char16_t* to; const char* expected; } cases[] = {
        {u"a.b.c", u".", u"--", "a--b--c"},
        {u"abcab", u"ab", u"X", "XcX"},
        {u"xyab", u"ab", u"Z", "xyZ"}, // ends the string: replaced once
        {u"aaa", u"a", u"aa", "aaaaaa"},
        {u"abc", u"b", u"", "ac"},
        {u"abc", u"z", u"y", "abc"},
        {u"abc", u"", u"y", "abc"},
        {u"", u"a", u"b", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(hvr::ToUtf8Lossy(c.initial) + " " + hvr::ToUtf8Lossy(c.from));
        CHVRString s(c.initial);
        // Unlike the character form, the text form returns 0 whether or not something was
        // replaced.
        EXPECT_EQ(s.Replace(c.from, c.to), 0);
        EXPECT_EQ(Text(s), c.expected);
        EXPECT_EQ(s.GetLength(), static_cast<int>(std::string(c.expected).size()));
    }
}

TEST(CHVRStringModify, RemoveReverseAndCase)
{
    struct Case { const char16_t* initial; WCHAR ch; const char* expected; } cases[] = {
        {u"aabaac", u'a', "bc"}, {u"xxx", u'x', ""}, {u"abc", u'z', "abc"}, {u"cab", u'c', "ab"}, {u"", u'a', ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(hvr::ToUtf8Lossy(c.initial));
        CHVRString s(c.initial);
        // The result is 0 in every row, also when nothing matched, so it does not give the number
        // of characters removed.
        EXPECT_EQ(s.Remove(c.ch), 0);
        EXPECT_EQ(Text(s), c.expected);
        EXPECT_EQ(s.GetLength(), static_cast<int>(std::string(c.expected).size()));
    }

    // Odd and even lengths differ in whether a middle character stays in place; one character and
    // none are the limits of the swapping.
    struct Reverse { const char16_t* initial; const char* expected; } reverses[] = {
        {u"abc", "cba"}, {u"abcd", "dcba"}, {u"a", "a"}, {u"", ""},
    };
    for (const Reverse& r : reverses) {
        CHVRString s(r.initial);
        s.MakeReverse();
        EXPECT_EQ(Text(s), r.expected);
    }

    // Case changes touch ASCII letters only: the accented letter keeps its form in both
    // directions, as it does in CompareNoCase.
    CHVRString s(u"Mixed 1\u00E9");
    s.MakeUpper();
    EXPECT_EQ(Text(s), "MIXED 1\xC3\xA9");
    s.MakeLower();
    EXPECT_EQ(Text(s), "mixed 1\xC3\xA9");
}

// Appending leaves no spare room: four characters record 10 bytes and seven record 16. Unlike with
// Insert, a series of single appends therefore allocates once per append.
TEST(CHVRStringAppend, AppendingAlwaysRebuildsTheBuffer)
{
    CHVRString s(u"ab");
    const CHVRString tail(u"cd");
    s += tail;
    EXPECT_EQ(Text(s), "abcd");
    EXPECT_EQ(s.GetAllocLength(), 10);
    s += u"ef";
    s += u'g';
    EXPECT_EQ(Text(s), "abcdefg");
    EXPECT_EQ(s.GetLength(), 7);
    EXPECT_EQ(s.GetAllocLength(), 16);

    // Even an empty append moves the text to a new buffer, so a pointer from GetBuffer() must be
    // fetched again after +=. The old pointer is used here only as an address and is not read.
    const LPCWSTR before = s.GetBuffer();
    s += u"";
    EXPECT_NE(s.GetBuffer(), before);
    EXPECT_EQ(Text(s), "abcdefg");

    // Null text and a string without a buffer are skipped altogether, which the unchanged address
    // shows; empty text, by contrast, rebuilds.
    const LPCWSTR kept = s.GetBuffer();
    s += static_cast<LPCWSTR>(nullptr);
    CHVRString noBuffer(u"x");
    DropBuffer(noBuffer);
    s += noBuffer;
    EXPECT_EQ(s.GetBuffer(), kept);
    EXPECT_EQ(Text(s), "abcdefg");
}

TEST(CHVRStringFormat, ConversionsUsedByPages)
{
    using Run = std::function<void(CHVRString&)>;
    // In the negative row the double nearest to 0.005 lies slightly above it, so rounding to two
    // places gives -0.01 and not -0.00.
    struct Case { const char* name; Run run; const char* expected; } cases[] = {
        {"%s", [](CHVRString& s) { s.Format(u"%s", u"text"); }, "text"},
        {"%d", [](CHVRString& s) { s.Format(u"%d", -42); }, "-42"},
        {"%c", [](CHVRString& s) { s.Format(u"%c", u'Z'); }, "Z"},
        {"%s%s", [](CHVRString& s) { s.Format(u"%s%s", u"ab", u"cd"); }, "abcd"},
        {"%0.2f", [](CHVRString& s) { s.Format(u"%0.2f", 3.14159); }, "3.14"},
        {"%0.2f negative", [](CHVRString& s) { s.Format(u"%0.2f", -0.005); }, "-0.01"},
        {"mixed", [](CHVRString& s) { s.Format(u"%02d:%02d %s", 7, 5, u"PM"); }, "07:05 PM"},
        {"empty result", [](CHVRString& s) { s.Format(u""); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting with longer text shows that Format replaces the content and does not reuse the
        // larger buffer: "text" leaves a capacity of 10, although 34 bytes were there.
        CHVRString s(u"previous content");
        c.run(s);
        const std::string expected = c.expected;
        EXPECT_EQ(Text(s), expected);
        EXPECT_EQ(s.GetLength(), static_cast<int>(expected.size()));
        EXPECT_EQ(s.GetAllocLength(), static_cast<int>(expected.size() + 1) * 2);
    }
}

// The arguments point into the buffer that Format replaces, so the result has to be complete
// before the old buffer is given up.
TEST(CHVRStringFormat, OwnTextAsArgument)
{
    CHVRString s(u"abc");
    s.Format(u"%s", static_cast<LPCWSTR>(s));
    EXPECT_EQ(Text(s), "abc");
    // GetLength() is evaluated before the call, so it passes 3, the length of the old text.
    s.Format(u"%s-%s-%d", s.GetBuffer(), s.GetBuffer(), s.GetLength());
    EXPECT_EQ(Text(s), "abc-abc-3");
}

// The widths and precisions are far larger than usual output, so a formatter working in a
// fixed-size buffer would cut or overrun it. Width and precision come in through the two
// asterisks.
TEST(CHVRStringFormat, HugeWidthsAndPrecisionsAreSizedExactly)
{
    // The narrow C library gives the expected length for the same conversion.
    struct Case { const char16_t* wide; const char* narrow; int width; int precision; double value; } cases[] = {
        {u"%*.*f", "%*.*f", 0, 340, 1.5},
        {u"%*.*f", "%*.*f", 400, 330, 1e300},
        {u"%*.*f", "%*.*f", 2000, 10, -1e308},
        {u"%*.*e", "%*.*e", 0, 300, 1e-300},
        {u"%*.*e", "%*.*e", 500, 400, 12345.678},
        {u"%*.*g", "%*.*g", 300, 200, 2.5},
        {u"%*.*d", "%*.*d", 700, 600, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << hvr::ToUtf8Lossy(c.wide) << " " << c.width << "." << c.precision);
        CHVRString s;
        std::string expected;
        // Index 4 of "%*.*d" is the conversion letter. An integer conversion needs an int
        // argument, and passing the double would be undefined, so the value is cast in this
        // branch.
        if (c.narrow[4] == 'd') {
            s.Format(c.wide, c.width, c.precision, static_cast<int>(c.value));
            // With no buffer and size 0, snprintf only reports the length. The second call gets
            // one more than the string's size because it also writes a terminator, which lands on
            // the string's own.
            expected.resize(std::snprintf(nullptr, 0, c.narrow, c.width, c.precision, static_cast<int>(c.value)));
            std::snprintf(expected.data(), expected.size() + 1, c.narrow, c.width, c.precision,
                          static_cast<int>(c.value));
        } else {
            s.Format(c.wide, c.width, c.precision, c.value);
            expected.resize(std::snprintf(nullptr, 0, c.narrow, c.width, c.precision, c.value));
            std::snprintf(expected.data(), expected.size() + 1, c.narrow, c.width, c.precision, c.value);
        }
        EXPECT_EQ(s.GetLength(), static_cast<int>(expected.size()));
        EXPECT_EQ(Text(s), expected);
    }

    CHVRString wide;
    wide.Format(u"%.300e|%5000d|%-3000s|", 1e300, 7, u"x");
    // 1e300 with 300 decimals takes one digit, a point, 300 digits and "e+300", together 307. The
    // two padded fields add 5000 and 3000, and the three bars one each.
    EXPECT_EQ(wide.GetLength(), 307 + 1 + 5000 + 1 + 3000 + 1);
}

// A refused format does not keep the old "abc": the string ends up empty, so the caller cannot
// take stale text for the result.
TEST(CHVRStringFormat, RefusedOutputGivesAnEmptyString)
{
    CHVRString s(u"abc");
    s.Format(u"%*d", 0x7FFFFFFF, 1); // beyond what the formatter produces
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_EQ(Text(s), "");
}

// The arguments point into the string being changed, whose buffer the edit may free, shift or
// overwrite. The rows cover both paths of Insert, since growing and working in place put the
// argument at risk in different ways.
TEST(CHVRStringSelf, ArgumentsInsideTheOwnBuffer)
{
    using Edit = std::function<void(CHVRString&)>;
    // In the row with own texts, Replace searches "aXa" for "Xa" and puts in "aXa", which gives
    // "a" + "aXa". Both arguments must keep their original text until the work is done.
    struct Case { const char* name; const char16_t* initial; Edit edit; const char* expected; } cases[] = {
        {"assign own tail", u"abcdef", [](CHVRString& s) { s = s.GetBuffer() + 2; }, "cdef"},
        {"assign own text", u"ab", [](CHVRString& s) { s = s.GetBuffer(); }, "ab"},
        {"append self", u"ab", [](CHVRString& s) { s += s; }, "abab"},
        {"append own tail", u"ab", [](CHVRString& s) { s += s.GetBuffer() + 1; }, "abb"},
        {"insert own text, growing", u"ab", [](CHVRString& s) { s.Insert(1, s.GetBuffer()); }, "aabb"},
        {"insert own text, in place",
         u"abcdef",
         [](CHVRString& s) {
             s = u"ab"; // keeps the 7-character buffer
             // (2 + 2) x 2 = 8 is below the 14 bytes kept, so this works in place. Shifting the
             // tail to make room also moves part of the argument, and the result still has to be
             // "a" + "ab" + "b".
             s.Insert(1, s.GetBuffer());
         },
         "aabb"},
        {"insert own tail, in place",
         u"abcdef",
         [](CHVRString& s) {
             s = u"abc";
             // (3 + 2) x 2 = 10 is below 14, in place again. The source "bc" lies wholly inside
             // the part that moves.
             s.Insert(0, s.GetBuffer() + 1);
         },
         "bcabc"},
        {"replace with own texts", u"aXa", [](CHVRString& s) { s.Replace(s.GetBuffer() + 1, s.GetBuffer()); }, "aaXa"},
        {"format own text twice", u"ab", [](CHVRString& s) { s.Format(u"%s%s", s.GetBuffer(), s.GetBuffer()); },
         "abab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CHVRString s(c.initial);
        c.edit(s);
        const std::string expected = c.expected;
        EXPECT_EQ(Text(s), expected);
        EXPECT_EQ(s.GetLength(), static_cast<int>(expected.size()));
    }

    const CHVRString s(u"abcabc");
    // The search text is "cabc", the string's own tail, found where it lies. In the next check
    // "abc" also occurs at 0, but the start index 1 passes over it.
    EXPECT_EQ(s.Find(s.GetBuffer() + 2), 2);
    EXPECT_EQ(s.Find(s.GetBuffer() + 3, 1), 3);
}

// Writing through GetBuffer() does not update the recorded length, so two measures can disagree:
// the recorded length, and the characters up to the first zero. The checks show which members go
// by which.
TEST(CHVRStringBuffer, TextWrittenThroughTheBufferToItsFullCapacity)
{
    // All characters within the capacity written, the terminator included.
    CHVRString s(u"abc");
    ASSERT_EQ(s.GetAllocLength(), 8);
    LPWSTR buffer = s.GetBuffer();
    // Capacity 8 means four characters, so 'z' lands on the terminator at index 3.
    for (int i = 0; i < s.GetAllocLength() / 2; ++i)
        buffer[i] = static_cast<WCHAR>(u'w' + i);
    // Reading still stops after 'z', so a zero must follow the recorded capacity. Without it,
    // these reads would run past the buffer.
    EXPECT_EQ(wcslen(s), 4u);
    EXPECT_EQ(s.Compare(u"wxyz"), 0);
    EXPECT_EQ(s.CompareNoCase(u"WXY"), 1);

    // Copying goes by the recorded length 3 and drops the 'z'; the comparisons above went on to
    // the zero and saw it.
    const CHVRString copy(s);
    EXPECT_EQ(copy.GetLength(), 3);
    EXPECT_EQ(Text(copy), "wxy");

    // The new text goes in at the recorded length, over the 'z', and the recorded length becomes
    // correct again.
    s += u"!";
    EXPECT_EQ(Text(s), "wxy!");
    s = s.GetBuffer(); // own text, now shorter than the buffer's contents
    EXPECT_EQ(Text(s), "wxy!");

    CHVRString upper(u"ab");
    LPWSTR up = upper.GetBuffer();
    up[0] = u'c';
    up[1] = u'd';
    up[2] = u'e'; // over the terminator
    // MakeUpper works up to the zero, not up to the recorded length 2, so the third letter changes
    // too.
    upper.MakeUpper();
    EXPECT_EQ(Text(upper), "CDE");
    upper = upper.GetBuffer(); // longer than the recorded length: a new buffer
    EXPECT_EQ(Text(upper), "CDE");
    EXPECT_EQ(upper.GetLength(), 3);
}

// The opposite case: the text ends at index 3, while ten characters stay recorded. Comparing and
// searching stop at the zero, but extraction goes by the recorded length.
TEST(CHVRStringBuffer, ShorterTextWrittenWithoutLengthUpdate)
{
    CHVRString s(u' ', 10);
    LPWSTR buffer = s.GetBuffer();
    buffer[0] = u'a';
    buffer[1] = u'b';
    buffer[2] = u'c';
    buffer[3] = 0;
    EXPECT_EQ(s.GetLength(), 10); // the class still counts 10
    EXPECT_EQ(s.Compare(u"abc"), 0);
    EXPECT_EQ(s.Find(u'c'), 2);
    EXPECT_EQ(s.Find(u' '), -1);
    EXPECT_EQ(s.ReverseFind(u' '), -1);
    EXPECT_EQ(s.Find(u"c "), -1);

    // Left(10) is valid because ten are recorded, and its result inherits the mismatch: length 10,
    // but text that reads "abc".
    const CHVRString left = s.Left(10);
    EXPECT_EQ(left.GetLength(), 10);
    EXPECT_EQ(Text(left), "abc");
    // Counted back from the recorded end, these are three of the old spaces behind the zero.
    const CHVRString right = s.Right(3);
    EXPECT_EQ(Text(right), "   ");

    CHVRString appended(s);
    appended += u"x"; // printed text stops at the zero, the count goes on
    EXPECT_EQ(Text(appended), "abcx");
    EXPECT_EQ(appended.GetLength(), 11);
    appended.TrimRight();
    appended.Remove(u' ');
    appended.MakeReverse();
    appended.Insert(5, u"yz");
    // The trim, the removal and the reversal leave the recorded 11 as it is, and the insert adds
    // 2. Characters behind the zero are not looked at, or the spaces there would have lowered the
    // count.
    EXPECT_EQ(appended.GetLength(), 13);
}

// A string whose allocation failed has to stay usable: reading members treat it as empty, and
// members that add text build a new buffer. The return values are those of an empty string, such
// as -1 for a character Replace and 0 for a text Replace.
TEST_F(FailingAllocations, EveryMemberWorksOnAStringWithoutBuffer)
{
    using Edit = std::function<void(CHVRString&)>;
    struct Case { const char* name; Edit edit; const char* expected; } cases[] = {
        {"GetAt", [](CHVRString& s) { EXPECT_EQ(s.GetAt(0), 0); }, ""},
        {"SetAt", [](CHVRString& s) { s.SetAt(0, u'x'); }, ""},
        {"Find family",
         [](CHVRString& s) {
             EXPECT_EQ(s.Find(u'a'), -1);
             EXPECT_EQ(s.Find(u'a', 0), -1);
             EXPECT_EQ(s.ReverseFind(u'a'), -1);
             EXPECT_EQ(s.FindOneOf(u"ab"), -1);
             EXPECT_EQ(s.Find(u"a"), -1);
             EXPECT_EQ(s.Find(u"a", 0), -1);
         },
         ""},
        {"comparisons",
         [](CHVRString& s) {
             EXPECT_EQ(s.Compare(u""), 0);
             EXPECT_EQ(s.CompareNoCase(u"a"), -1);
             EXPECT_EQ(s.CompareNoCase(u""), 0);
             EXPECT_TRUE(s == u"");
             EXPECT_TRUE(s < CHVRString(u"a"));
         },
         ""},
        {"extraction",
         [](CHVRString& s) {
             EXPECT_EQ(Text(s.Mid(0, 0)), "");
             EXPECT_EQ(Text(s.Mid(0)), "");
             EXPECT_EQ(Text(s.Left(0)), "");
             EXPECT_EQ(Text(s.Right(0)), "");
             EXPECT_EQ(Text(s.Left(1)), "");
             EXPECT_EQ(Text(s.SpanIncluding(u"a")), "");
             EXPECT_EQ(Text(s.SpanExcluding(u"a")), "");
         },
         ""},
        {"copy", [](CHVRString& s) { EXPECT_EQ(CHVRString(s).GetAllocLength(), 2); }, ""},
        {"case and reverse",
         [](CHVRString& s) {
             s.MakeUpper();
             s.MakeLower();
             s.MakeReverse();
         },
         ""},
        {"replace and remove",
         [](CHVRString& s) {
             EXPECT_EQ(s.Replace(u'a', u'b'), -1);
             EXPECT_EQ(s.Replace(u"a", u"b"), 0);
             EXPECT_EQ(s.Remove(u'a'), 0);
         },
         ""},
        {"Delete", [](CHVRString& s) { EXPECT_EQ(s.Delete(0, 0), -1); }, ""},
        {"trims",
         [](CHVRString& s) {
             s.TrimRight();
             s.TrimRight(u'a');
             s.TrimRight(u"a");
             s.TrimLeft();
             s.TrimLeft(u'a');
             s.TrimLeft(u"a");
         },
         ""},
        {"Insert character", [](CHVRString& s) { EXPECT_EQ(s.Insert(3, u'x'), 0); }, "x"},
        {"Insert text", [](CHVRString& s) { EXPECT_EQ(s.Insert(0, u"xy"), 0); }, "xy"},
        {"Insert text, then character",
         [](CHVRString& s) {
             // The second and third inserts depend on the capacity recorded by the first, which
             // started without a buffer. The text goes from "xy" to "xyz" to "wxyz".
             s.Insert(0, u"xy");
             s.Insert(2, u'z');
             s.Insert(0, u'w');
         },
         "wxyz"},
        {"append text", [](CHVRString& s) { s += u"ab"; }, "ab"},
        {"append string", [](CHVRString& s) { s += CHVRString(u"ab"); }, "ab"},
        {"append self", [](CHVRString& s) { s += s; }, ""},
        {"append character", [](CHVRString& s) { s += u'c'; }, "c"},
        {"assign text", [](CHVRString& s) { s = u"q"; }, "q"},
        {"assign narrow text", [](CHVRString& s) { s = "n"; }, "n"},
        {"assign string", [](CHVRString& s) { s = CHVRString(u"r"); }, "r"},
        {"Format", [](CHVRString& s) { s.Format(u"%d%s", 5, static_cast<LPCWSTR>(s)); }, "5"},
        {"Empty", [](CHVRString& s) { s.Empty(); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CHVRString s(u"abc");
        DropBuffer(s);
        // If the buffer were still there, the row would test an ordinary string and prove nothing,
        // so the test ends here.
        ASSERT_EQ(s.GetBuffer(), nullptr);
        EXPECT_TRUE(s.IsEmpty());
        EXPECT_EQ(s.GetLength(), 0);
        EXPECT_EQ(s.GetAllocLength(), 0);
        c.edit(s);
        EXPECT_EQ(Text(s), c.expected);
        EXPECT_EQ(s.GetLength(), static_cast<int>(std::string(c.expected).size()));
    }
}

// Two outcomes are possible when memory runs out. Narrow assignment and text Replace keep the old
// value; the other edits listed leave the string without a buffer, so their old text is lost.
TEST_F(FailingAllocations, FailedOperationsLeaveNoBufferOrTheOldValue)
{
    const CHVRString other(u"other");
    using Edit = std::function<void(CHVRString&)>;
    // The rows are chosen so that an allocation must happen: "longer" needs 14 bytes against the 8
    // of "old", and for the insert (3 + 3) x 2 = 12 is not below 8.
    struct Case { const char* name; Edit edit; bool keepsOldValue; } cases[] = {
        {"append text", [](CHVRString& s) { s += u"x"; }, false},
        {"append character", [](CHVRString& s) { s += u'x'; }, false},
        {"assign longer text", [](CHVRString& s) { s = u"longer"; }, false},
        {"copy assignment", [&other](CHVRString& s) { s = other; }, false},
        {"Format", [](CHVRString& s) { s.Format(u"%s", u"x"); }, false},
        {"Insert growing", [](CHVRString& s) { s.Insert(1, u"xyz"); }, false},
        {"TrimLeft", [](CHVRString& s) { s.TrimLeft(u'o'); }, false},
        {"narrow assignment", [](CHVRString& s) { s = "narrow"; }, true},
        {"Replace text", [](CHVRString& s) { s.Replace(u"l", u"L"); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CHVRString s(u"old");
        hvr::internal::FailNextStringAllocations(1);
        c.edit(s);
        // Disarmed before the checks, because the append further down needs an allocation that
        // works.
        hvr::internal::FailNextStringAllocations(0);
        if (c.keepsOldValue) {
            EXPECT_EQ(Text(s), "old");
        } else {
            EXPECT_EQ(s.GetBuffer(), nullptr);
            EXPECT_EQ(Text(s), "");
        }
        s += u"after"; // and the string is usable again
        EXPECT_EQ(Text(s), c.keepsOldValue ? "oldafter" : "after");
    }

    hvr::internal::FailNextStringAllocations(1);
    const CHVRString narrow("narrow"); // the temporary buffer fails
    hvr::internal::FailNextStringAllocations(0);
    // A constructor has no old value to fall back on, so the failure that an assignment survives
    // unchanged leaves this string without a buffer.
    EXPECT_EQ(narrow.GetBuffer(), nullptr);
    EXPECT_EQ(Text(narrow), "");
}

// 2000 characters record 4002 bytes, while 1500 inserted characters need 3002 with their
// terminator. The inserts can thus pass the in-place test on the recorded number alone, and a
// buffer sized only for the first insert would be overrun.
TEST_F(FailingAllocations, InsertsAfterAFailureStayInsideTheBuffer)
{
    // A failed allocation keeps the recorded capacity of the lost buffer; the
    // growth rules add to it, so the new buffer must cover what is recorded.
    CHVRString s(u'x', 2000);
    DropBuffer(s);
    for (int i = 0; i < 1500; ++i)
        s.Insert(i, u'a');
    EXPECT_EQ(s.GetLength(), 1500);
    // No character of the lost text may reappear in the new buffer.
    EXPECT_EQ(s.Find(u'x'), -1);

    CHVRString t(u'x', 2000);
    DropBuffer(t);
    t.Insert(0, u"ab");
    for (int i = 0; i < 1500; ++i)
        t.Insert(0, u"c");
    EXPECT_EQ(t.GetLength(), 1502);
    // The 1500 characters put in front take indices 0 to 1499, so the last of them, followed by
    // "ab", begins the match at 1499.
    EXPECT_EQ(t.Find(u"cab"), 1499);
}

// The size would be 2147483648 x 2 = 4294967296 bytes, which wraps to 0 in 32 bits; a tiny buffer
// would then receive over two thousand million characters. The refusal looks like a failed
// allocation: no buffer, length 0 and empty text.
TEST(CHVRStringLimits, SizesBeyondTheCapacityFieldAreRefused)
{
    const CHVRString huge(u'x', 0x7FFFFFFF); // (count + 1) x 2 bytes does not fit
    EXPECT_EQ(huge.GetBuffer(), nullptr);
    EXPECT_EQ(huge.GetLength(), 0);
    EXPECT_EQ(Text(huge), "");
}
