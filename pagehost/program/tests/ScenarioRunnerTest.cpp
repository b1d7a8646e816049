// The scenario runner and the host session on the test plug-in (TestDeck,
// page 77): a scenario with expects passes; a wrong expect fails with its line
// and what was seen and the run goes on; a line that cannot run stops it with
// file and line; the plug-in is closed with nothing left behind.

#include "pagehost/program/HostProgram.h"
#include "pagehost/program/HostSession.h"
#include "pagehost/program/Scenario.h"
#include "pagehost/program/ScenarioRunner.h"
#include "platform/Registry.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

using hvr::hostprog::HostSession;
using hvr::hostprog::Scenario;
using hvr::hostprog::ScenarioCommand;
using hvr::hostprog::ScenarioError;
using hvr::hostprog::ScenarioOutcome;
using hvr::hostprog::ScenarioRunner;

// The tests expect "Ready" as the text of control 0x104, so changing this entry means changing
// those expects too.
constexpr const char* kLanguageFile = "1=Ready\n";
// The one page plug-in of the tree; the unit's own plug-ins stay out, so
// that the tests see the same tree whichever of them the build has.
constexpr const char* kTestPlugin = "TestDeck.QPage";

// Replaces the whole content of the file. Binary mode writes the bytes as given. The parent folder
// must exist, since a stream does not create it, and a failed write is not reported here. The
// stream is closed on return, so the file can be read at once.
void WriteFile(const fs::path& path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary);
    file << text;
}

// A unit's file tree with the build's services and the test plug-in in its
// program folder, and the test plug-in's language file.
class HostTree {
public:
    // mkdtemp replaces the trailing XXXXXX in place, so it needs a writable string and not a
    // constant. Each tree gets a folder of its own, which lets tests run side by side.
    HostTree()
    {
        std::string pattern = (fs::temp_directory_path() / "hvr-hostprog-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            return;
        // Set only once the folder exists: an empty m_root tells the destructor that there is
        // nothing to remove.
        m_root = pattern;
        const fs::path program = m_root / "PageHost";
        fs::create_directories(program);
        fs::create_directories(m_root / "HVRFlash" / "$HVR$");
        std::error_code error;
        // With an error code, a build folder that cannot be opened gives an empty loop and no
        // exception; the tree then has no libraries, and a test that needs them fails later with
        // its own message.
        for (const fs::directory_entry& entry : fs::directory_iterator(HVR_HOSTPROG_BIN_DIR, error)) {
            const std::string extension = entry.path().extension().string();
            // Dynamic libraries are chosen by extension, while a .QPage file is copied only if it
            // is the test plug-in.
            if (extension == ".dll" || entry.path().filename() == kTestPlugin)
                fs::copy_file(entry.path(), program / entry.path().filename(), error);
        }
        WriteFile(program / "TestDeck.lng", kLanguageFile);
    }
    ~HostTree()
    {
        // The error code form does not throw when a file cannot be removed, which matters because
        // an exception leaving a destructor ends the program.
        std::error_code error;
        if (!m_root.empty())
            fs::remove_all(m_root, error);
    }
    // A copy would hold the same path, and whichever object went first would delete the folder
    // under the other.
    HostTree(const HostTree&) = delete;
    HostTree& operator=(const HostTree&) = delete;

    std::string Root() const { return m_root.string(); }
    // The tests that expect a good start set no program folder, so this name has to match the
    // default one.
    fs::path Program() const { return m_root / "PageHost"; }

private:
    fs::path m_root;
};

// Gives each test its own tree and a started session. Run() may be called several times in one
// test: the session lives on between the calls, so a page shown by one scenario is still shown in
// the next, and the report keeps growing until a test clears it.
class ScenarioRun : public testing::Test {
protected:
    void SetUp() override
    {
        hvr::hostprog::HostSessionOptions options;
        options.root = m_tree.Root();
        std::string error;
        // A fatal failure here makes Google Test skip the test body, so no scenario runs on a
        // session that did not start.
        ASSERT_TRUE(m_session.Start(options, error)) << error;
    }

