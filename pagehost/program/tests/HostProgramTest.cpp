// The pagehost program as a user meets it, on a unit tree made like the
// demo's (the demo's program folder with the build's services and plug-ins):
// each case of the exit-code table gives its code and a message that names
// the cause; the page table lists the sub pages that draw;
// damaged libraries are refused by name and the host goes on; a scenario
// whose events come from another thread gives the same result every run.

#include "pagehost/program/ExitCodes.h"
#include "pagehost/program/HostOptions.h"
#include "pagehost/program/HostProgram.h"
#include "pagehost/program/HostSession.h"
#include "pagehost/program/PageTable.h"
#include "pagehost/program/tests/UnitTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using namespace hostprogtest;
using hvr::hostprog::HostSession;

// The built program itself, `input` on its standard input: its exit code and
// what it wrote to either stream.
Result RunBuilt(const UnitTree& tree, const std::string& arguments, const std::string& input)
{
    const fs::path in = fs::path(tree.Root()) / "run-in.txt";
    const fs::path out = fs::path(tree.Root()) / "run-out.txt";
    const fs::path err = fs::path(tree.Root()) / "run-err.txt";
    // Written even when the input is empty: the shell needs the file for its redirection, and the
    // program then meets the end of input at once instead of reading the test's own standard
    // input.
    WriteFile(in, input);
    const std::string command = std::string(HVR_PAGEHOST_PATH) + " " + arguments + " <" + in.string() + " >" +
                                out.string() + " 2>" + err.string();
    const int status = std::system(command.c_str());
    Result result;
    // WEXITSTATUS gives 0 to 255, so -1 can equal no expected code when the command did not end by
    // a normal exit.
    result.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = ReadFile(out);
    result.err = ReadFile(err);
    return result;
}

// The search goes on behind the inserted text, so a `to` that contains `from` is not replaced
// again: "/a" to "/a/b" ends after one pass over the text. `from` must not be empty, as an empty
// text is found at every position and the loop would not end.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Keeps the first half, rounded down. The file still begins as a whole library does, so the
// refusal has to come from what its end lacks; the row that uses this expects the word
// "truncated".
void Truncate(const fs::path& file)
{
    const std::string bytes = ReadFile(file);
    WriteFile(file, bytes.substr(0, bytes.size() / 2));
}

