/*
 * Checks a printf-style formatter for wide text, whose results can be asked for as a string, as a
 * length or in a bounded buffer. FormatChecked sends one format through all three and insists that
 * they agree, and ExpectAll compares the outcome with a literal or with the C library's narrow
 * output from Reference. The tests that call the entry points directly cover what that path
 * cannot: stored counts, refusals, null arguments, cost and reuse of an argument list. Arguments
 * travel as C varargs, so their types must match what the format reads.
 */
#include "platform/Debug.h"
#include "platform/Unicode.h"
#include "platform/WideFormat.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace {

// Buffers are filled with this value first; no expected text contains it, so a unit that still
// holds it was not written.
constexpr WCHAR kSentinel = 0x7777;
// Two hex digits for each byte: 16 digits for a 64-bit pointer.
constexpr size_t kPointerDigits = sizeof(void*) * 2;

// FormatLengthV takes an argument list, so this wrapper lets tests pass plain arguments.
size_t Length(LPCWSTR format, ...)
{
    va_list args;
    va_start(args, format);
    const size_t length = hvr::FormatLengthV(format, args);
    va_end(args);
    return length;
}

// Formats through every entry point and checks that they agree: the exact
// length, a heap buffer of exactly length + 1 (so AddressSanitizer sees any
// write past it), and a buffer one short that must cut and still terminate.
template <typename... Args>
std::u16string FormatChecked(LPCWSTR format, Args... args)
{
    // The arguments are taken by value, which turns literals into pointers, and the same values
    // are then passed to each of the calls below.
    const std::u16string text = hvr::Format(format, args...);
    const size_t length = Length(format, args...);
    EXPECT_EQ(length, text.size());

    auto exact = std::make_unique<WCHAR[]>(length + 1);
    EXPECT_EQ(_snwprintf(exact.get(), length + 1, format, args...), static_cast<int>(length));
    // The length is given explicitly so that zeros inside the text are compared too; without it
    // "a\0b" would end after the a.
    EXPECT_EQ(std::u16string(exact.get(), length), text);
    EXPECT_EQ(exact[length], 0);

    // An empty result is left out because a buffer of size 0 has no room even for the terminator.
    if (length > 0) {
        auto shortBuffer = std::make_unique<WCHAR[]>(length);
        // For "42" this buffer has two units: it must hold "4" and a zero, and the call must
        // return -1.
        EXPECT_EQ(_snwprintf(shortBuffer.get(), length, format, args...), -1);
        EXPECT_EQ(shortBuffer[length - 1], 0);
        EXPECT_EQ(std::u16string(shortBuffer.get(), length - 1), text.substr(0, length - 1));
    }
    return text;
}

// The C library's narrow result for the same conversion, widened.
std::u16string Reference(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list again;
    // vsnprintf uses up the list it is given, so the second pass, which writes the text, needs its
    // own copy.
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    // The extra unit is for the terminator, which vsnprintf always writes and the resize below
    // drops.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, again);
    va_end(again);
    va_end(args);
    text.resize(static_cast<size_t>(length));
    // Widening unit by unit is right as long as the output is ASCII, as it is for the numbers
    // formatted here.
    return std::u16string(text.begin(), text.end());
}

// The actual text is computed while the table is being built, so a failure inside FormatChecked is
// reported without the label.
struct Case {
    const char* label;
    std::u16string actual;
    std::u16string expected;
};

void ExpectAll(const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The UTF-8 comparison gives a readable failure message. The exact one below is still
        // needed, since a lone surrogate and a real U+FFFD look the same after the lossy
        // conversion.
        EXPECT_EQ(hvr::ToUtf8Lossy(c.actual), hvr::ToUtf8Lossy(c.expected));
        EXPECT_EQ(c.actual, c.expected);
    }
}

