// The car logo or the clock: "Logo.cfg" and the logo skin, the user's
// choice in "LogoShow.cfg", the logo information block and the taps that
// switch the view.

#include "home/tests/HomeDeckTestSupport.h"

#include <filesystem>
#include <optional>

#include <gtest/gtest.h>

using namespace hometest;
namespace fs = std::filesystem;

namespace {

constexpr UINT kClock = 500;
constexpr UINT kLogo = 419;
constexpr UINT kClockPress = 439;
constexpr UINT kLogoPress = 436;
constexpr DWORD kHoldMs = 800;

constexpr const char* kFlash = "\\HVRFlash";
constexpr const char* kNandFlash = "\\NANDFlash";

bool LogoShown(const hvr::pagetest::PageFixture& f)
{
    return Shown(f, kLogo) && Shown(f, kLogoPress) && !Shown(f, kClock) && !Shown(f, kClockPress);
}

bool ClockShown(const hvr::pagetest::PageFixture& f)
{
    return !Shown(f, kLogo) && !Shown(f, kLogoPress) && Shown(f, kClock) && Shown(f, kClockPress) &&
           Shown(f, 416) && Shown(f, 420) && Shown(f, 431);
}

// A press held long enough for the control's held command.
void HoldFor(hvr::pagetest::PageFixture& f, UINT ctrl)
{
    ASSERT_TRUE(f.Press(ctrl));
    f.Advance(kHoldMs);
    ASSERT_TRUE(f.Release(ctrl));
}

std::string LogoShowPath(const hvr::pagetest::PageFixture& f, const char* root = kFlash)
{
    return SandboxPath(f, std::string(root) + "\\$HVR$\\LogoShow.cfg");
}

std::vector<BYTE> LogoInfo(BYTE first, BYTE last = 0)
{
    std::vector<BYTE> block(17, 0);
    block[0] = first;
    block[16] = last;
    return block;
}

} // namespace