    // Close() returns a text, and "" is the good result; checking it here makes every test of the
    // fixture also a check of the closing.
    void TearDown() override { EXPECT_EQ(m_session.Close(), ""); }

    ScenarioOutcome Run(const std::string& text, const std::string& snapshots = "")
    {
        // The parse check is an EXPECT because the fatal ASSERT form cannot be used in a function
        // that returns a value. After a failed parse the command list is empty, so the runner has
        // nothing to do.
        std::vector<ScenarioCommand> commands;
        ScenarioError error;
        EXPECT_TRUE(Scenario::Parse(text, commands, error)) << error.line << ": " << error.reason;
        // A new runner for each call: what belongs to a single run does not carry over, while the
        // session does. The name given to Run is the prefix of the report lines, as in
        // "road.scenario:2:".
        ScenarioRunner runner(m_session, m_report, snapshots);
        return runner.Run(commands, "road.scenario");
    }

    std::string Report() const { return m_report.str(); }

    // The order of these members matters. Members are destroyed in reverse, so the session goes
    // before the tree whose files it uses, and m_notes must exist before the session that is given
    // a reference to it.
    HostTree m_tree;
    std::ostringstream m_notes;
    HostSession m_session{m_notes};
    std::ostringstream m_report;
};

// The answer line stands before "show 77" because the page already calls QueryInfo(243) when it is
// shown. The two calls at the end are expected in the order in which press and release make them;
// ExpectCallGoesOnFromTheCallItMatched shows why they could not be swapped.
constexpr const char* kMainRoad = R"road(# the test plug-in's main road
answer CommSvc 243 value 1
show 77
expect 0x104 text "Ready"
expect 0x104 shown
expect 0x102 rows 3
expect 0x102 row 1 "B"
expect 0x103 pos 0
slide 0x103 40
expect 0x103 pos 40
pick 0x102 2
click 0x101
expect call "CommSvc.QueryInfo(243)"
sub 2
expect 0x201 shown
expect 0x201 enabled
press 0x201
release 0x201
expect call "CommSvc.SendKeyState1(55)"
expect call "CommSvc.SendKeyState0(55)"
)road";

TEST_F(ScenarioRun, MainRoadWithExpectsPasses)
{
    const ScenarioOutcome outcome = Run(kMainRoad);
    EXPECT_TRUE(outcome.Passed()) << Report();
    // Counts the expect lines of the scenario, so adding or removing one there means changing this
    // number.
    EXPECT_EQ(outcome.expects, 11u);
    EXPECT_EQ(Report(), "");
    EXPECT_EQ(m_session.CurrentPageId(), 77u);
}

TEST_F(ScenarioRun, ExpectFileWaitsForAFileAWorkerThreadWrites)
{
    // The worker writes under another name and then renames the file, so the runner sees either no
    // file or the complete text, never half of it.
    const fs::path file = fs::path(m_tree.Root()) / "HVRFlash" / "Late.txt";
    std::thread worker([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        WriteFile(file.string() + ".tmp", "written late");
        fs::rename(file.string() + ".tmp", file);
    });
    // The first expect needs the file to be still missing, which the worker's 200 ms pause allows
    // for. The second comes before the file is there, so it passes only if the runner keeps
    // looking for longer than that pause.
    const ScenarioOutcome outcome = Run("show 77\n"
                                        "expect file \\HVRFlash\\Late.txt absent\n"
                                        "expect file \\HVRFlash\\Late.txt \"written late\"\n");
    // The thread must be joined before it is destroyed, or the program is terminated. It also uses
    // the local path by reference, so it has to end before this function does.
    worker.join();
    EXPECT_TRUE(outcome.Passed()) << "absent at once, then the text once the worker wrote it: " << Report();
}

