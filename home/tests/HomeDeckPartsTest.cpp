// The launcher's table-driven pieces on their own: the button file, the
// date texts, the paths of the flash files and the alternative layout.

#include "home/ButtonFile.h"
#include "home/CHVRHomeDeck.h"
#include "home/ClockText.h"
#include "home/HomeDeckIds.h"
#include "home/LauncherFiles.h"
#include "home/HomeSvcBinder.h"
#include "home/MoveLayout.h"
#include "platform/Debug.h"
#include "platform/testing/TempSandbox.h"
#include "services/core/SvcBlockTable.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace home;

namespace {

constexpr const char* kButtonFilePath = "HVRFlash/$HVR$/Buttons.cfg";

std::string Words(const std::vector<int32_t>& words)
{
    std::string bytes;
    for (int32_t word : words)
        for (int i = 0; i < 4; ++i)
            bytes += static_cast<char>((static_cast<uint32_t>(word) >> (8 * i)) & 0xFF);
    return bytes;
}

class ButtonFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_sandbox.Ready());
        std::filesystem::create_directories(m_sandbox.Linux("HVRFlash/$HVR$"));
    }
    void Write(const std::string& bytes) { hvr::testing::TempSandbox::WriteLinuxFile(Path(), bytes); }
    std::string Path() const { return m_sandbox.Linux(kButtonFilePath); }

    hvr::testing::TempSandbox m_sandbox{"home-buttons"};
};

} // namespace