TEST(HomeDeckLogo, LogoFilesAndSkinDecideBetweenLogoAndClock)
{
    using Items = std::optional<std::vector<std::u16string>>;
    const Items none;
    struct Case {
        const char* name;
        const char* root;
        Items logo;
        Items logoShow;
        bool bigSkin;
        bool failLoad;
        bool logoShown;
    } cases[] = {
        {"no files", kFlash, none, none, false, false, false},
        {"logo 5, no choice file", kFlash, Items{{u"5"}}, none, false, false, true},
        {"logo 5, the user chose the clock", kFlash, Items{{u"5"}}, Items{{u"0", u"0", u"0", u"0"}}, false, false,
         false},
        {"logo 5, a short choice file keeps the logo", kFlash, Items{{u"5"}}, Items{{u"0", u"0", u"0"}}, false, false,
         true},
        {"logo 104 against 101 logos", kFlash, Items{{u"104"}}, none, false, false, false},
        {"logo 104 against 110 logos", kFlash, Items{{u"104"}}, none, true, false, true},
        {"logo 100, the last of 101", kFlash, Items{{u"100"}}, none, false, false, true},
        {"logo -1", kFlash, Items{{u"-1"}}, none, false, false, false},
        {"an empty logo file", kFlash, Items{std::vector<std::u16string>{}}, none, false, false, false},
        {"the image does not load", kFlash, Items{{u"5"}}, none, false, true, false},
        {"the NAND flash without HVRFlash", kNandFlash, Items{{u"7"}}, none, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto f = c.bigSkin ? MakeFixture("", {std::string(HOME_TEST_DATA_DIR) + "/CarLogos.qskin"}) : MakeFixture();
        ASSERT_TRUE(f->Ready());
        // At start nothing is there: the clock.
        EXPECT_TRUE(ClockShown(*f));
        fs::create_directories(SandboxPath(*f, c.root));
        if (c.logo)
            WriteListFile(SandboxPath(*f, std::string(c.root) + "\\Logo.cfg"), *c.logo);
        if (c.logoShow)
            WriteListFile(LogoShowPath(*f, c.root), *c.logoShow);
        if (c.failLoad)
            f->Layer().SetLoadImageResult(E_FAIL);
        RaiseComm(*f, 256, hvr::SvcData::Value(0));
        EXPECT_EQ(LogoShown(*f), c.logoShown);
        EXPECT_EQ(ClockShown(*f), !c.logoShown);
        if (c.logoShown) {
            EXPECT_TRUE(f->State(kLogo)->image.bHasPicture);
        }
        EXPECT_EQ(f->CloseAndCheck(), "");
    }
}

TEST(HomeDeckLogo, TapsSwitchTheViewAndKeepTheChoiceOnAFreshFlash)
{
    auto f = MakeFixture();
    ASSERT_TRUE(f->Ready());
    fs::create_directories(SandboxPath(*f, kFlash));
    WriteListFile(SandboxPath(*f, "\\HVRFlash\\Logo.cfg"), {u"5"});
    RaiseComm(*f, 256, hvr::SvcData::Value(0));
    ASSERT_TRUE(LogoShown(*f));
    ASSERT_FALSE(fs::exists(SandboxPath(*f, "\\HVRFlash\\$HVR$")));

    HoldFor(*f, kLogoPress);
    EXPECT_TRUE(ClockShown(*f));
    EXPECT_EQ(ReadListFile(LogoShowPath(*f)), (std::vector<std::u16string>{u"0", u"0", u"0", u"0"}));

    HoldFor(*f, kClockPress);
    EXPECT_TRUE(LogoShown(*f));
    EXPECT_EQ(ReadListFile(LogoShowPath(*f)), (std::vector<std::u16string>{u"0", u"0", u"0", u"1"}));

    // The choice is read back on the next logo reload.
    HoldFor(*f, kLogoPress);
    RaiseComm(*f, 256, hvr::SvcData::Value(0));
    EXPECT_TRUE(ClockShown(*f));
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(HomeDeckLogo, AClockTapWithoutALogoChangesNothing)
{
    auto f = MakeFixture();
    ASSERT_TRUE(f->Ready());
    fs::create_directories(SandboxPath(*f, kFlash));
    WriteListFile(SandboxPath(*f, "\\HVRFlash\\Logo.cfg"), {u"104"});
    RaiseComm(*f, 256, hvr::SvcData::Value(0));
    ASSERT_TRUE(ClockShown(*f));
    HoldFor(*f, kClockPress);
    EXPECT_TRUE(ClockShown(*f));
    EXPECT_FALSE(fs::exists(LogoShowPath(*f)));
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(HomeDeckLogo, LogoInfoBlockPermitsTheLogoWithoutChangingTheChoice)
{
    auto f = MakeFixture();
    ASSERT_TRUE(f->Ready());
    fs::create_directories(SandboxPath(*f, kFlash));
    WriteListFile(SandboxPath(*f, "\\HVRFlash\\Logo.cfg"), {u"5"});
    RaiseComm(*f, 256, hvr::SvcData::Value(0));
    ASSERT_TRUE(LogoShown(*f));

    RaiseBlock(*f, 262, LogoInfo(0));
    EXPECT_TRUE(ClockShown(*f));
    EXPECT_FALSE(fs::exists(LogoShowPath(*f)));
    // A press on the clock is refused while the logo is not permitted.
    HoldFor(*f, kClockPress);
    EXPECT_TRUE(ClockShown(*f));

    RaiseBlock(*f, 262, LogoInfo(1, 9));
    EXPECT_TRUE(LogoShown(*f));
    // An equal block changes nothing, even after the view was switched.
    HoldFor(*f, kLogoPress);
    RaiseBlock(*f, 262, LogoInfo(1, 9));
    EXPECT_TRUE(ClockShown(*f));
    EXPECT_EQ(f->CloseAndCheck(), "");
}