TEST_F(ScenarioRun, WrongExpectFailsWithItsLineAndWhatWasSeenAndTheRunGoesOn)
{
    const ScenarioOutcome outcome = Run("show 77\n"
                                        "expect 0x104 text \"Steady\"  # wrong\n"
                                        "expect 0x102 row 5 \"A\"\n"
                                        "expect 0x103 hidden\n"
                                        "expect call \"CommSvc.SendKeyState1(55)\"\n"
                                        "expect 0x102 rows 3\n");
    EXPECT_FALSE(outcome.Passed());
    EXPECT_FALSE(outcome.stopped);
    EXPECT_EQ(outcome.failures, 4u);
    EXPECT_EQ(outcome.expects, 5u);
    const std::string report = Report();
    EXPECT_NE(report.find("road.scenario:2: expect failed: expect 0x104 text \"Steady\"; seen: \"Ready\""),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("road.scenario:3: expect failed: expect 0x102 row 5 \"A\"; seen: no row 5 (3 rows)"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("road.scenario:4: expect failed: expect 0x103 hidden; seen: shown"), std::string::npos)
        << report;
    // For a call the report lists what was seen, and its start is not fixed. The position of the
    // line is kept so that the search below begins there and cannot match text from the lines
    // before.
    const size_t callLine = report.find("road.scenario:5: expect failed: expect call \"CommSvc.SendKeyState1(55)\"; seen: ");
    ASSERT_NE(callLine, std::string::npos) << report;
    EXPECT_NE(report.find("CommSvc.QueryInfo(243)", callLine), std::string::npos) << report;
}

TEST_F(ScenarioRun, ExpectCallGoesOnFromTheCallItMatched)
{
    const ScenarioOutcome outcome = Run("show 77 2\n"
                                        "click 0x201\n"
                                        "expect call \"CommSvc.SendKeyState0(55)\"\n"
                                        "expect call \"CommSvc.SendKeyState1(55)\"\n");
    EXPECT_EQ(outcome.failures, 1u);
    EXPECT_NE(Report().find("road.scenario:4: expect failed: expect call \"CommSvc.SendKeyState1(55)\"; seen: no "
                            "service call after the one last matched"),
              std::string::npos)
        << Report();
}

TEST_F(ScenarioRun, LinesThatCannotRunStopTheRunWithFileAndLine)
{
    // The order of the cases matters, since they share one session: the two "no page is shown"
    // cases must come before the first one that shows page 77. Control ids are reported in
    // decimal, so 0x999 appears as 2457 and 0x998 as 2456.
    struct Case {
        const char* scenario;
        const char* message;
    } cases[] = {
        // Before any page is shown.
        {"sub 2\nshow 77\n", "road.scenario:1: no page is shown"},
        {"pendown 5 5\nshow 77\n", "road.scenario:1: no page is shown"},
        {"show 77\nclick 0x999\nexpect 0x104 text \"x\"\n", "road.scenario:2: unknown control 2457"},
        {"show 77\nexpect 0x998 shown\n", "road.scenario:2: unknown control 2456"},
        {"show 1\n", "road.scenario:1: no plug-in gives page 1 (HomeDeck.QPage is not in the program folder)"},
        {"show 4242\n", "road.scenario:1: no plug-in gives page 4242"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenario);
        // The report is shared by the cases; without clearing it, the messages of earlier cases
        // would decide the checks below.
        m_report.str("");
        const ScenarioOutcome outcome = Run(c.scenario);
        EXPECT_TRUE(outcome.stopped);
        // The expected line is taken from the report, so this checks that the outcome and the
        // printed message agree on where the run stopped.
        EXPECT_EQ(outcome.stoppedLine, Report().find("road.scenario:1:") != std::string::npos ? 1u : 2u);
        EXPECT_FALSE(outcome.stopReason.empty());
        // In the case with control 0x999 an expect that would fail stands after the bad line, so a
        // count of 0 shows that it was not reached. A stop is not counted as a failed expect.
        EXPECT_EQ(outcome.failures, 0u) << "nothing after the stop ran";
        EXPECT_NE(Report().find(c.message), std::string::npos) << Report();
    }
}

TEST_F(ScenarioRun, SnapshotWritesPictureAndDumpOfTheScreen)
{
    // The folder is not created here, so the runner has to make it.
    const fs::path folder = fs::path(m_tree.Root()) / "shots";
    const ScenarioOutcome outcome = Run("show 77 2\nsnapshot deck\n", folder.string());
    EXPECT_TRUE(outcome.Passed()) << Report();
    EXPECT_TRUE(fs::is_regular_file(folder / "deck.png"));
    // The dump is read back as text and searched for ids and words only, so its layout can change
    // without breaking this test.
    std::ifstream dump(folder / "deck.txt");
    std::stringstream text;
    text << dump.rdbuf();
    // The frame's controls and the sub page's button.
    EXPECT_NE(text.str().find("0x101"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("0x201"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("Ready"), std::string::npos) << text.str();

    m_report.str("");
    // No "show" is needed, because page 77 is still open from the run above. Without a snapshot
    // folder the line is noted and passed over, and the run still passes. In the message the first
    // "skipped" is the snapshot's name.
    EXPECT_TRUE(Run("snapshot skipped\n").Passed());
    EXPECT_NE(Report().find("road.scenario:1: snapshot skipped skipped: no snapshot folder"), std::string::npos)
        << Report();
}

TEST_F(ScenarioRun, ContactSheetsHoldADozenSnapshotsEach)
{
    // One snapshot: the plain name. Thirteen: two numbered sheets.
    const fs::path one = fs::path(m_tree.Root()) / "one";
    // Each run gets its own folder, so that the files checked for absence cannot stem from the
    // other run.
    EXPECT_TRUE(Run("show 77 2\nsnapshot only\n", one.string()).Passed()) << Report();
    EXPECT_TRUE(fs::is_regular_file(one / "contact-sheet.png"));
    EXPECT_FALSE(fs::exists(one / "contact-sheet-1.png"));

    std::string thirteen = "show 77 2\n";
    // Thirteen is one more than a sheet holds: twelve go on the first and one on the second, so a
    // third must not appear.
    for (int i = 1; i <= 13; ++i)
        thirteen += "snapshot shot-" + std::to_string(i) + "\n";
    const fs::path many = fs::path(m_tree.Root()) / "many";
    EXPECT_TRUE(Run(thirteen, many.string()).Passed()) << Report();
    EXPECT_TRUE(fs::is_regular_file(many / "contact-sheet-1.png"));
    EXPECT_TRUE(fs::is_regular_file(many / "contact-sheet-2.png"));
    EXPECT_FALSE(fs::exists(many / "contact-sheet-3.png"));
    EXPECT_FALSE(fs::exists(many / "contact-sheet.png"));
}

TEST(HostProgramRun, BadScenarioLineStopsBeforeAnythingRuns)
{
    HostTree tree;
    const fs::path scenario = fs::path(tree.Root()) / "bad.scenario";
    WriteFile(scenario, "show 77\nexpect 0x104 txt \"Ready\"\n");
    hvr::hostprog::HostOptions options;
    options.root = tree.Root();
    options.scenarios = {scenario.string()};
    std::ostringstream out;
    std::ostringstream err;
    hvr::hostprog::HostProgram program(out, err);
    EXPECT_EQ(program.Run(options, -1), hvr::hostprog::HostProgram::kExitBadStart);
    EXPECT_NE(err.str().find(scenario.string() + ":2: unknown expectation 'txt'"), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "");
}

// The golden text dumps beside a scenario: written on request, then each run
// compares; a changed or a missing golden file fails the scenario with the
// line that differs.
TEST(HostProgramRun, SnapshotDumpsAreComparedWithTheGoldenFilesBesideTheScenario)
{
    HostTree tree;
    const fs::path scenario = fs::path(tree.Root()) / "deck.scenario";
    // Golden files are looked up beside the scenario as golden, then the scenario's name without
    // its extension, then the snapshot's name with .txt.
    const fs::path golden = fs::path(tree.Root()) / "golden" / "deck" / "shown.txt";
    WriteFile(scenario, "show 77 2\nsnapshot shown\n");
    hvr::hostprog::HostOptions options;
    options.root = tree.Root();
    options.scenarios = {scenario.string()};
    // Makes one complete run with a new program object and hands back the exit code, with the
    // error text in err. The options are captured by reference, so only updateGolden changes from
    // run to run.
    auto run = [&](bool update, std::string& err) {
        options.updateGolden = update;
        std::ostringstream out;
        std::ostringstream errors;
        hvr::hostprog::HostProgram program(out, errors);
        const int exit = program.Run(options, -1);
        err = errors.str();
        return exit;
    };
    std::string err;
    // A missing golden file is a failed scenario, not a bad start, and is not written silently.
    EXPECT_EQ(run(false, err), hvr::hostprog::HostProgram::kExitFailed);
    EXPECT_NE(err.find("deck.scenario:2: snapshot shown has no golden file"), std::string::npos) << err;

    // The update run has to create the folders too, since nothing above makes them.
    EXPECT_EQ(run(true, err), hvr::hostprog::HostProgram::kExitDone) << err;
    std::ifstream written(golden);
    std::stringstream text;
    text << written.rdbuf();
    EXPECT_NE(text.str().find("0x201"), std::string::npos) << text.str();
    // Passes only if the dump is the same in two separate runs, so a dump must hold nothing that
    // changes from run to run, such as a time or an address.
    EXPECT_EQ(run(false, err), hvr::hostprog::HostProgram::kExitDone) << err;

    WriteFile(golden, "a screen of another day\n");
    EXPECT_EQ(run(false, err), hvr::hostprog::HostProgram::kExitFailed);
    EXPECT_NE(err.find("snapshot shown differs from its golden file"), std::string::npos) << err;
    EXPECT_NE(err.find("at line 1: expected \"a screen of another day\""), std::string::npos) << err;
}

TEST(HostProgramRun, ScenarioResultGivesTheExitCode)
{
    HostTree tree;
    const fs::path good = fs::path(tree.Root()) / "good.scenario";
    const fs::path bad = fs::path(tree.Root()) / "bad.scenario";
    WriteFile(good, "show 77\nexpect 0x104 text \"Ready\"\n");
    WriteFile(bad, "show 77\nexpect 0x104 text \"Gone\"\n");
    hvr::hostprog::HostOptions options;
    options.root = tree.Root();
    std::ostringstream out;
    std::ostringstream err;
    // Both runs write to the same two streams. The checks look for texts with the file's name in
    // them, so what the first run printed does not matter to the second.
    hvr::hostprog::HostProgram program(out, err);
    options.scenarios = {good.string()};
    EXPECT_EQ(program.Run(options, -1), hvr::hostprog::HostProgram::kExitDone) << err.str();
    EXPECT_NE(out.str().find("good.scenario: passed (1 expects)"), std::string::npos) << out.str();
    // One failed scenario sets the exit code although the other one passes, and a failed expect
    // gives kExitFailed, not the code for a bad start.
    options.scenarios = {good.string(), bad.string()};
    EXPECT_EQ(program.Run(options, -1), hvr::hostprog::HostProgram::kExitFailed);
    EXPECT_NE(out.str().find("bad.scenario: FAILED (1 of 1 expects failed)"), std::string::npos) << out.str();
}

TEST(HostProgramRun, MissingRootOrProgramFolderIsABadStart)
{
    HostTree tree;
    hvr::hostprog::HostOptions options;
    std::ostringstream out;
    std::ostringstream err;
    hvr::hostprog::HostProgram program(out, err);
    // The two faults are tried one after the other: first a root that is missing, then a good root
    // with a program folder that is not in it. Their messages differ, so the second check cannot
    // be met by the first one's text in err.
    options.root = tree.Root() + "/missing";
    EXPECT_EQ(program.Run(options, -1), hvr::hostprog::HostProgram::kExitBadStart);
    EXPECT_NE(err.str().find("does not exist"), std::string::npos) << err.str();
    options.root = tree.Root();
    options.programFolder = u"\\Elsewhere\\";
    EXPECT_EQ(program.Run(options, -1), hvr::hostprog::HostProgram::kExitBadStart);
    EXPECT_NE(err.str().find("the program folder \\Elsewhere\\ does not exist"), std::string::npos) << err.str();
}

TEST(HostProgramRun, MissingServiceLibraryIsNamed)
{
    HostTree tree;
    // Removes the copy in this tree; the build's own library stays in place.
    fs::remove(tree.Program() / "WlanSvc.dll");
    hvr::hostprog::HostOptions options;
    options.root = tree.Root();
    std::ostringstream out;
    std::ostringstream err;
    hvr::hostprog::HostProgram program(out, err);
    // No page and no scenario is set, and the run then lists the pages it found. A missing service
    // library is told but does not stop the program, so the exit code is still that of a good run.
    EXPECT_EQ(program.Run(options, -1), hvr::hostprog::HostProgram::kExitDone);
    EXPECT_NE(err.str().find("service library WlanSvc.dll is missing"), std::string::npos) << err.str();
    EXPECT_NE(out.str().find("page 77: TestDeck.QPage"), std::string::npos) << out.str();
}

TEST(HostSessionStart, RegistryIsSeededFromTheProgramFolderAndABadSeedStopsTheStart)
{
    HostTree tree;
    // The seed uses the form of a registry export: the key in brackets, the value's name in quotes
    // and its type before the number.
    WriteFile(tree.Program() / "Registry.txt", "[HKEY_CURRENT_USER\\QRNSoftware]\n\"WallPaperIndex\"=dword:5\n");
    std::ostringstream notes;
    {
        // This inner block ends the first session before the second is made, so the two never hold
        // the same tree at once.
        HostSession session(notes);
        hvr::hostprog::HostSessionOptions options;
        options.root = tree.Root();
        std::string error;
        ASSERT_TRUE(session.Start(options, error)) << error;
        HKEY key = nullptr;
        // The value is read through the registry calls themselves, not through the session, so the
        // test sees what any caller of them would see.
        ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"QRNSoftware", 0, KEY_READ, &key), ERROR_SUCCESS);
        DWORD value = 0;
        // RegQueryValueExW reads the buffer's size from this variable and writes the size of the
        // data back to it, so it must be set before the call.
        DWORD size = sizeof(value);
        DWORD type = 0;
        EXPECT_EQ(RegQueryValueExW(key, u"WallPaperIndex", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size),
                  ERROR_SUCCESS);
        EXPECT_EQ(value, 5u);
        RegCloseKey(key);
        EXPECT_EQ(session.Close(), "");
    }
    // The key line is still right, but the value's name has no quotes and the number no type,
    // which must be refused and not skipped.
    WriteFile(tree.Program() / "Registry.txt", "[HKEY_CURRENT_USER\\QRNSoftware]\nWallPaperIndex=5\n");
    HostSession session(notes);
    hvr::hostprog::HostSessionOptions options;
    options.root = tree.Root();
    std::string error;
    // The message names the seed by its path within the unit's tree, with backslashes, not by its
    // place in the temporary folder.
    EXPECT_FALSE(session.Start(options, error));
    EXPECT_NE(error.find("the registry seed \\PageHost\\Registry.txt is malformed"), std::string::npos) << error;
}

} // namespace