// An explicit precision or the "-" flag cancels the zero flag, and a negative star width means "-"
// plus its absolute value. A negative star precision counts as none given, so 0 prints as "0" and
// not as nothing.
TEST(WideFormat, IntegersWithFlagsWidthPrecisionAndSizes)
{
    // Sizes decide how much is read: "h" keeps 16 bits, so 70000 becomes 70000 - 65536 = 4464, and
    // "l" stays at 32. The row with a 64-bit value before a 32-bit one fails if the first is read
    // at the wrong size, because the second is then taken from the wrong place.
    ExpectAll({
        {"d", FormatChecked(u"%d", 42), u"42"},
        {"d negative", FormatChecked(u"%d", -42), u"-42"},
        {"i min", FormatChecked(u"%i", INT_MIN), u"-2147483648"},
        {"u of -1", FormatChecked(u"%u", -1), u"4294967295"},
        {"width", FormatChecked(u"%5d", 42), u"   42"},
        {"left", FormatChecked(u"%-5d|", 42), u"42   |"},
        {"zero pad after sign", FormatChecked(u"%05d", -42), u"-0042"},
        {"plus", FormatChecked(u"%+d", 5), u"+5"},
        {"space", FormatChecked(u"% d", 5), u" 5"},
        {"plus wins over space", FormatChecked(u"%+ d", 5), u"+5"},
        {"precision", FormatChecked(u"%.3d", 7), u"007"},
        {"precision 0 of 0", FormatChecked(u"[%.0d]", 0), u"[]"},
        {"zero flag ignored with precision", FormatChecked(u"%08.3d", -7), u"    -007"},
        {"left beats zero", FormatChecked(u"%-05d|", 3), u"3    |"},
        {"hex", FormatChecked(u"%x %X", 255, 255), u"ff FF"},
        {"hex alternate", FormatChecked(u"%#x %#X", 255, 255), u"0xff 0XFF"},
        {"hex alternate of 0", FormatChecked(u"%#x", 0), u"0"},
        {"hex alternate zero pad", FormatChecked(u"%#08x", 255), u"0x0000ff"},
        {"octal", FormatChecked(u"%o", 8), u"10"},
        {"octal alternate", FormatChecked(u"%#o %#o %#.0o", 8, 0, 0), u"010 0 0"},
        {"octal alternate with precision", FormatChecked(u"%#.4o", 8), u"0010"},
        {"h wraps", FormatChecked(u"%hd %hu", 70000, -1), u"4464 65535"},
        {"l is 32 bits", FormatChecked(u"%ld %lu", -5, 4000000000U), u"-5 4000000000"},
        {"ll min", FormatChecked(u"%lld", static_cast<long long>(INT64_MIN)), u"-9223372036854775808"},
        {"I64 max", FormatChecked(u"%I64d", static_cast<long long>(INT64_MAX)), u"9223372036854775807"},
        {"I64u max", FormatChecked(u"%I64u", static_cast<unsigned long long>(UINT64_MAX)), u"18446744073709551615"},
        {"I64x", FormatChecked(u"%I64x", 0x123456789abcdef0ULL), u"123456789abcdef0"},
        {"llX", FormatChecked(u"%llX", 0xFEDCBA9876543210ULL), u"FEDCBA9876543210"},
        {"I64o max", FormatChecked(u"%I64o", static_cast<unsigned long long>(UINT64_MAX)),
         u"1777777777777777777777"},
        {"64-bit then 32-bit", FormatChecked(u"%I64d,%d", 1LL << 40, 7), u"1099511627776,7"},
        {"far and near prefixes", FormatChecked(u"%Fd %Nd %Ld", 1, 2, 3), u"1 2 3"},
        {"star width and precision", FormatChecked(u"[%*.*d]", 6, 3, 5), u"[   005]"},
        {"negative star width left-justifies", FormatChecked(u"[%*d]", -4, 5), u"[5   ]"},
        {"negative star precision is none", FormatChecked(u"[%.*d]", -3, 0), u"[0]"},
    });
}

TEST(WideFormat, PointersPrintAllHexDigitsOfPointerWidth)
{
    // The expected texts are built from this, so they hold for either pointer size. With 16
    // digits, 0x12AB drops four zeros and keeps twelve, and a width of 20 adds four spaces.
    const std::u16string zeros(kPointerDigits, u'0');
    ExpectAll({
        {"value", FormatChecked(u"%p", reinterpret_cast<void*>(0x12AB)), zeros.substr(4) + u"12AB"},
        {"null", FormatChecked(u"%p", static_cast<void*>(nullptr)), zeros},
        {"width", FormatChecked(u"[%20p]", reinterpret_cast<void*>(1)),
         std::u16string(u"[") + std::u16string(20 - kPointerDigits, u' ') + zeros.substr(1) + u"1]"},
        {"left", FormatChecked(u"[%-20p]", reinterpret_cast<void*>(1)),
         std::u16string(u"[") + zeros.substr(1) + u"1" + std::u16string(20 - kPointerDigits, u' ') + u"]"},
    });
}