TEST_F(ButtonFileTest, ReadTakesASoundFileAndRefusesBadCountsAndIndices)
{
    std::vector<int32_t> full = {47};
    for (int i = 0; i < 47; ++i)
        full.push_back(46 - i);
    struct Case {
        const char* name;
        std::optional<std::string> bytes; // none: no file
        int result;
        std::vector<int> indices;
    } cases[] = {
        {"missing", std::nullopt, 0, {}},
        {"three", Words({3, 1, 2, 3}), 1, {1, 2, 3}},
        {"none", Words({0}), 1, {}},
        {"all 47", Words(full), 1, {}},
        {"negative count", Words({-1, 1}), 0, {}},
        {"count above 47", Words({48, 1, 2}), 0, {}},
        {"huge count", Words({0x7FFFFFFF}), 0, {}},
        {"fewer indices than counted", Words({3, 1, 2}), 0, {}},
        {"no count", std::string("\x01\x00", 2), 0, {}},
        {"index 47", Words({2, 5, 47}), 0, {}},
        {"negative index", Words({2, -3, 5}), 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(Path());
        if (c.bytes)
            Write(*c.bytes);
        int count = -7;
        int indices[ButtonFile::kMaxIndices] = {};
        EXPECT_EQ(ButtonFile::Read(count, indices), c.result);
        if (c.result == 0) {
            EXPECT_EQ(count, 0);
            continue;
        }
        if (std::string(c.name) == "all 47") {
            ASSERT_EQ(count, 47);
            EXPECT_EQ(indices[0], 46);
            EXPECT_EQ(indices[46], 0);
            continue;
        }
        EXPECT_EQ(std::vector<int>(indices, indices + count), c.indices);
    }
    m_sandbox.ExpectNoHandleLeftOpen();
}

TEST_F(ButtonFileTest, SaveWritesTheCountAndIndicesAnew)
{
    Write(Words({5, 1, 2, 3, 4, 5}));
    EXPECT_EQ(ButtonFile::Save({3, 4, 46}), 1);
    EXPECT_EQ(hvr::testing::TempSandbox::ReadLinuxFile(Path()), Words({3, 3, 4, 46}));
    int count = 0;
    int indices[ButtonFile::kMaxIndices] = {};
    EXPECT_EQ(ButtonFile::Read(count, indices), 1);
    EXPECT_EQ(std::vector<int>(indices, indices + count), (std::vector<int>{3, 4, 46}));
    // Nothing to save: the count 0 is written and the answer is 0.
    EXPECT_EQ(ButtonFile::Save({}), 0);
    EXPECT_EQ(hvr::testing::TempSandbox::ReadLinuxFile(Path()), Words({0}));
    EXPECT_FALSE(std::filesystem::exists(Path() + ".tmp"));
    m_sandbox.ExpectNoHandleLeftOpen();
}

TEST(HomeDeckTexts, EnglishDateNamesOnlyRealMonths)
{
    struct Case {
        int year, month, day;
        const char16_t* text;
    } cases[] = {
        {2014, 3, 2, u"2nd Mar. 2014"},  {2014, 1, 1, u"1st Jan. 2014"},  {2014, 12, 31, u"31st Dec. 2014"},
        {2014, 5, 23, u"23rd May. 2014"}, {2014, 6, 11, u"11th Jun. 2014"}, {2014, 7, 22, u"22nd Jul. 2014"},
        {2014, 0, 2, u"2nd  2014"},      {2014, 13, 2, u"2nd  2014"},      {2014, -2147483647 - 1, 2, u"2nd  2014"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.month << "/" << c.day);
        EXPECT_EQ(ClockText::EnglishDate(c.year, c.month, c.day), c.text);
    }
    EXPECT_EQ(ClockText::UnitDate(2014, 3, 2, u"/", u"/", u""), u"2014/3/2");
    EXPECT_EQ(ClockText::NumericDate(2014, 3, 2), u"02-03-2014");
    EXPECT_EQ(ClockText::Clock(7, 5), u"07.05");
}

TEST(HomeDeckTexts, WeekdayOfADateBlockFarOutOfRangeIsNone)
{
    constexpr int kMin = -2147483647 - 1;
    EXPECT_EQ(ClockText::Weekday(2024, 2, 29, 12, 0), 4) << "a Thursday";
    EXPECT_EQ(ClockText::Weekday(kMin, 2, 29, 12, 0), ClockText::kNoWeekday);
    EXPECT_EQ(ClockText::Weekday(2024, kMin, 29, 12, 0), ClockText::kNoWeekday);
}

TEST(HomeDeckPaths, APathThatDoesNotFitItsBufferIsRefused)
{
    WCHAR path[LauncherFiles::kPathChars];
    struct Case {
        size_t folderChars;
        size_t nameChars;
        bool fits;
    } cases[] = {
        {10, 10, true},
        {200, 58, true},   // 200 + 1 + 58 + terminator = 260
        {200, 59, false},
        {259, 0, false},
        {1000, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.folderChars << "+" << c.nameChars);
        const std::u16string folder(c.folderChars, u'f');
        const std::u16string name(c.nameChars, u'n');
        path[LauncherFiles::kPathChars - 1] = u'#';
        EXPECT_EQ(LauncherFiles::JoinPath(folder.c_str(), name.c_str(), path), c.fits);
        if (c.fits)
            EXPECT_EQ(std::u16string(path), folder + u"\\" + name);
        else
            EXPECT_EQ(path[0], 0);
    }
}

TEST(HomeDeckMoveLayout, ColumnsSpreadOverTheScreenAndTooFewMovesPlaceNothing)
{
    struct Case {
        int moves, slot;
        bool placed;
        int x, y;
    } cases[] = {
        {10, 0, true, 2, 20},  {10, 1, true, 2, 190}, {10, 2, true, 206, 20}, {10, 9, true, 818, 190},
        {2, 0, true, 412, 20}, {3, 1, true, 412, 190}, {1, 0, false, 0, 0},   {0, 0, false, 0, 0},
        {-4, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.moves << " moves, slot " << c.slot);
        int x = 0;
        int y = 0;
        EXPECT_EQ(MoveLayout::Place(c.moves, c.slot, x, y), c.placed);
        if (c.placed) {
            EXPECT_EQ(x, c.x);
            EXPECT_EQ(y, c.y);
        }
    }
}

// The launcher's registration step between the binder's two attempts writes
// none of the common binder's lines, whatever becomes of it.
TEST(HomeSvcRegisterQuiet, TellsWhatFailedAndWritesNoLog)
{
    hvr::testing::TempSandbox sandbox("hvr-home-register");
    ASSERT_TRUE(sandbox.Ready());
    ASSERT_TRUE(sandbox.UseProgramFolder(u"\\PageHost\\"));
    struct Case {
        const char* name;
        LPCWSTR library;
        unsigned short result;
    } cases[] = {
        {"no path", nullptr, 1},
        {"library missing", u"MissingSvc.dll", 8001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hvr::DebugCapture capture;
        EXPECT_EQ(SvcRegisterQuiet(c.library), c.result);
        for (std::u16string_view line : {u"Laod Dll", u"GetProcAddress Dll", u"Regedit Dll"})
            EXPECT_FALSE(capture.Contains(line));
    }
}

// The blocks the launcher declares for itself are the size the stand-in
// CommSvc hands out for their codes, so the page never reads past them.
TEST(HomeDeckBlocks, ThePagesOwnBlocksAreTheSizeTheServiceHandsOut)
{
    struct Case {
        UINT code;
        size_t pageSize;
    } cases[] = {
        {kCommButtonOrder, sizeof(FUNSORDER)},
        {kCommLogoInfo, kLogoInfoSize},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(hvr::ReportBlockSize(WM_HVRCOMMINFO, c.code), c.pageSize);
    }
}
