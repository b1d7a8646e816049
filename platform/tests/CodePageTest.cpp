/*
 * Pins down how MultiByteToWideChar and WideCharToMultiByte treat size queries, exact and short
 * buffers, explicit lengths, malformed text and unusable arguments. Output buffers are filled with
 * sentinels where a test must show that nothing was written, and the last error is cleared before
 * each call expected to fail, so the code checked afterwards comes from that call. The tests share
 * only constants and can run in any order.
 */
#include "platform/CodePage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

namespace {

// Neither sentinel occurs in the texts converted below, so an untouched slot can be told from a
// written one.
constexpr WCHAR kWideSentinel = 0x7777;
constexpr char kNarrowSentinel = 0x55;
constexpr UINT kWesternCodePage = 1252;

// "hé" followed by U+1F600: 1 + 2 + 4 bytes, 1 + 1 + 2 UTF-16 units.
constexpr char kNarrow[] = "h\xC3\xA9\xF0\x9F\x98\x80";
constexpr char16_t kWide[] = u"h\u00E9\U0001F600";
// Both counts leave out the terminator, hence the + 1 wherever a source length of -1 is passed.
constexpr int kNarrowBytes = 7;
constexpr int kWideUnits = 4;

TEST(CodePage, SizeQueryCountsTheTerminatorOnlyForZeroTerminatedSources)
{
    // CP_ACP has to meet the same numbers as CP_UTF8, so the ANSI code page is expected to be
    // UTF-8. A single-byte code page would turn the 7 bytes into 7 units, not 4.
    for (UINT codePage : {CP_ACP, CP_UTF8}) {
        SCOPED_TRACE(codePage);
        EXPECT_EQ(MultiByteToWideChar(codePage, 0, kNarrow, -1, nullptr, 0), kWideUnits + 1);
        EXPECT_EQ(MultiByteToWideChar(codePage, 0, kNarrow, kNarrowBytes, nullptr, 0), kWideUnits);
        EXPECT_EQ(MultiByteToWideChar(codePage, 0, kNarrow, 1, nullptr, 0), 1);
        WCHAR unused = kWideSentinel;
        // A target size of 0 makes the call a size query even when the buffer pointer is not null:
        // it returns 5 and leaves the unit alone.
        EXPECT_EQ(MultiByteToWideChar(codePage, 0, kNarrow, -1, &unused, 0), kWideUnits + 1);
        EXPECT_EQ(unused, kWideSentinel);

        EXPECT_EQ(WideCharToMultiByte(codePage, 0, kWide, -1, nullptr, 0, nullptr, nullptr), kNarrowBytes + 1);
        EXPECT_EQ(WideCharToMultiByte(codePage, 0, kWide, kWideUnits, nullptr, 0, nullptr, nullptr), kNarrowBytes);
    }
}

TEST(CodePage, ExactFitConvertsAndTooSmallWritesNothing)
{
    // The block holds exactly the 5 units needed, so a write beyond them would leave the
    // allocation, where a memory checker can see it.
    auto wide = std::make_unique<WCHAR[]>(kWideUnits + 1);
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, kNarrow, -1, wide.get(), kWideUnits + 1), kWideUnits + 1);
    // Building the string from the bare pointer relies on the call having written the terminator.
    EXPECT_EQ(std::u16string(wide.get()), kWide);

    auto narrow = std::make_unique<char[]>(kNarrowBytes + 1);
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, kWide, -1, narrow.get(), kNarrowBytes + 1, nullptr, nullptr),
              kNarrowBytes + 1);
    EXPECT_STREQ(narrow.get(), kNarrow);

    WCHAR small[8];
    std::fill(std::begin(small), std::end(small), kWideSentinel);
    SetLastError(ERROR_SUCCESS);
    // Four units would hold the text but not its terminator, so the call must fail. The array
    // really has 8 units, so even a write past the stated size would show up in the sentinels.
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, kNarrow, -1, small, kWideUnits), 0);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_TRUE(std::all_of(std::begin(small), std::end(small), [](WCHAR c) { return c == kWideSentinel; }));

    char smallNarrow[8];
    std::fill(std::begin(smallNarrow), std::end(smallNarrow), kNarrowSentinel);
    SetLastError(ERROR_SUCCESS);
    // The surrogate pair needs 4 bytes: 6 holds "hé" and part of it, which is no fit.
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, kWide, kWideUnits, smallNarrow, 6, nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    // Checks the whole buffer, so a conversion that wrote the first characters before running out
    // of room would fail here.
    EXPECT_TRUE(std::all_of(std::begin(smallNarrow), std::end(smallNarrow),
                            [](char c) { return c == kNarrowSentinel; }));
}