TEST(WideFormat, CharactersWideAndNarrowByConversionAndPrefix)
{
    // Printing character 0 must not end the text: the result has three units, and the b after it
    // is kept.
    const std::u16string withZero = FormatChecked(u"a%cb", 0);
    // In a wide format "c" takes a wide character and "C" a narrow one, while the prefixes "l" and
    // "h" settle it whichever letter follows. A narrow byte is read as UTF-8, so C3 on its own is
    // an unfinished sequence and turns into U+FFFD.
    ExpectAll({
        {"c wide", FormatChecked(u"%c", u'\u0416'), u"\u0416"},
        {"lc wide", FormatChecked(u"%lc", u'\u0416'), u"\u0416"},
        {"lC wide", FormatChecked(u"%lC", u'\u0416'), u"\u0416"},
        {"hc narrow", FormatChecked(u"%hc", 'a'), u"a"},
        {"C narrow", FormatChecked(u"%C", 'b'), u"b"},
        {"hC narrow", FormatChecked(u"%hC", 'b'), u"b"},
        {"narrow byte above ASCII", FormatChecked(u"%hc", static_cast<char>(0xC3)), u"\uFFFD"},
        {"width", FormatChecked(u"[%3c]", u'x'), u"[  x]"},
        {"left", FormatChecked(u"[%-3c]", u'x'), u"[x  ]"},
        {"zero character counts", withZero, std::u16string(u"a\0b", 3)},
    });
}

TEST(WideFormat, TextsWideAndNarrowByConversionAndPrefix)
{
    // The nulls have types so that FormatChecked passes them on as text pointers.
    const char* nullNarrow = nullptr;
    LPCWSTR nullWide = nullptr;
    // Narrow precision counts bytes of UTF-8, not characters. In "a\xC3\xA9" two bytes would cut
    // the second character in half, so the output stops after the a; three bytes keep both. A null
    // text prints as the six characters "(null)", which a width of 8 pads with two spaces.
    ExpectAll({
        {"s wide", FormatChecked(u"%s", u"abc"), u"abc"},
        {"ls wide", FormatChecked(u"%ls", u"abc"), u"abc"},
        {"lS wide", FormatChecked(u"%lS", u"abc"), u"abc"},
        {"S narrow", FormatChecked(u"%S", "abc"), u"abc"},
        {"hs narrow UTF-8", FormatChecked(u"%hs", "h\xC3\xA9llo"), u"h\u00E9llo"},
        {"hS narrow", FormatChecked(u"%hS", "x"), u"x"},
        {"narrow outside the BMP", FormatChecked(u"%S", "\xF0\x9F\x98\x80"), u"\U0001F600"},
        {"wide outside the BMP", FormatChecked(u"%s", u"\U0001F600"), u"\U0001F600"},
        {"malformed narrow", FormatChecked(u"%S", "a\xFF"), u"a\uFFFD"},
        {"null wide", FormatChecked(u"%s", nullWide), u"(null)"},
        {"null narrow", FormatChecked(u"%S", nullNarrow), u"(null)"},
        {"null with width", FormatChecked(u"[%8s]", nullWide), u"[  (null)]"},
        {"precision", FormatChecked(u"%.2s", u"abcdef"), u"ab"},
        {"width", FormatChecked(u"[%6s]", u"ab"), u"[    ab]"},
        {"left", FormatChecked(u"[%-6s]", u"ab"), u"[ab    ]"},
        {"star precision", FormatChecked(u"%.*s", 3, u"abcdef"), u"abc"},
        {"negative star width", FormatChecked(u"[%*s]", -4, u"ab"), u"[ab  ]"},
        {"negative star precision", FormatChecked(u"%.*s", -1, u"abc"), u"abc"},
        {"narrow precision stops before a split sequence", FormatChecked(u"[%.2hs]", "a\xC3\xA9"), u"[a]"},
        {"narrow precision keeps a whole sequence", FormatChecked(u"[%.3hs]", "a\xC3\xA9" "b"), u"[a\u00E9]"},
        {"mixed", FormatChecked(u"%s=%d (%c) %S", u"key", 7, u'k', "n"), u"key=7 (k) n"},
    });
}

