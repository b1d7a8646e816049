// What the program tells without --verbose while the pages run: a layout,
// language or skin file a page asks for and the unit lacks is one warning,
// however often the page asks, and the run goes on; a page's failed write (a
// read-only flash folder, a full volume) is one warning naming the file and
// the error.

#include "pagehost/program/tests/UnitTree.h"

#include "platform/FileFaults.h"
#include "platform/testing/ReadOnlyFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using namespace hostprogtest;
using hvr::FileFault;
using hvr::FileFaults;

// The launcher shown, the settings, the launcher again: its files are asked
// for again and again (its skin is read for the snapshot).
constexpr const char* kBackAndForth = "show 1\nshow 17\nshow 1\nsnapshot again\n";

TEST(HostProgramWarnings, EachMissingFileAPageAsksForIsOneWarningAndTheRunGoesOn)
{
    struct Case {
        const char* file;
        const char* warning;
    } cases[] = {
        {"HomeDeck.Xml", "warning: \\PageHost\\HomeDeck.Xml: no such layout file (asked for by page 1, HomeDeck.QPage)"},
        {"LauncherLang.lng",
         "warning: \\PageHost\\LauncherLang.lng: no such language file (asked for by page 1, HomeDeck.QPage)"},
        {"HomeDeck.qskin",
         "warning: \\PageHost\\HomeDeck.qskin: no such skin file (asked for by page 1, HomeDeck.QPage)"},
        {"CarLogos.qskin", "warning: \\PageHost\\CarLogos.qskin: no such skin file (asked for through the host layer)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        UnitTree tree;
        ASSERT_TRUE(fs::remove(tree.Program() / c.file));
        HostOptions options = On(tree);
        options.page = 1;
        options.snapshots = tree.Root() + "/shots";
        Result result = RunProgram(options);
        EXPECT_EQ(result.exit, HostProgram::kExitDone) << result.err;
        EXPECT_EQ(Count(result.err, c.warning), 1u) << result.err;
        EXPECT_TRUE(fs::exists(tree.Root() + "/shots/page-1.png"));

        const fs::path scenario = fs::path(tree.Root()) / "again.scenario";
        WriteFile(scenario, kBackAndForth);
        options.page.reset();
        options.scenarios = {scenario.string()};
        options.updateGolden = true;
        result = RunProgram(options);
        EXPECT_EQ(result.exit, HostProgram::kExitDone) << result.out << result.err;
        EXPECT_EQ(Count(result.err, c.warning), 1u) << result.err;
    }
}

TEST(HostProgramWarnings, TheDemoUnitGivesNoWarning)
{
    UnitTree tree;
    const fs::path scenario = fs::path(tree.Root()) / "pages.scenario";
    WriteFile(scenario, "show 1\nsnapshot a\nshow 13 5\nsnapshot b\nshow 17 8\nsnapshot c\nshow 77 2\nsnapshot d\n"
                        "show 94\nsnapshot e\n");
    HostOptions options = On(tree);
    options.scenarios = {scenario.string()};
    options.snapshots = tree.Root() + "/shots";
    options.updateGolden = true;
    const Result result = RunProgram(options);
    EXPECT_EQ(result.exit, HostProgram::kExitDone) << result.out << result.err;
    EXPECT_EQ(result.err.find("warning: "), std::string::npos) << result.err;
}

// With the demo's logo chosen and the unit's functions reported, a long press
// on the logo shows the clock, which the launcher keeps in
// \HVRFlash\$HVR$\LogoShow.cfg.
constexpr const char* kLogoPress =
    "show 1\n"
    "event CommSvc 163 block u32:0xFFFFFFFF u8:0xFF u8:0xFF u8:0xFF u8:0xFF u8:0xFF zero:7 u8:1\n"
    "press 436\nwait 800\nrelease 436\nexpect 500 shown\n";

class PageWrites : public testing::Test {
protected:
    void SetUp() override
    {
        WriteFile(m_tree.Root() + "/logo.scenario", kLogoPress);
        fs::copy_file(fs::path(HVR_DEMO_DIR) / "HVRFlash" / "Logo.cfg", m_tree.Root() + "/HVRFlash/Logo.cfg");
        m_options = On(m_tree);
        m_options.scenarios = {m_tree.Root() + "/logo.scenario"};
    }
    void TearDown() override { FileFaults::Clear(); }

    std::string Flash() const { return m_tree.Root() + "/HVRFlash/$HVR$"; }
    // A run from the logo shown, as the last one may have kept the clock.
    Result Run()
    {
        fs::remove(Flash() + "/LogoShow.cfg");
        return RunProgram(m_options);
    }

    UnitTree m_tree;
    HostOptions m_options;
};

TEST_F(PageWrites, AWriteToAReadOnlyFlashFolderIsOneWarning)
{
    WriteFile(Flash() + "/LogoShow.cfg", "old");
    hvr::testing::ReadOnlyFolder readOnly(Flash());
    ASSERT_TRUE(readOnly.Ready());
    const Result result = RunProgram(m_options);
    EXPECT_EQ(result.exit, HostProgram::kExitDone) << result.out << result.err;
    EXPECT_EQ(result.err, "warning: \\HVRFlash\\$HVR$\\LogoShow.cfg.tmp: cannot be written: access denied\n");
    EXPECT_EQ(ReadFile(Flash() + "/LogoShow.cfg"), "old");
}

TEST_F(PageWrites, AFullVolumeAtEachStepOfAWriteIsOneWarning)
{
    FileFaults::Arm(0, FileFault::None);
    Result result = Run();
    ASSERT_EQ(result.exit, HostProgram::kExitDone) << result.err;
    EXPECT_EQ(result.err, "") << "a clean run";
    const size_t steps = FileFaults::Calls();
    ASSERT_GT(steps, 0u);
    for (size_t step = 1; step <= steps; ++step) {
        SCOPED_TRACE(step);
        FileFaults::Arm(step, FileFault::VolumeFull);
        result = Run();
        EXPECT_EQ(result.exit, HostProgram::kExitDone) << result.err;
        EXPECT_EQ(Count(result.err, "\n"), 1u) << result.err;
        EXPECT_EQ(result.err.rfind("warning: \\HVRFlash\\$HVR$\\LogoShow.cfg", 0), 0u) << result.err;
        EXPECT_NE(result.err.find(": the disk is full\n"), std::string::npos) << result.err;
    }
}

} // namespace
