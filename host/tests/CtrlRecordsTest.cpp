/*
 * Checks the two owning records that hosts and pages exchange, a list item and a control's layout
 * data, for their state after construction, what Release frees, and how image entries are read as
 * numbers. Texts come from one helper that allocates with the array form of new, because the
 * records free them with delete[]. Neither record has a destructor, so a test that fills one must
 * call Release itself before the record goes out of scope. Several tests rely on a leak or double
 * free being caught by the sanitizers instead of by an expectation.
 */
#include "host/stCtrlData.h"
#include "host/stListItem.h"

#include "platform/Debug.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Returns a heap copy that the receiving record must own. The length excludes the terminator, so
// one more character is allocated and copied: "Row" takes 4. The byte count relies on WCHAR being
// as wide as char16_t.
WCHAR* NewText(const char16_t* text)
{
    const std::size_t length = std::char_traits<char16_t>::length(text);
    WCHAR* copy = new WCHAR[length + 1];
    std::memcpy(copy, text, (length + 1) * sizeof(WCHAR));
    return copy;
}

TEST(stListItem, StartsEmptyAndFreesItsTextOnceOverTwoReleases)
{
    stListItem item;
    EXPECT_EQ(item.nIndex, -1);
    EXPECT_EQ(item.nSubIndex, -1);
    EXPECT_EQ(item.pText, nullptr);
    EXPECT_EQ(item.nData, -1);

    item.pText = NewText(u"Row");
    item.Release();
    EXPECT_EQ(item.pText, nullptr);
    item.Release(); // a second release must not free the text again (ASan)
    EXPECT_EQ(item.pText, nullptr);
}

// A record filled the way the layout reader fills it; released twice, every
// array goes exactly once (AddressSanitizer and LeakSanitizer check both).
TEST(stCtrlData, ReleaseFreesEveryFilledArrayOnceAndClearsTheCounts)
{
    stCtrlData data;
    stCtrlData zero;
    // A byte comparison works here because the constructor clears the whole object with memset,
    // padding included; member-wise initialisation would not promise that.
    EXPECT_EQ(std::memcmp(&data, &zero, sizeof(data)), 0);
    EXPECT_EQ(data.pszLangFile, nullptr);
    EXPECT_EQ(data.byImageCount, 0);

    data.uCtrlID = 7;
    data.pszLangFile = NewText(u"Page.lng");
    data.pszSkinFile = NewText(u"Page.qsk");
    data.pszImages[0] = NewText(u"3");
    data.pszImages[1] = NewText(u"4");
    data.byImageCount = 2;
    // Each of these three arrays needs its count set too: Release skips an array whose count is 0,
    // which would leak it.
    data.pStringList = new DWORD[2]{1, 2};
    data.byStringCount = 2;
    data.pLangIndexes = new int[1]{5};
    data.byLangIndexCount = 1;
    data.pCommands = new stCtrlCmd[1]{{kCtrlCmdBindKey, 42, 1}};
    data.byCommandCount = 1;

    data.Release();
    EXPECT_EQ(data.pszLangFile, nullptr);
    EXPECT_EQ(data.pszSkinFile, nullptr);
    EXPECT_EQ(data.pszImages[0], nullptr);
    EXPECT_EQ(data.pszImages[1], nullptr);
    EXPECT_EQ(data.byImageCount, 0);
    EXPECT_EQ(data.pStringList, nullptr);
    EXPECT_EQ(data.pLangIndexes, nullptr);
    EXPECT_EQ(data.pCommands, nullptr);
    data.Release();
}

// An image count above the record's 20 entries (a damaged layout) is capped:
// neither reading nor freeing touches memory past the image array.
TEST(stCtrlData, ImageCountAboveCapacityIsCappedWhereImagesAreReadAndFreed)
{
    // The capture must exist before Release runs, since that is where the capping message is
    // printed; ImageCount caps silently.
    hvr::DebugCapture capture;
    stCtrlData data;
    // Every slot gets a text, so a Release that stopped before the cap would show up as a leak.
    for (int i = 0; i < stCtrlData::kMaxImages; ++i)
        data.pszImages[i] = NewText(u"9");
    data.byImageCount = 200;
    data.rcText = {1, 2, 3, 4}; // the bytes right after the array stay untouched

    EXPECT_EQ(data.ImageCount(), stCtrlData::kMaxImages);
    EXPECT_EQ(data.ImageIndex(stCtrlData::kMaxImages - 1), 9);
    EXPECT_EQ(data.ImageIndex(stCtrlData::kMaxImages), -1);

    data.Release();
    EXPECT_EQ(data.byImageCount, 0);
    EXPECT_EQ(data.rcText.left, 1);
    EXPECT_TRUE(capture.Contains(u"capped"));
}

// The last case tests the overflow guard: after nine digits the value is 999999999, above
// (2147483647 - 9) / 10 = 214748363, so the tenth digit is refused before the multiplication.
TEST(stCtrlData, ImageIndexReadsDecimalEntriesAndRefusesOthers)
{
    struct Case {
        const char16_t* text;
        int expected;
    } cases[] = {
        {u"0", 0}, {u"12", 12}, {u"10000", 10000}, {u"", -1}, {u"1a", -1}, {u"-3", -1}, {u"99999999999", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        stCtrlData data;
        data.pszImages[0] = NewText(c.text);
        data.byImageCount = 1;
        EXPECT_EQ(data.ImageIndex(0), c.expected);
        data.Release();
    }
    // This record owns nothing, so it needs no Release; the count admits entry 0 and the null
    // check then refuses it.
    stCtrlData missing;
    missing.byImageCount = 1; // entry left null
    EXPECT_EQ(missing.ImageIndex(0), -1);
}

TEST(stCtrlData, AllZeroTextRectFontAndNoLanguageIndexMeanUnset)
{
    stCtrlData data;
    EXPECT_FALSE(data.HasTextRect());
    EXPECT_FALSE(data.HasFont());
    EXPECT_FALSE(data.HasText());
    // One non-zero field is enough to make a rectangle or font count as set, whereas a text needs
    // both the array and its count.
    data.rcText.bottom = 1;
    data.lfFont.lfHeight = 22;
    data.pLangIndexes = new int[1]{3};
    data.byLangIndexCount = 1;
    EXPECT_TRUE(data.HasTextRect());
    EXPECT_TRUE(data.HasFont());
    EXPECT_TRUE(data.HasText());
    data.Release();
}

} // namespace
