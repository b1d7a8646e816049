/*
 * Checks that a file name is joined to the program folder within a caller's buffer. The result is
 * the text length without the terminator, or 0 with the buffer unchanged. Each test starts with a
 * known folder and a buffer full of '#', so any stray write can be seen.
 */
#include "common/ModulePath.h"

#include "platform/Sandbox.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kBufferSize = 64;
constexpr WCHAR kFill = u'#';

class ModulePathTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The program folder is static state that outlives the fixture, so TearDown has to put it
        // back for later tests.
        m_savedFolder = hvr::Sandbox::ProgramFolder();
        hvr::Sandbox::SetProgramFolder(u"\\Storage\\Unit\\");
        std::fill(std::begin(m_buffer), std::end(m_buffer), kFill);
    }
    void TearDown() override { hvr::Sandbox::SetProgramFolder(m_savedFolder); }

    bool Untouched() const
    {
        return std::all_of(std::begin(m_buffer), std::end(m_buffer), [](WCHAR c) { return c == kFill; });
    }

    std::u16string m_savedFolder;
    WCHAR m_buffer[kBufferSize];
};

TEST_F(ModulePathTest, NullNameGivesTheFolderWithItsBackslash)
{
    const std::u16string folder = u"\\Storage\\Unit\\";
    EXPECT_EQ(MakeModulePath(m_buffer, kBufferSize, nullptr), static_cast<int>(folder.size()));
    EXPECT_EQ(std::u16string(m_buffer), folder);
}

TEST_F(ModulePathTest, FitsExactlyOrLeavesTheBufferUnchanged)
{
    const std::u16string expected = u"\\Storage\\Unit\\Layout.xml";
    // The folder has 14 characters and the name 10, so 25 are needed with the terminator.
    const int exact = static_cast<int>(expected.size()) + 1; // with the terminator

    // The refused call must come first: Untouched looks at the whole buffer, which the successful
    // call fills.
    EXPECT_EQ(MakeModulePath(m_buffer, exact - 1, u"Layout.xml"), 0);
    EXPECT_TRUE(Untouched());

    EXPECT_EQ(MakeModulePath(m_buffer, exact, u"Layout.xml"), static_cast<int>(expected.size()));
    EXPECT_EQ(std::u16string(m_buffer), expected);
    EXPECT_EQ(m_buffer[exact], kFill) << "nothing written past the size given";
}

TEST_F(ModulePathTest, NullBufferOrNoRoomGivesZero)
{
    EXPECT_EQ(MakeModulePath(nullptr, kBufferSize, u"a"), 0);
    EXPECT_EQ(MakeModulePath(m_buffer, 0, u"a"), 0);
    EXPECT_EQ(MakeModulePath(m_buffer, -5, nullptr), 0);
    EXPECT_TRUE(Untouched());
}

} // namespace