TEST(WideFormat, PrecisionBoundsHowMuchOfAnUnterminatedTextIsRead)
{
    // Both arrays hold exactly three units and no terminator, so looking for the end past the
    // precision would read outside the allocation, where AddressSanitizer sees it.
    auto wide = std::make_unique<WCHAR[]>(3);
    wide[0] = u'a';
    wide[1] = u'b';
    wide[2] = u'c';
    auto narrow = std::make_unique<char[]>(3);
    narrow[0] = 'x';
    narrow[1] = 'y';
    narrow[2] = 'z';
    EXPECT_EQ(FormatChecked(u"%.3s", wide.get()), u"abc");
    EXPECT_EQ(FormatChecked(u"%.3S", narrow.get()), u"xyz");
    EXPECT_EQ(FormatChecked(u"%.*hs", 2, narrow.get()), u"xy");
}

TEST(WideFormat, FloatingPointMatchesTheCLibrary)
{
    // Infinity has no digits to pad, so the zero flag gives spaces. In the last row 0.25 lies
    // exactly between 0.2 and 0.3 and goes to the even digit. That row also shows that a double is
    // still found after a 64-bit integer.
    ExpectAll({
        {"f", FormatChecked(u"%f", 1.5), u"1.500000"},
        {"precision", FormatChecked(u"%.2f", 3.14159), u"3.14"},
        {"0.2f", FormatChecked(u"%0.2f", 2.5), u"2.50"},
        {"width", FormatChecked(u"[%8.3f]", -1.5), u"[  -1.500]"},
        {"left", FormatChecked(u"[%-8.1f]", 2.0), u"[2.0     ]"},
        {"zero pad after sign", FormatChecked(u"%08.2f", -1.5), u"-0001.50"},
        {"plus", FormatChecked(u"%+.1f", 2.0), u"+2.0"},
        {"space", FormatChecked(u"% .1f", 2.0), u" 2.0"},
        {"alternate keeps the point", FormatChecked(u"%#.0f", 3.0), u"3."},
        {"e", FormatChecked(u"%e", 12345.678), Reference("%e", 12345.678)},
        {"E", FormatChecked(u"%.2E", 0.000123), Reference("%.2E", 0.000123)},
        {"g", FormatChecked(u"%g", 0.0001), u"0.0001"},
        {"G", FormatChecked(u"%G", 1e-10), Reference("%G", 1e-10)},
        {"L takes a double", FormatChecked(u"%Lf", 1.0), u"1.000000"},
        {"star width and precision", FormatChecked(u"[%*.*f]", 10, 2, 3.14159), u"[      3.14]"},
        {"negative star precision", FormatChecked(u"%.*f", -1, 0.5), u"0.500000"},
        {"infinity pads with spaces", FormatChecked(u"[%010f]", INFINITY), u"[       inf]"},
        {"negative infinity", FormatChecked(u"%f", -INFINITY), u"-inf"},
        {"after a 64-bit value", FormatChecked(u"%I64d %.1f", 1LL << 33, 0.25), u"8589934592 0.2"},
    });
}

