// The pagehost program as a user meets it, on a unit tree made like the
// demo's (the demo's program folder with the build's services and plug-ins):
// each bad input gives its exit code and a message that names the fault;
// damaged libraries are refused by name and the host goes on; a scenario
// whose events come from another thread gives the same result every run.

#include "pagehost/program/tests/UnitTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using namespace hostprogtest;

TEST(HostProgramInputs, EachBadInputGivesItsExitCodeAndNamesTheFault)
{
    UnitTree tree;
    const fs::path scenario = fs::path(tree.Root()) / "three-faults.scenario";
    WriteFile(scenario, "show 1\nfly 2\nexpect 1 text Hello\n\nwait -1\n");
    const fs::path stops = fs::path(tree.Root()) / "stops.scenario";
    WriteFile(stops, "\xEF\xBB\xBFshow 1\nclick 4242\nexpect 267 shown\n");
    const fs::path file = fs::path(tree.Root()) / "a-file";
    WriteFile(file, "x");

    struct Case {
        const char* what;
        std::function<void(HostOptions&)> set;
        int exit;
        std::vector<std::string> messages;
    } cases[] = {
        {"--root on a file", [&](HostOptions& o) { o.root = file.string(); }, HostProgram::kExitBadStart,
         {"the root '" + file.string() + "' is not a folder"}},
        {"--root missing", [&](HostOptions& o) { o.root = tree.Root() + "/none"; }, HostProgram::kExitBadStart,
         {"does not exist"}},
        {"a missing scenario file", [&](HostOptions& o) { o.scenarios = {tree.Root() + "/none.scenario"}; },
         HostProgram::kExitBadStart, {"none.scenario:0: cannot read the scenario file: No such file or directory"}},
        {"every bad line", [&](HostOptions& o) { o.scenarios = {scenario.string()}; }, HostProgram::kExitBadStart,
         {"three-faults.scenario:2: unknown command 'fly'", "three-faults.scenario:3: the expected text must be",
          "three-faults.scenario:5: bad number '-1'"}},
        {"a stopped run says where and why", [&](HostOptions& o) { o.scenarios = {stops.string()}; },
         HostProgram::kExitFailed, {"stops.scenario:2: unknown control 4242"}},
        {"an unknown page", [&](HostOptions& o) { o.page = 4242; }, HostProgram::kExitFailed,
         {"--page 4242: no plug-in gives page 4242"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HostOptions options = On(tree);
        c.set(options);
        const Result result = RunProgram(options);
        EXPECT_EQ(result.exit, c.exit) << result.err;
        for (const std::string& message : c.messages)
            EXPECT_NE(result.err.find(message), std::string::npos) << message << "\n" << result.err;
    }
    HostOptions options = On(tree);
    options.scenarios = {stops.string()};
    EXPECT_NE(RunProgram(options).out.find("FAILED (0 of 0 expects failed; stopped at line 2: unknown control 4242)"),
              std::string::npos);
}

TEST(HostProgramInputs, AFaultyLayoutLanguageOrSkinFileFailsTheStartWithFileLineAndReason)
{
    struct Case {
        const char* file;
        const char* text;
        const char* message;
    } cases[] = {
        {"Broken.xml", "<layout>\n  <ctrl id=\"12x\" kind=\"button\" rect=\"0,0,10,10\"/>\n</layout>\n",
         "Broken.xml:2: "},
        {"Empty.xml", "", "Empty.xml:0: the file is empty"},
        {"Empty.lng", "\xEF\xBB\xBF\n  \n", "Empty.lng:0: the file is empty"},
        {"Bad.lng", "1=One\nnot an entry\n", "Bad.lng:2: not an entry"},
        {"Utf8.lng", "1=One\n2=T\xC3\n", "Utf8.lng:2: text that is not valid UTF-8"},
        {"Empty.qskin", "", "Empty.qskin:0: the file is empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        UnitTree tree;
        WriteFile(tree.Program() / c.file, c.text);
        HostOptions options = On(tree);
        options.page = 1;
        options.snapshots = tree.Root() + "/shots";
        Result result = RunProgram(options);
        EXPECT_EQ(result.exit, HostProgram::kExitBadStart);
        EXPECT_NE(result.err.find((tree.Program() / c.message).string()), std::string::npos) << result.err;
        EXPECT_FALSE(fs::exists(tree.Root() + "/shots/page-1.png")) << "nothing is shown";

        // The interactive session reports it and goes on.
        int input[2];
        ASSERT_EQ(pipe(input), 0);
        const std::string lines = "show 1\nexpect 267 shown\nquit\n";
        ASSERT_EQ(write(input[1], lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
        close(input[1]);
        options.page.reset();
        options.interactive = true;
        result = RunProgram(options, input[0]);
        close(input[0]);
        EXPECT_EQ(result.exit, HostProgram::kExitDone) << result.err;
        EXPECT_NE(result.err.find((tree.Program() / c.message).string()), std::string::npos) << result.err;
    }
}

TEST(HostProgramLibraries, TruncatedCopiesOfEveryPluginAndServiceAreRefusedByName)
{
    UnitTree tree;
    const std::vector<fs::path> modules = tree.Modules();
    ASSERT_FALSE(modules.empty());
    // Plug-in candidates: truncated copies of every built library.
    std::vector<std::string> copies;
    for (const fs::path& module : modules) {
        const std::string bytes = ReadFile(module);
        for (size_t length : {size_t{0}, size_t{100}, size_t{2000}, bytes.size() / 2, bytes.size() - 1}) {
            const std::string name = "Cut" + std::to_string(length) + "-" + module.stem().string() + ".dll";
            WriteFile(tree.Program() / name, bytes.substr(0, length));
            copies.push_back(name);
        }
    }
    Result result = RunProgram(On(tree));
    EXPECT_EQ(result.exit, HostProgram::kExitDone) << result.err;
    for (const std::string& name : copies)
        EXPECT_NE(result.err.find("pagehost: " + name + " is refused: "), std::string::npos) << name;
    EXPECT_NE(result.out.find("page 1: HomeDeck.QPage"), std::string::npos) << "the whole ones are found";

    // The services themselves cut short: named, and the host still shows its pages.
    UnitTree cut;
    std::vector<std::string> services;
    for (const fs::path& module : cut.Modules()) {
        if (module.filename().string().find("Svc.dll") == std::string::npos)
            continue;
        const std::string bytes = ReadFile(module);
        WriteFile(module, bytes.substr(0, bytes.size() / 3));
        services.push_back(module.filename().string());
    }
    ASSERT_FALSE(services.empty());
    HostOptions options = On(cut);
    options.page = 1;
    options.snapshots = cut.Root() + "/shots";
    result = RunProgram(options);
    EXPECT_EQ(result.exit, HostProgram::kExitDone) << result.err;
    for (const std::string& name : services)
        EXPECT_NE(result.err.find("service library " + name + " is refused: truncated"), std::string::npos) << name;
    EXPECT_TRUE(fs::exists(cut.Root() + "/shots/page-1.png"));
}

TEST(HostProgramScenarios, EventsFromAnotherThreadGiveTheSameRunEveryTime)
{
    UnitTree tree;
    const fs::path scenario = fs::path(tree.Root()) / "threads.scenario";
    WriteFile(scenario,
              "show 1\n"
              "event CommSvc 163 block u32:0xFFFFFFFF u8:0xFF u8:0xFF u8:0xFF u8:0xFF u8:0xFF zero:7 u8:1 thread other\n"
              "expect call \"CommSvc.QueryInfo(7)\"\n"
              "expect 267 shown\n"
              "expect 267 text \"Disc\"\n"
              "event CommSvc 7 hex 00 02 thread other\n"
              "click 267\n"
              "expect 498 shown\n"
              "expect 499 text \"Not available now\"\n"
              "event CommSvc 250 value 2 thread other\n"
              "expect call \"CommSvc.QueryInfo(160)\"\n");
    HostOptions options = On(tree);
    options.scenarios = {scenario.string()};
    constexpr int kRuns = 50;
    int passed = 0;
    std::string firstFailure;
    for (int run = 0; run < kRuns; ++run) {
        const Result result = RunProgram(options);
        if (result.exit == HostProgram::kExitDone)
            ++passed;
        else if (firstFailure.empty())
            firstFailure = result.out + result.err;
    }
    EXPECT_EQ(passed, kRuns) << firstFailure;
}

constexpr const char* kCheckingRoad = R"road(# what a tester checks, on the launcher and the language page
show 1
event CommSvc 163 block u32:0xFFFFFFFF u8:0xFF u8:0xFF u8:0xFF u8:0xFF u8:0xFF zero:7 u8:1
expect 267 rect 0 66 189 167
expect 267 image "Place0.normal"
expect 267 colour 0 0xBFBFBF
expect 4242 absent
expect no call "CommSvc.SendKeyState1(6)"
press 269
expect call "CommSvc.SendKeyState1(6)"
expect no call "CommSvc.SendKeyState1(6)"
release 269
put \HVRFlash\$HVR$\Probe.ini utf16 "[a]\nk=v"
expect file \HVRFlash\$HVR$\Probe.ini "[a]\nk=v"
expect file /HVRFlash/$HVR$/Probe.ini contains "k=v"
expect file \HVRFlash\$HVR$\Other.ini absent
put Note.txt "plain"
expect file \PageHost\Note.txt "plain"
expect host languages "English | Deutsch | Français | Español | Italiano | Русский | Português"
host languages "Nederlands" "Svenska"
host language "Svenska"
show 17 8
expect host "GetLanguageList()"
expect no host "GetLanguageList()"
expect title "Settings"
expect host language "Svenska"
expect host languages "Nederlands | Svenska"
)road";

TEST(HostProgramScenarios, TheCheckingCommandsPassOnWhatIsThereAndFailOnWhatIsNot)
{
    UnitTree tree;
    const fs::path road = fs::path(tree.Root()) / "checks.scenario";
    WriteFile(road, kCheckingRoad);
    HostOptions options = On(tree);
    options.scenarios = {road.string()};
    Result result = RunProgram(options);
    EXPECT_EQ(result.exit, HostProgram::kExitDone) << result.err;
    EXPECT_NE(result.out.find("checks.scenario: passed (17 expects)"), std::string::npos) << result.out;

    struct Case {
        const char* line;
        const char* seen;
    } cases[] = {
        {"expect 267 rect 0 66 189 168", "seen: (0,66)-(189,167)"},
        {"expect 267 image \"Place1.normal\"", "seen: \"Place0.normal\""},
        {"expect 267 image 9 \"x\"", "seen: no image 9 (4 images)"},
        {"expect 267 colour 0 0xFFFFFF", "seen: 0xBFBFBF"},
        {"expect 267 absent", "seen: control 267 on a live page"},
        {"expect no call \"CommSvc.QueryInfo(243)\"", "is CommSvc.QueryInfo(243)"},
        {"expect host \"SendHostCommand(1003)\"", "expect failed: expect host \"SendHostCommand(1003)\""},
        {"expect title \"Phone\"", "expect failed: expect title \"Phone\""},
        {"expect file \\HVRFlash\\none.ini contains \"a\"", "seen: no file (no such file)"},
        {"expect file Registry.txt absent", "seen: the file is there"},
        {"expect host language \"Deutsch\"", "seen: \"English\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        WriteFile(road, std::string("show 1\nevent CommSvc 163 block u32:0xFFFFFFFF u8:0xFF u8:0xFF u8:0xFF u8:0xFF "
                                    "u8:0xFF zero:7 u8:1\n") +
                            c.line + "\n");
        result = RunProgram(options);
        EXPECT_EQ(result.exit, HostProgram::kExitFailed) << result.err;
        EXPECT_NE(result.err.find("checks.scenario:3: "), std::string::npos) << result.err;
        EXPECT_NE(result.err.find(c.seen), std::string::npos) << result.err;
    }
}

TEST(HostProgramPages, APageAloneShowsTheUnitsStateAndIsWrittenUnderItsSubPage)
{
    UnitTree tree;
    HostOptions options = On(tree);
    options.snapshots = tree.Root() + "/shots";
    options.page = 1;
    Result result = RunProgram(options);
    EXPECT_EQ(result.exit, HostProgram::kExitDone) << result.err;
    EXPECT_EQ(result.out, "snapshot: " + tree.Root() + "/shots/page-1.png\n");
    EXPECT_EQ(result.err, "") << "the demo starts without a warning";
    const std::string launcher = ReadFile(tree.Root() + "/shots/page-1.txt");
    EXPECT_NE(launcher.find("button 0x10B shown enabled rect=(0,66)-(189,167) text=\"Disc\""), std::string::npos)
        << "the grid, from the start script's button order and function flags";

    options.page = 17;
    options.subPage = 8;
    result = RunProgram(options);
    EXPECT_EQ(result.exit, HostProgram::kExitDone) << result.err;
    EXPECT_EQ(result.out, "snapshot: " + tree.Root() + "/shots/page-17-8.png\n");
    const std::string languages = ReadFile(tree.Root() + "/shots/page-17-8.txt");
    EXPECT_NE(languages.find("\"Deutsch\""), std::string::npos) << "the host's languages, from HostLanguages.txt";
}

// The program itself: what goes where.
int Shell(const std::string& command)
{
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(HostProgramOutput, PagesDebugLinesOnlyWithVerboseOrLog)
{
    UnitTree tree;
    const std::string program = HVR_PAGEHOST_PATH;
    const std::string base = program + " --root " + tree.Root() + " --page 1 --snapshots " + tree.Root() +
                             "/shots";
    const std::string err = tree.Root() + "/err.txt";
    const std::string log = tree.Root() + "/host.log";
    ASSERT_EQ(Shell(base + " >/dev/null 2>" + err), 0);
    EXPECT_EQ(ReadFile(err), "") << "a quiet run";
    ASSERT_EQ(Shell(base + " --log " + log + " >/dev/null 2>" + err), 0);
    EXPECT_EQ(ReadFile(err), "");
    EXPECT_NE(ReadFile(log), "") << "the pages' lines are in the log";
    ASSERT_EQ(Shell(base + " --verbose >/dev/null 2>" + err), 0);
    EXPECT_NE(ReadFile(err), "");
    EXPECT_EQ(Shell(program + " --log " + tree.Root() + "/no/such/folder/x.log --page 1 >/dev/null 2>" + err), 2);
    EXPECT_NE(ReadFile(err).find("No such file or directory"), std::string::npos) << ReadFile(err);

    const std::string out = tree.Root() + "/out.txt";
    ASSERT_EQ(Shell(program + " --help >" + out), 0);
    EXPECT_NE(ReadFile(out).find("Example: --page 17 --sub 2"), std::string::npos);
    EXPECT_NE(ReadFile(out).find("pages and sub pages of this build"), std::string::npos);
    EXPECT_EQ(Shell(program + " --fast 2>" + err), 2);
    EXPECT_NE(ReadFile(err).find("unknown option '--fast'\nusage: pagehost"), std::string::npos) << ReadFile(err);

    // The interactive commands of its own: the answers on standard output,
    // the errors on standard error.
    EXPECT_EQ(Shell("printf 'help\\nshow 77\\ncontrols\\nexpect 260 shown\\nexpect 260 hidden\\nclick 4242\\nfly\\n"
                    "quit\\nshow 1\\n' | " +
                    program + " --root " + tree.Root() + " --interactive >" + out + " 2>" + err),
              1);
    const std::string answers = ReadFile(out);
    const std::string errors = ReadFile(err);
    for (const char* answer : {"controls                 the controls on screen", "260 text shown \"TestDeck is ready\"",
                               "stdin:4: ok: expect 260 shown\n", "stdin:5: expect failed: expect 260 hidden; seen: "})
        EXPECT_NE(answers.find(answer), std::string::npos) << answer << "\n" << answers;
    EXPECT_EQ(errors, "stdin:6: unknown control 4242\nstdin:7: unknown command 'fly'\n");
    EXPECT_EQ(answers.find("pagehost> "), std::string::npos) << "no prompt for piped input";
    EXPECT_EQ(errors.find("pagehost> "), std::string::npos) << "no prompt for piped input";
}

} // namespace