TEST(CodePage, ExplicitLengthsConvertEmbeddedZerosAndStopAtTheLength)
{
    WCHAR wide[4] = {kWideSentinel, kWideSentinel, kWideSentinel, kWideSentinel};
    // Length 3 covers 'a', the zero and 'b'. The fourth target slot is spare, to show whether a
    // terminator was added.
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "a\0b", 3, wide, 4), 3);
    // Both strings are given their length, since building them from a pointer alone would stop at
    // the embedded zero and compare only "a".
    EXPECT_EQ(std::u16string(wide, 3), std::u16string(u"a\0b", 3));
    EXPECT_EQ(wide[3], kWideSentinel) << "an explicit length adds no terminator";

    char narrow[4] = {kNarrowSentinel, kNarrowSentinel, kNarrowSentinel, kNarrowSentinel};
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"xyz", 2, narrow, 4, nullptr, nullptr), 2);
    EXPECT_EQ(std::string(narrow, 2), "xy");
    EXPECT_EQ(narrow[2], kNarrowSentinel);
}

TEST(CodePage, InvalidInputIsAlwaysRefused)
{
    // Decoded without checks, the overlong entry would give U+002F, the surrogate U+D800 and the
    // last one U+110000. The entry cut short meets the terminating zero where its third byte
    // should be.
    const char* malformed[] = {
        "\xFF",             // never a UTF-8 byte
        "a\x80",            // continuation without a lead
        "\xC0\xAF",         // overlong
        "\xED\xA0\x80",     // encoded surrogate
        "\xE2\x82",         // cut short
        "\xF4\x90\x80\x80", // above U+10FFFF
    };
    for (const char* text : malformed) {
        SCOPED_TRACE(testing::PrintToString(text));
        // Refusal must not depend on the flag. Windows itself substitutes U+FFFD for malformed
        // UTF-8 when the flag is absent, so this is stricter.
        for (DWORD flags : {DWORD{0}, MB_ERR_INVALID_CHARS}) {
            WCHAR out[8];
            SetLastError(ERROR_SUCCESS);
            EXPECT_EQ(MultiByteToWideChar(CP_UTF8, flags, text, -1, nullptr, 0), 0);
            EXPECT_EQ(GetLastError(), ERROR_NO_UNICODE_TRANSLATION);
            SetLastError(ERROR_SUCCESS);
            EXPECT_EQ(MultiByteToWideChar(CP_ACP, flags, text, -1, out, 8), 0);
            EXPECT_EQ(GetLastError(), ERROR_NO_UNICODE_TRANSLATION);
        }
    }

    // Covers a high surrogate at the end, a low one with no high before it, and a high one
    // followed by a letter. That last literal is split in two because "\xD800a" would read the 'a'
    // as another hex digit.
    const std::u16string loneSurrogates[] = {u"\xD800", u"a\xDC00", std::u16string(u"\xD800" u"a"),
                                             std::u16string(1, char16_t{0xDBFF})};
    for (const std::u16string& text : loneSurrogates) {
        char out[8];
        // Starts as TRUE, so the FALSE expected below must have been written by the call. The
        // default character offered must not rescue the text either.
        BOOL usedDefault = TRUE;
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, out, 8, "?", &usedDefault), 0);
        EXPECT_EQ(GetLastError(), ERROR_NO_UNICODE_TRANSLATION);
        EXPECT_EQ(usedDefault, FALSE);
        SetLastError(ERROR_SUCCESS);
        // With an explicit length the text ends without a terminator, so a trailing high surrogate
        // has to be refused because the input ends there.
        EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                      nullptr),
                  0);
        EXPECT_EQ(GetLastError(), ERROR_NO_UNICODE_TRANSLATION);
    }
}

TEST(CodePage, UnusableArgumentsAreInvalidParameters)
{
    WCHAR wide[8];
    char narrow[8];
    // Every case spoils one argument of a call that would otherwise be usable, in both directions.
    // Of the negative source lengths only -1 has a meaning, so -2 is refused.
    struct Case {
        const char* label;
        std::function<int()> toWide;
        std::function<int()> toNarrow;
    } cases[] = {
        {"other code page", [&] { return MultiByteToWideChar(kWesternCodePage, 0, "a", -1, wide, 8); },
         [&] { return WideCharToMultiByte(kWesternCodePage, 0, u"a", -1, narrow, 8, nullptr, nullptr); }},
        {"null source", [&] { return MultiByteToWideChar(CP_UTF8, 0, nullptr, -1, wide, 8); },
         [&] { return WideCharToMultiByte(CP_UTF8, 0, nullptr, -1, narrow, 8, nullptr, nullptr); }},
        {"zero source length", [&] { return MultiByteToWideChar(CP_UTF8, 0, "a", 0, wide, 8); },
         [&] { return WideCharToMultiByte(CP_UTF8, 0, u"a", 0, narrow, 8, nullptr, nullptr); }},
        {"negative source length", [&] { return MultiByteToWideChar(CP_UTF8, 0, "a", -2, wide, 8); },
         [&] { return WideCharToMultiByte(CP_UTF8, 0, u"a", -2, narrow, 8, nullptr, nullptr); }},
        {"negative target size", [&] { return MultiByteToWideChar(CP_UTF8, 0, "a", -1, wide, -1); },
         [&] { return WideCharToMultiByte(CP_UTF8, 0, u"a", -1, narrow, -1, nullptr, nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        for (const auto& convert : {c.toWide, c.toNarrow}) {
            SetLastError(ERROR_SUCCESS);
            EXPECT_EQ(convert(), 0);
            EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
        }
    }
}

} // namespace