TEST(WideFormat, PercentCountAndUnknownConversions)
{
    // Starting at -1 tells a count that was never stored from a stored 0.
    int count = -1;
    EXPECT_EQ(hvr::Format(u"abc%n def", &count), u"abc def");
    EXPECT_EQ(count, 3);

    WCHAR buffer[16];
    count = -1;
    // The count is taken where %n stands, after "12345", while the return value also includes the
    // "!".
    EXPECT_EQ(_snwprintf(buffer, 16, u"%d%n!", 12345, &count), 6);
    EXPECT_EQ(count, 5);

    count = -1;
    EXPECT_EQ(Length(u"ab%ncd", &count), 4U);
    EXPECT_EQ(count, -1) << "asking for the length stores nothing";

    // The capture has to exist before the call whose debug output it looks for. A null target for
    // %n is skipped and reported, and the text around it still comes out.
    hvr::DebugCapture capture;
    EXPECT_EQ(hvr::Format(u"x%ny", static_cast<int*>(nullptr)), u"xy");
    EXPECT_TRUE(capture.Contains(u"%n"));

    // What the formatter does not know is copied as written, flags included, and so is a
    // conversion that the end of the format cuts off.
    ExpectAll({
        {"percent", FormatChecked(u"100%% %d", 5), u"100% 5"},
        {"unknown kept", FormatChecked(u"%y", 1), u"%y"},
        {"unknown kept with its flags", FormatChecked(u"[%-08.3q]", 1), u"[%-08.3q]"},
        {"I without 64", FormatChecked(u"%I32d", 1), u"%I32d"},
        {"format ends after percent", FormatChecked(u"abc%"), u"abc%"},
        {"format ends inside a conversion", FormatChecked(u"abc%-5"), u"abc%-5"},
        {"format ends after a prefix", FormatChecked(u"%ll"), u"%ll"},
        {"empty", FormatChecked(u""), u""},
    });
}

TEST(WideFormat, HugeWidthsAndPrecisionsAreSizedExactly)
{
    const double third = 1.0 / 3.0;
    // The number itself takes 506 characters: one digit, the point, 500 digits and "e-01". The
    // remaining 99494 are padding, so neither part may be assumed to fit a fixed buffer.
    const std::u16string wideE = FormatChecked(u"%*.*e", 100000, 500, third);
    EXPECT_EQ(wideE.size(), 100000U);
    EXPECT_EQ(wideE, Reference("%*.*e", 100000, 500, third));

    EXPECT_EQ(FormatChecked(u"%.300e", 1e300), Reference("%.300e", 1e300));
    EXPECT_EQ(FormatChecked(u"%.300e", -DBL_MAX), Reference("%.300e", -DBL_MAX));

    // 1e308 has 309 digits before the point; with the point and six decimals that makes 316, and
    // 4684 spaces fill the width.
    const std::u16string wideF = FormatChecked(u"%5000f", 1e308);
    EXPECT_EQ(wideF.size(), 5000U);
    EXPECT_EQ(wideF, Reference("%5000f", 1e308));
    EXPECT_EQ(FormatChecked(u"%.400f", DBL_MAX), Reference("%.400f", DBL_MAX));
    EXPECT_EQ(FormatChecked(u"%-5000.318f|", 1e-300), Reference("%-5000.318f|", 1e-300));

    // For an integer, precision is a minimum number of digits, so zeros are added; for text it is
    // a maximum, so the short text two lines below stays as it is.
    EXPECT_EQ(FormatChecked(u"%.100000d", 5), std::u16string(99999, u'0') + u"5");
    EXPECT_EQ(FormatChecked(u"%-100000s|", u"x"), u"x" + std::u16string(99999, u' ') + u"|");
    EXPECT_EQ(FormatChecked(u"%.70000s", u"short"), u"short");
}