// Every case of the program's exit-code table (ExitCodes, which --help and the
// README print), each with the runs that give it and what they say.
TEST(HostProgramExitCodes, EachCaseOfTheTableGivesItsCodeAndNamesTheCause)
{
    using hvr::hostprog::ExitCase;
    using hvr::hostprog::ExitCaseInfo;
    using hvr::hostprog::ExitCodes;
    // Shared by the rows that leave the program folder as it is. Its root is written into their
    // arguments and expected messages, and the rows with a tree of their own have it exchanged
    // below.
    UnitTree tree;
    const std::string root = tree.Root();
    const std::string on = "--root " + root + " ";
    const std::string shots = " --snapshots " + root + "/shots";
    WriteFile(root + "/good.scenario", "show 77\nexpect 260 text \"TestDeck is ready\"\n");
    WriteFile(root + "/wrong.scenario", "show 77\nexpect 260 text \"Nope\"\n");
    WriteFile(root + "/stops.scenario", "\xEF\xBB\xBFshow 1\nclick 4242\nexpect 267 shown\n");
    // One expect fails and then the run stops. The stop decides the exit code, and the summary
    // still counts the failure: "1 of 2", because the line that stops the run is an expect as
    // well.
    WriteFile(root + "/late-stop.scenario", "show 77\nexpect 260 text \"Nope\"\nexpect 4242 shown\n");
    WriteFile(root + "/no-page.scenario", "show 4242\n");
    WriteFile(root + "/three-faults.scenario", "show 1\nfly 2\nexpect 1 text Hello\n\nwait -1\n");
    // A plain file where a folder is needed. It serves as a root that is no folder, as a snapshot
    // folder, and as the parent of one that therefore cannot be made.
    WriteFile(root + "/a-file", "x");

    // One run of the program: the case it has to give, its command line, and the texts that must
    // all be found in what it prints.
    struct Row {
        ExitCase which;
        std::string arguments;
        std::vector<std::string> said;
        // Changes a tree of the row's own before the run.
        std::function<void(const UnitTree&)> prepare;
        // Standard input (the interactive mode's lines).
        std::string input;
    };
    // The rows name a case and not a number; the code to expect comes from the program's own table
    // in the loop below. One case may have many rows, and their order does not matter.
    const std::vector<Row> rows = {
        {ExitCase::Passed, on + "--page 1" + shots, {"snapshot: " + root + "/shots/page-1.png\n"}},
        {ExitCase::Passed, on + "--page 17" + shots,
         {"pagehost: page 17: opening sub page 1 (system); --sub N for another\n", "shots/page-17.png"}},
        {ExitCase::Passed, on + "--scenario " + root + "/good.scenario", {"good.scenario: passed (1 expects)"}},
        {ExitCase::Passed, on, {"page 1: HomeDeck.QPage\n"}},
        {ExitCase::ExpectFailed, on + "--scenario " + root + "/wrong.scenario",
         {"wrong.scenario:2: expect failed: expect 260 text \"Nope\"; seen: \"TestDeck is ready\"",
          "wrong.scenario: FAILED (1 of 1 expects failed)\n"}},
        {ExitCase::ExpectFailed, on + "--interactive", {"expect failed: expect 260 text \"Nope\""}, nullptr,
         "show 77\nexpect 260 text \"Nope\"\nquit\n"},
        {ExitCase::ScenarioStopped, on + "--scenario " + root + "/stops.scenario",
         {"stops.scenario:2: unknown control 4242", "stops.scenario: FAILED at line 2: unknown control 4242\n"}},
        {ExitCase::ScenarioStopped, on + "--scenario " + root + "/late-stop.scenario",
         {"late-stop.scenario: FAILED at line 3: unknown control 4242 (before it 1 of 2 expects failed)\n"}},
        {ExitCase::ScenarioStopped, on + "--scenario " + root + "/no-page.scenario",
         {"no-page.scenario: FAILED at line 1: no plug-in gives page 4242\n"}},
        {ExitCase::BadCommandLine, on + "--page -1",
         {"pagehost: --page -1: not a page id (a number from 0 to 4294967295"}},
        {ExitCase::BadCommandLine, on + "--fast", {"unknown option '--fast'\nusage: pagehost"}},
        {ExitCase::BadCommandLine, on + "--sub 2", {"--sub needs --page"}},
        {ExitCase::BadCommandLine, on + "--log " + root + "/no/such/folder/x.log --page 1",
         {"No such file or directory"}},
        {ExitCase::BadInputFile, on + "--scenario " + root + "/none.scenario",
         {"none.scenario:0: cannot read the scenario file: No such file or directory"}},
        {ExitCase::BadInputFile, on + "--scenario " + root + "/three-faults.scenario",
         {"three-faults.scenario:2: unknown command 'fly'", "three-faults.scenario:3: the expected text must be",
          "three-faults.scenario:5: bad number '-1'"}},
        {ExitCase::BadInputFile, on + "--page 1" + shots, {"/PageHost/Broken.xml:2: "},
         [](const UnitTree& t) {
             // The control with the id "12x" is on the second line of the text, which is the line
             // the expected message names.
             WriteFile(t.Program() / "Broken.xml", "<layout>\n  <ctrl id=\"12x\" kind=\"button\"/>\n</layout>\n");
         }},
        {ExitCase::BadInputFile, on + "--page 1" + shots, {"the registry seed \\PageHost\\Registry.txt is malformed"},
         [](const UnitTree& t) { WriteFile(t.Program() / "Registry.txt", "[HKEY_CURRENT_USER\\A]\nValue=5\n"); }},
        {ExitCase::UnknownPage, on + "--page 4242" + shots,
         {"pagehost: --page 4242: no plug-in gives page 4242 (the pages here: 1, 13, 17, 77, 94, 255)\n"}},
        {ExitCase::UnknownPage, on + "--page 17 --sub 999" + shots,
         {"pagehost: --page 17 --sub 999: ConfigDeck.dll (the settings) has no sub page 999; its sub pages: 1 and "
          "2 system, 3 navigation,"}},
        {ExitCase::UnknownPage, on + "--page 94 --sub 43" + shots,
         {"VehicleDeck.QPage (the car pages) has no sub page 43; its sub pages: 1 the first page the car has,"}},
        {ExitCase::UnknownPage, on + "--page 1 --sub 3" + shots,
         {"pagehost: --page 1 --sub 3: HomeDeck.QPage (the launcher) has no sub pages\n"}},
        {ExitCase::UnknownPage, on + "--page 255" + shots,
         {"pagehost: --page 255: NoticeDeck.QPage is the notice overlay; it is made at start",
          "--scenario demo/scenarios/noticedeck.scenario"}},
        {ExitCase::UnknownPage, on + "--interactive --page 13 --sub 10", {"has no sub page 10"}},
        {ExitCase::UnknownPage, on + "--scenario " + root + "/good.scenario --page 4242",
         {"--page 4242: no plug-in gives page 4242"}},
        {ExitCase::RefusedPlugin, on + "--page 1" + shots,
         {"pagehost: --page 1: the plug-in of page 1, HomeDeck.QPage, is in the program folder but was refused: "
          "truncated"},
         [](const UnitTree& t) { Truncate(t.Program() / "HomeDeck.QPage"); }},
        {ExitCase::HostCannotStart, "--root " + root + "/a-file --page 1",
         {"the root '" + root + "/a-file' is not a folder"}},
        {ExitCase::HostCannotStart, "--root " + root + "/none --page 1", {"does not exist"}},
        {ExitCase::HostCannotStart, on + "--program-folder Nowhere --page 1",
         {"the program folder \\Nowhere\\ does not exist under " + root}},
        {ExitCase::SnapshotFolder, on + "--page 1 --snapshots " + root + "/a-file/shots",
         {"pagehost: the snapshot folder " + root + "/a-file/shots cannot be written: Not a directory"}},
        {ExitCase::SnapshotFolder, on + "--scenario " + root + "/good.scenario --snapshots " + root + "/a-file",
         {"cannot be written"}},
    };
    // Led by the program's table and not by the rows, so that a case added to the table without a
    // run here is noticed at the count below.
    for (const ExitCaseInfo& info : ExitCodes::Cases()) {
        size_t runs = 0;
        for (const Row& row : rows) {
            if (row.which != info.which)
                continue;
            ++runs;
            SCOPED_TRACE(info.what);
            SCOPED_TRACE(row.arguments);
            // A row that changes the tree runs on a tree of its own.
            std::unique_ptr<UnitTree> own;
            // A damaged layout, registry seed or plug-in left in the shared tree would make the
            // rows after it fail as well.
            if (row.prepare) {
                own = std::make_unique<UnitTree>();
                row.prepare(*own);
            }
            // Exchanges the shared root for the row's own, in the arguments as in the expected
            // messages. This moves the --snapshots folder too, so such a row leaves nothing in the
            // shared tree's shots folder.
            const auto onItsTree = [&](const std::string& text) {
                return own ? ReplaceAll(text, root, own->Root()) : text;
            };
            const Result result = RunBuilt(own ? *own : tree, onItsTree(row.arguments), row.input);
            EXPECT_EQ(result.exit, info.code) << result.out << result.err;
            // Both streams are searched together, so a row does not fix which of them carries its
            // message. HostProgramOutput checks where the lines go.
            const std::string said = result.out + result.err;
            for (const std::string& message : row.said)
                EXPECT_NE(said.find(onItsTree(message)), std::string::npos) << message << "\n" << said;
        }
        // Without this count a case that no row names would pass unnoticed, as the inner loop
        // would skip over all rows.
        EXPECT_GT(runs, 0u) << "no run gives the case '" << info.what << "'";
    }
}

