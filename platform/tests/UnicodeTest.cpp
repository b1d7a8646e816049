/*
 * Checks the conversions between UTF-8 and UTF-16 in their two forms: the strict ones, which
 * return false for malformed text, and the lossy ones, which put U+FFFD in its place. Each test
 * runs a table of labelled cases through one loop, covering well-formed text, malformed UTF-8,
 * lone surrogates and single code points in turn. Most checks pass a result on to the opposite
 * conversion or compare both forms, so the functions also vouch for each other.
 */
#include "platform/Unicode.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr char16_t kReplacement = 0xFFFD;

// The cases sit on both sides of each change in length: U+07FF is the last to take two bytes and
// U+0800 the first to take three. U+D7FF and U+E000 enclose the surrogates, and U+10000 is the
// first to need a pair.
TEST(Unicode, RoundTripsAtEveryEncodingBoundary)
{
    struct Case {
        const char* label;
        std::string utf8;
        std::u16string utf16;
    } cases[] = {
        {"empty", "", u""},
        {"ASCII", "Hello", u"Hello"},
        {"embedded zero", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        {"U+007F", "\x7F", u"\u007F"},
        {"U+0080", "\xC2\x80", u"\u0080"},
        {"U+07FF", "\xDF\xBF", u"\u07FF"},
        {"U+0800", "\xE0\xA0\x80", u"\u0800"},
        {"U+D7FF", "\xED\x9F\xBF", u"\uD7FF"},
        {"U+E000", "\xEE\x80\x80", u"\uE000"},
        {"U+FFFF", "\xEF\xBF\xBF", u"\uFFFF"},
        {"U+10000 as a pair", "\xF0\x90\x80\x80", u"\U00010000"},
        {"U+1F600 as a pair", "\xF0\x9F\x98\x80", u"\U0001F600"},
        {"U+10FFFF as a pair", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
        {"mixed", "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z", u"a\u00E9\u20AC\U0001F600z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::u16string wide;
        ASSERT_TRUE(hvr::Utf8ToUtf16(c.utf8, wide));
        EXPECT_EQ(wide, c.utf16);
        std::string narrow;
        ASSERT_TRUE(hvr::Utf16ToUtf8(c.utf16, narrow));
        EXPECT_EQ(narrow, c.utf8);
        // On well-formed text the lossy forms must give exactly what the strict ones give.
        EXPECT_EQ(hvr::FromUtf8Lossy(c.utf8), c.utf16);
        EXPECT_EQ(hvr::ToUtf8Lossy(c.utf16), c.utf8);
    }
}

TEST(Unicode, MalformedUtf8IsRefusedOrReplacedKeepingWhatFollows)
{
    struct Case {
        const char* label;
        std::string utf8;
    } cases[] = {
        {"byte FF", "\xFF"},
        {"byte FE", "\xFE"},
        {"lone continuation", "\x80"},
        {"overlong slash", "\xC0\xAF"},
        {"overlong three bytes", "\xE0\x80\xAF"},
        {"overlong four bytes", "\xF0\x80\x80\xAF"},
        {"encoded high surrogate", "\xED\xA0\x80"},
        {"encoded low surrogate", "\xED\xBF\xBF"},
        {"above U+10FFFF", "\xF4\x90\x80\x80"},
        {"lead F5", "\xF5\x80\x80\x80"},
        {"two-byte cut short", "\xC3"},
        {"three-byte cut short", "\xE2\x82"},
        {"four-byte cut short", "\xF0\x9F\x98"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::u16string wide = u"old";
        // The neighbours show how far the damage spreads. A decoder that believed the lead byte of
        // "\xE2\x82" would take the z as its third byte.
        EXPECT_FALSE(hvr::Utf8ToUtf16("a" + c.utf8 + "z", wide));
        const std::u16string lossy = hvr::FromUtf8Lossy("a" + c.utf8 + "z");
        // The smallest result is a, one replacement and z. How many replacements a longer bad
        // sequence yields is left open.
        ASSERT_GE(lossy.size(), 3U);
        EXPECT_EQ(lossy.front(), u'a');
        EXPECT_EQ(lossy.back(), u'z') << "the character after a bad sequence survives";
        // The search starts after the a, so the first character that is not a replacement has to
        // be the final z.
        EXPECT_EQ(lossy.find_first_not_of(kReplacement, 1), lossy.size() - 1) << "only replacements in between";
    }
}

TEST(Unicode, LoneSurrogatesAreRefusedOrReplaced)
{
    struct Case {
        const char* label;
        std::u16string utf16;
        std::u16string lossyBack; // what the lossy form gives, read back as UTF-16
    } cases[] = {
        {"lone high", std::u16string(u"a") + char16_t{0xD800} + u"z", std::u16string(u"a\uFFFDz")},
        {"lone low", std::u16string(u"a") + char16_t{0xDC00} + u"z", std::u16string(u"a\uFFFDz")},
        {"high at the end", std::u16string(u"a") + char16_t{0xDBFF}, std::u16string(u"a\uFFFD")},
        {"low before high", std::u16string(u"a") + char16_t{0xDC00} + char16_t{0xD800} + u"z",
         std::u16string(u"a\uFFFD\uFFFDz")},
        {"high then high then low", std::u16string(u"a") + char16_t{0xD800} + u"\U0001F600",
         std::u16string(u"a\uFFFD\U0001F600")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string narrow;
        EXPECT_FALSE(hvr::Utf16ToUtf8(c.utf16, narrow));
        const std::string lossy = hvr::ToUtf8Lossy(c.utf16);
        std::u16string back;
        // Reading back through the strict form would fail if a surrogate had been encoded as it
        // stood.
        ASSERT_TRUE(hvr::Utf8ToUtf16(lossy, back)) << "the lossy form is valid UTF-8";
        EXPECT_EQ(back, c.lossyBack);
    }
}

TEST(Unicode, AppendUtf8EncodesOneCodePointAndReplacesWhatIsNone)
{
    // EF BF BD is U+FFFD in UTF-8. The value 0xDC00 is within range but is still no character, and
    // the largest char32_t checks that the range test is unsigned.
    struct Case {
        const char* label;
        char32_t cp;
        std::string utf8;
    } cases[] = {
        {"U+007F", 0x7F, "\x7F"},
        {"U+0800", 0x800, "\xE0\xA0\x80"},
        {"U+10FFFF", 0x10FFFF, "\xF4\x8F\xBF\xBF"},
        {"a surrogate", 0xDC00, "\xEF\xBF\xBD"},
        {"above U+10FFFF", 0x110000, "\xEF\xBF\xBD"},
        {"far above", 0xFFFFFFFF, "\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string out = "x";
        hvr::AppendUtf8(out, c.cp);
        EXPECT_EQ(out, "x" + c.utf8) << "appended after what was there";
    }
}

} // namespace