TEST(WideFormat, PrecisionsPastADoublesDigitsCostTheirOutputOnly)
{
    // Past a double's exact expansion every digit is a zero; %g drops them
    // unless "#" keeps them, and they go before an exponent.
    const std::u16string tenth = u"0.1000000000000000055511151231257827021181583404541015625";
    // Without "#", %g removes trailing zeros, so asking for 1200 digits leaves just the 55 that
    // 0.1 has as a double.
    EXPECT_EQ(FormatChecked(u"%.1200g", 0.1), tenth);
    EXPECT_EQ(FormatChecked(u"%.1200f", 0.5), u"0.5" + std::u16string(1199, u'0'));
    EXPECT_EQ(FormatChecked(u"%.1105e|", 1.0), u"1." + std::u16string(1105, u'0') + u"e+00|");
    // 2^-20 is 9.5367431640625e-07 exactly: 14 significant digits.
    EXPECT_EQ(FormatChecked(u"%#.1200g", 0x1p-20), u"9.5367431640625" + std::u16string(1186, u'0') + u"e-07");
    // The sign, the digit, the point and 1200 decimals make 1203 characters, so a width of 1300
    // leaves 97 spaces. In the next check a width of 1205 leaves two, on the right, because "-"
    // overrides the zero flag.
    EXPECT_EQ(FormatChecked(u"%+1300.1200f", 2.0), std::u16string(97, u' ') + u"+2." + std::u16string(1200, u'0'));
    EXPECT_EQ(FormatChecked(u"%-01205.1200f|", -2.0), u"-2." + std::u16string(1200, u'0') + u"  |");
    EXPECT_EQ(FormatChecked(u"%.1200f", INFINITY), u"inf");

    // The cost is held against one plain fill and scan of a text of the
    // same size, so that a loaded or instrumented build does not fail it.
    using Clock = std::chrono::steady_clock;
    const auto fillStart = Clock::now();
    const std::u16string plain = u"1." + std::u16string(60000000, u'0');
    // The scan reads the whole text, so the yardstick includes the cost of touching all of its
    // memory.
    ASSERT_EQ(plain.find_first_not_of(u'0', 2), std::u16string::npos);
    const auto fill = Clock::now() - fillStart;
    const auto start = Clock::now();
    // Format is called directly, because FormatChecked would run the conversion several times
    // within the measured span.
    const std::u16string sixty = hvr::Format(u"%.60000000f", 1.5);
    const auto took = Clock::now() - start;
    ASSERT_EQ(sixty.size(), 60000002u);
    EXPECT_EQ(sixty.substr(0, 4), u"1.50");
    EXPECT_EQ(sixty.find_first_not_of(u'0', 3), std::u16string::npos);
    // The limit scales with the machine: if the plain fill takes 50 ms, the formatter has 1.5
    // seconds. The fixed half second keeps a very quick fill from making the limit too tight.
    EXPECT_LT(took, 20 * fill + std::chrono::milliseconds(500)) << "one pass over the output";
}

TEST(WideFormat, ResultsPastTheCeilingAreRefused)
{
    const int atCeiling = static_cast<int>(hvr::kMaxFormatLength);
    // Asking for the length alone spares the test a buffer of that size.
    EXPECT_EQ(Length(u"%*d", atCeiling, 1), hvr::kMaxFormatLength) << "the ceiling itself is allowed";

    struct Refused {
        const char* label;
        std::u16string viaFormat;
        size_t viaLength;
        int viaBuffer;
    };
    WCHAR buffer[8];
    // A return of -1 also stands for a text that was cut, so it does not prove a refusal. The
    // buffer is filled first to show that a refusal leaves an empty, terminated string, and the
    // other two forms must come back empty as well.
    auto refused = [&](const char* label, LPCWSTR format, auto... args) {
        for (WCHAR& c : buffer)
            c = kSentinel;
        const int written = _snwprintf(buffer, 8, format, args...);
        EXPECT_EQ(buffer[0], 0) << label;
        return Refused{label, hvr::Format(format, args...), Length(format, args...), written};
    };
    // The cases run while the array below is being built, so the capture is opened ahead of it.
    hvr::DebugCapture capture;
    // Each of the two fields together is within the ceiling, and it is their sum that passes it,
    // so the running total has to be checked. INT_MIN is its own case because its absolute value
    // does not fit an int.
    const Refused cases[] = {
        refused("star width", u"%*d", atCeiling + 1, 1),
        refused("decimal width", u"%2147483647d", 1),
        refused("width past every integer", u"%99999999999999999999999d", 1),
        refused("INT_MIN star width", u"%*d", INT_MIN, 1),
        refused("two fields together", u"%*d%*d", atCeiling / 2 + 1, 1, atCeiling / 2 + 1, 1),
        refused("integer precision", u"%.*d", INT_MAX, 1),
        refused("float precision", u"%.*f", INT_MAX, 1.0),
        refused("float width", u"%*e", INT_MAX, 1.0),
        refused("text width", u"%*s", atCeiling + 1, u"x"),
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_TRUE(c.viaFormat.empty());
        EXPECT_EQ(c.viaLength, 0U);
        EXPECT_EQ(c.viaBuffer, -1);
    }
    EXPECT_TRUE(capture.Contains(u"ceiling"));

    // Within the ceiling a small buffer is cut, not refused.
    EXPECT_EQ(_snwprintf(buffer, 8, u"%*d", atCeiling, 1), -1);
    // Eight units hold seven of the leading spaces and the terminator.
    EXPECT_EQ(std::u16string(buffer), u"       ");
}