// A service block shorter than its code's contract never reaches a page: a
// scenario line or a line of the unit's Services.txt that gives one fails the
// start with its file, line, service, code and both sizes.
TEST(HostProgramInputs, AShortServiceBlockFailsTheStartWithFileAndLine)
{
    // The part of the message that both ways in have in common; the file, line and column before
    // it differ. The 5 bytes are the five hex values in the lines written below.
    const std::string tooShort =
        "CommSvc report 6: a block of 5 bytes, shorter than the 20 bytes its contract fixes";
    {
        UnitTree tree;
        const fs::path scenario = fs::path(tree.Root()) / "short.scenario";
        WriteFile(scenario, "show 1\nevent CommSvc 6 hex 01 02 03 04 05\n");
        HostOptions options = On(tree);
        options.scenarios = {scenario.string()};
        const Result result = RunProgram(options);
        EXPECT_EQ(result.exit, HostProgram::kExitBadStart) << result.err;
        // Column 17 is where "hex" begins in "event CommSvc 6 hex ...". In the second half the
        // line opens with "answer", one letter longer, and the column is 18.
        EXPECT_NE(result.err.find("short.scenario:2: service line, column 17: " + tooShort), std::string::npos)
            << result.err;
    }
    {
        UnitTree tree;
        const fs::path services = tree.Program() / "Services.txt";
        // The old content is read in full before WriteFile is entered, so writing to the same file
        // loses none of it.
        WriteFile(services, ReadFile(services) + "answer CommSvc 6 hex 01 02 03 04 05\n");
        // The added line ends in a line feed, so the number of line feeds is the number of that
        // line. This needs the demo's script to end in one itself; otherwise the new text would
        // run on from its last line.
        size_t lines = 0;
        for (char ch : ReadFile(services))
            lines += ch == '\n';
        HostOptions options = On(tree);
        // A page and a snapshot folder are asked for so that the missing picture means something:
        // the start failed before page 1 was shown.
        options.page = 1;
        options.snapshots = tree.Root() + "/shots";
        const Result result = RunProgram(options);
        EXPECT_EQ(result.exit, HostProgram::kExitBadStart) << result.err;
        EXPECT_NE(result.err.find("Services.txt:" + std::to_string(lines) + ": column 18: " + tooShort),
                  std::string::npos)
            << result.err;
        EXPECT_FALSE(fs::exists(tree.Root() + "/shots/page-1.png")) << "nothing is shown";
    }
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
        // A new tree for each case, so that one faulty file at a time is there and the error can
        // come from no other.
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
        // The pipe is filled and closed before the program reads from it. That works because these
        // few bytes fit into the pipe's buffer; a text larger than the buffer would block in
        // write, with nobody reading yet.
        ASSERT_EQ(pipe(input), 0);
        const std::string lines = "show 1\nexpect 267 shown\nquit\n";
        ASSERT_EQ(write(input[1], lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
        // With the writing end closed the session meets the end of input after the last line, and
        // cannot wait for more.
        close(input[1]);
        // The same options serve for the second run. The page is taken out, so that page 1 is
        // asked for by the typed "show 1".
        options.page.reset();
        options.interactive = true;
        result = RunProgram(options, input[0]);
        close(input[0]);
        // Says more than that the session came to its end: "expect 267 shown" is among the lines,
        // and a failed expect would change the exit code. So page 1 was really on screen in spite
        // of the faulty file.
        EXPECT_EQ(result.exit, HostProgram::kExitDone) << result.err;
        EXPECT_NE(result.err.find((tree.Program() / c.message).string()), std::string::npos) << result.err;
    }
}

TEST(HostProgramLibraries, TruncatedCopiesOfEveryPluginAndServiceAreRefusedByName)
{
    UnitTree tree;
    const std::vector<fs::path> modules = tree.Modules();
    // With no modules there would be no copies, and the loop that looks for the refusals would
    // pass without checking anything.
    ASSERT_FALSE(modules.empty());
    // Plug-in candidates: truncated copies of every built library.
    std::vector<std::string> copies;
    for (const fs::path& module : modules) {
        const std::string bytes = ReadFile(module);
        // From an empty file to one that lacks nothing but its last byte. The last length needs a
        // module that is not empty, as the subtraction would wrap around at 0.
        for (size_t length : {size_t{0}, size_t{100}, size_t{2000}, bytes.size() / 2, bytes.size() - 1}) {
            // The length in the name keeps the copies of one library apart: HomeDeck.QPage cut to
            // 100 bytes becomes Cut100-HomeDeck.dll. The whole libraries stay beside them under
            // their own names.
            const std::string name = "Cut" + std::to_string(length) + "-" + module.stem().string() + ".dll";
            WriteFile(tree.Program() / name, bytes.substr(0, length));
            copies.push_back(name);
        }
    }
    // Run without a page, a scenario or the interactive mode, the program lists the pages it
    // finds. Refused candidates are reported on standard error and leave the exit code at done.
    Result result = RunProgram(On(tree));
    EXPECT_EQ(result.exit, HostProgram::kExitDone) << result.err;
    for (const std::string& name : copies)
        EXPECT_NE(result.err.find("pagehost: " + name + " is refused: "), std::string::npos) << name;
    EXPECT_NE(result.out.find("page 1: HomeDeck.QPage"), std::string::npos) << "the whole ones are found";

    // The services themselves cut short: named, and the host still shows its pages.
    UnitTree cut;
    std::vector<std::string> services;
    for (const fs::path& module : cut.Modules()) {
        // Service libraries are told by their file names, which contain "Svc.dll". The others stay
        // whole, so that page 1 still has its plug-in.
        if (module.filename().string().find("Svc.dll") == std::string::npos)
            continue;
        const std::string bytes = ReadFile(module);
        // Overwrites the library in its place, unlike the copies above, so no whole one is left to
        // load instead.
        WriteFile(module, bytes.substr(0, bytes.size() / 3));
        services.push_back(module.filename().string());
    }
    // Guards the name filter: if it matched nothing, the tree would be uncut and the run would
    // succeed for the wrong reason.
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
    // The three events are raised on another thread, and the line after each depends on what the
    // event caused: a call, a button that can be clicked, a further call. If the run did not wait
    // for the callbacks and for what they post to the window, these lines could come too early and
    // fail.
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
    // A fault of timing may show in a few runs out of many, so a single pass would say little. The
    // test demands that all 50 pass.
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

// A scenario that passes as a whole. SendKeyState1(6) is denied, found and denied again around one
// press: the match moves the mark behind the call, so the second denial holds although the call is
// in the log. GetLanguageList() does the same for the host's log. Probe.ini is found by both
// spellings of its path, and Note.txt, written without a leading separator, is found in \PageHost.
// The first language list comes from the unit's own file, the later one from the "host languages"
// line.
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
    // 17 is the number of lines in the script that begin with "expect". Adding or removing one
    // there means changing it here.
    EXPECT_NE(result.out.find("checks.scenario: passed (17 expects)"), std::string::npos) << result.out;

    // Each line must fail, and `seen` is what its message has to contain. Some are near misses:
    // the rectangle differs from the one in the script above by one, 168 for 167, and the image is
    // Place1 where Place0 is shown.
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
        // Replaces the scenario file that the options already name. Two lines bring up the
        // launcher with its buttons, so the tried line is the third, which the search for
        // "checks.scenario:3: " relies on.
        WriteFile(road, std::string("show 1\nevent CommSvc 163 block u32:0xFFFFFFFF u8:0xFF u8:0xFF u8:0xFF u8:0xFF "
                                    "u8:0xFF zero:7 u8:1\n") +
                            c.line + "\n");
        result = RunProgram(options);
        // A line that the parser did not understand would give kExitBadStart. This code therefore
        // shows that the line was understood and its expectation not met.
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
    // Compared as a whole and not searched, so any further line on standard output fails the test.
    EXPECT_EQ(result.out, "snapshot: " + tree.Root() + "/shots/page-1.png\n");
    EXPECT_EQ(result.err, "") << "the demo starts without a warning";
    const std::string launcher = ReadFile(tree.Root() + "/shots/page-1.txt");
    // 0x10B is 267, the button that the scenarios above click and check, and the rectangle is the
    // one they expect; the dump writes ids in hexadecimal.
    EXPECT_NE(launcher.find("button 0x10B shown enabled rect=(0,66)-(189,167) text=\"Disc\""), std::string::npos)
        << "the grid, from the start script's button order and function flags";

    // The same options again, now with a sub page, which goes into the file's name: page-17-8,
    // where page 17 alone gives page-17.
    options.page = 17;
    options.subPage = 8;
    result = RunProgram(options);
    EXPECT_EQ(result.exit, HostProgram::kExitDone) << result.err;
    EXPECT_EQ(result.out, "snapshot: " + tree.Root() + "/shots/page-17-8.png\n");
    const std::string languages = ReadFile(tree.Root() + "/shots/page-17-8.txt");
    EXPECT_NE(languages.find("\"Deutsch\""), std::string::npos) << "the host's languages, from HostLanguages.txt";
}

// Hidden controls are left out, and controls that share an id count once. The caller compares two
// such sets to see which ids have come on screen.
std::set<UINT> ShownIds(const HostSession& session)
{
    std::set<UINT> ids;
    for (const hvr::host::ControlState* state : session.ScreenControls())
        if (state->shown)
            ids.insert(state->id);
    return ids;
}

// The page table lists exactly the sub pages that draw: each id up to past
// the last one any plug-in knows is opened, after an id that opens nothing,
// and draws when controls come on screen that were not there.
TEST(HostProgramPages, ThePageTableListsEverySubPageThatDrawsAndNoOther)
{
    using hvr::hostprog::PagePlugin;
    using hvr::hostprog::PageTable;
    constexpr UINT kOpensNothing = 0xFFFF;
    // Has to lie above the highest sub page id in the table: one beyond it would never be tried,
    // and the comparison at the end would fail.
    constexpr UINT kLastTried = 300;
    UnitTree tree;
    for (const PagePlugin& plugin : PageTable::Plugins()) {
        // The overlay is made at start and is not opened by its page id; --page 255 is refused for
        // the same reason.
        if (plugin.overlay)
            continue;
        SCOPED_TRACE(plugin.pageId);
        std::ostringstream notes;
        // A new session for each plug-in, so that nothing another page has left can count as
        // shown.
        HostSession session(notes);
        hvr::hostprog::HostSessionOptions options;
        options.root = tree.Root();
        std::string error;
        ASSERT_TRUE(session.Start(options, error)) << error;
        ASSERT_TRUE(session.Show(plugin.pageId, std::nullopt, error)) << error;
        std::vector<UINT> drawing;
        for (UINT id = 0; id <= kLastTried; ++id) {
            // Goes back to a state without a sub page before each try. Were ids 1 and 2 opened one
            // after the other and showed the same controls, the second would bring nothing new and
            // would seem not to draw.
            ASSERT_TRUE(session.SwitchSubPage(kOpensNothing, error)) << error;
            const std::set<UINT> before = ShownIds(session);
            ASSERT_TRUE(session.SwitchSubPage(id, error)) << error;
            const std::set<UINT> after = ShownIds(session);
            // One id that was not there before is enough. Controls that disappear do not count, so
            // a switch that merely hides something is not taken for a sub page that draws.
            if (std::any_of(after.begin(), after.end(), [&](UINT shown) { return !before.count(shown); }))
                drawing.push_back(id);
        }
        std::vector<UINT> listed;
        for (const hvr::hostprog::SubPageName& subPage : plugin.subPages)
            listed.push_back(subPage.id);
        // The vectors are compared in order, and `drawing` rises by id, so the table has to list
        // its sub pages in ascending order and without repeats.
        EXPECT_EQ(drawing, listed) << "pagehost/program/PageTable.cpp";
        EXPECT_EQ(session.Close(), "");
    }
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
    // The shell empties the error file for each run, so a check sees what the latest run wrote and
    // nothing from earlier ones.
    ASSERT_EQ(Shell(base + " >/dev/null 2>" + err), 0);
    EXPECT_EQ(ReadFile(err), "") << "a quiet run";
    // The log must not bring the lines to standard error as well; that is what --verbose is for,
    // as the run after this one checks.
    ASSERT_EQ(Shell(base + " --log " + log + " >/dev/null 2>" + err), 0);
    EXPECT_EQ(ReadFile(err), "");
    EXPECT_NE(ReadFile(log), "") << "the pages' lines are in the log";
    ASSERT_EQ(Shell(base + " --verbose >/dev/null 2>" + err), 0);
    EXPECT_NE(ReadFile(err), "");
    // The log file is opened before the host starts, so the run ends with 2 although no --root is
    // given.
    EXPECT_EQ(Shell(program + " --log " + tree.Root() + "/no/such/folder/x.log --page 1 >/dev/null 2>" + err), 2);
    EXPECT_NE(ReadFile(err).find("No such file or directory"), std::string::npos) << ReadFile(err);

    const std::string out = tree.Root() + "/out.txt";
    ASSERT_EQ(Shell(program + " --help >" + out), 0);
    EXPECT_NE(ReadFile(out).find("Example: --page 17 --sub 2"), std::string::npos);
    // Searched for as PageTable gives it, so the help has to contain the table's text unchanged.
    EXPECT_NE(ReadFile(out).find(hvr::hostprog::PageTable::HelpText()), std::string::npos) << "the page table";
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
    // A failed expect counts as an answer and belongs on standard output, while lines that cannot
    // run go to standard error.
    for (const char* answer : {"controls                 the controls on screen", "260 text shown \"TestDeck is ready\"",
                               "stdin:4: ok: expect 260 shown\n", "stdin:5: expect failed: expect 260 hidden; seen: "})
        EXPECT_NE(answers.find(answer), std::string::npos) << answer << "\n" << answers;
    // Compared as a whole, so the failed expect must not appear here a second time, and nothing
    // may come from the "show 1" after "quit".
    EXPECT_EQ(errors, "stdin:6: unknown control 4242\nstdin:7: unknown command 'fly'\n");
    EXPECT_EQ(answers.find("pagehost> "), std::string::npos) << "no prompt for piped input";
    EXPECT_EQ(errors.find("pagehost> "), std::string::npos) << "no prompt for piped input";
}

} // namespace