TEST(WideFormat, BoundedFormsWriteAtMostCountAndTerminate)
{
    // The text has five characters, so a count of 6 is the smallest that fits. A count of 5 leaves
    // room for four and the terminator, and a count of 1 for the terminator alone.
    struct Case {
        size_t count;
        int result;
        const char16_t* text;
    } cases[] = {
        {16, 5, u"ab 12"}, {6, 5, u"ab 12"}, {5, -1, u"ab 1"}, {2, -1, u"a"}, {1, -1, u""},
    };
    using Bounded = int (*)(LPWSTR, size_t, LPCWSTR, ...);
    // Both functions have the same signature and must behave alike, so they share one table.
    const Bounded forms[] = {_snwprintf, swprintf};
    for (Bounded form : forms) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.count);
            WCHAR buffer[16];
            std::fill(std::begin(buffer), std::end(buffer), kSentinel);
            EXPECT_EQ(form(buffer, c.count, u"%s %d", u"ab", 12), c.result);
            EXPECT_EQ(std::u16string(buffer), c.text);
            // Everything from count onward must still hold the sentinel, even when the text was
            // cut.
            for (size_t i = c.count; i < 16; ++i)
                EXPECT_EQ(buffer[i], kSentinel) << "written past count at " << i;
        }
    }

    WCHAR buffer[4] = {kSentinel, kSentinel, kSentinel, kSentinel};
    // With no room for a terminator the buffer must stay untouched, so the caller may not read it
    // as a string.
    EXPECT_EQ(_snwprintf(buffer, 0, u"x"), -1);
    EXPECT_EQ(buffer[0], kSentinel) << "count 0 writes nothing";
    EXPECT_EQ(_snwprintf(buffer, 4, u""), 0);
    EXPECT_EQ(buffer[0], 0);

    hvr::DebugCapture capture;
    EXPECT_EQ(_snwprintf(nullptr, 4, u"x"), -1);
    buffer[0] = kSentinel;
    // A null format is an error, but the buffer is still made an empty string, so a caller that
    // ignores the result reads no stale text.
    EXPECT_EQ(_snwprintf(buffer, 4, nullptr), -1);
    EXPECT_EQ(buffer[0], 0);
    EXPECT_TRUE(hvr::Format(nullptr).empty());
    EXPECT_EQ(Length(nullptr), 0U);
    EXPECT_TRUE(capture.Contains(u"null format"));
    EXPECT_TRUE(capture.Contains(u"null target"));
}

// The string class asks for the length and then prints with the same list.
std::u16string LengthThenPrint(LPCWSTR format, ...)
{
    va_list args;
    va_start(args, format);
    // The list is handed to three calls without being restarted or copied, so each of them must
    // work on its own copy. vsnprintf makes no such promise, which is why Reference copies its
    // list.
    const size_t length = hvr::FormatLengthV(format, args);
    auto buffer = std::make_unique<WCHAR[]>(length + 1);
    const int written = vswprintf(buffer.get(), length + 1, format, args);
    const std::u16string again = hvr::FormatV(format, args);
    va_end(args);
    EXPECT_EQ(written, static_cast<int>(length));
    EXPECT_EQ(again, std::u16string(buffer.get()));
    return std::u16string(buffer.get());
}

TEST(WideFormat, OneArgumentListServesSeveralCalls)
{
    // The list mixes pointers, 32-bit and 64-bit integers, a double and a star width. If one call
    // left it advanced, the next would start at the wrong argument and the results would differ.
    EXPECT_EQ(LengthThenPrint(u"%s|%d|%I64d|%.2f|%*s", u"one", 2, 3LL, 4.0, 3, u"5"), u"one|2|3|4.00|  5");
}

} // namespace
