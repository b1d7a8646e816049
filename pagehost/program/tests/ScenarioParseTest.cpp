// The scenario parser: every command with its words, and malformed lines with
// the reason they give.

#include "pagehost/program/HostOptions.h"
#include "pagehost/program/Scenario.h"

#include <gtest/gtest.h>

namespace {

using hvr::hostprog::ExpectKind;
using hvr::hostprog::Scenario;
using hvr::hostprog::ScenarioCommand;
using hvr::hostprog::ScenarioError;
using hvr::hostprog::ScenarioVerb;

// Parses one line of text as a scenario line. The result is empty when the parser refuses the
// line, with the cause in reason, and also if it accepts the line without giving a command.
std::optional<ScenarioCommand> ParseOne(const std::string& text, std::string& reason)
{
    // The line number 7 is an arbitrary mark: EveryCommandGivesItsVerbAndValues checks that it
    // comes back in the command's line field.
    std::optional<ScenarioCommand> command;
    if (!Scenario::ParseLine(text, 7, command, reason))
        return std::nullopt;
    return command;
}

TEST(ScenarioParse, EveryCommandGivesItsVerbAndValues)
{
    // Which field holds a value depends on the command. "show 0x11 3" puts the page in id (17) and
    // the sub page in number (3); "pendown 10 -20" puts X in number and Y in second; "expect 5 row
    // 2" puts the row in second and leaves number at 0. Fields a command does not use must stay 0
    // or "", so the table gives them too.
    struct Case {
        const char* text;
        ScenarioVerb verb;
        UINT id;
        long long number;
        long long second;
        const char* quoted;
    } cases[] = {
        {"show 1", ScenarioVerb::Show, 1, 0, 0, ""},
        {"show 0x11 3", ScenarioVerb::Show, 17, 3, 0, ""},
        {"sub 4", ScenarioVerb::Sub, 0, 4, 0, ""},
        {"press 0x101", ScenarioVerb::Press, 0x101, 0, 0, ""},
        {"hold 258", ScenarioVerb::Hold, 258, 0, 0, ""},
        {"release 0xFFFFFFFF", ScenarioVerb::Release, 0xFFFFFFFF, 0, 0, ""},
        {"click 0x201  # a comment", ScenarioVerb::Click, 0x201, 0, 0, ""},
        {"pick 0x102 -1", ScenarioVerb::Pick, 0x102, -1, 0, ""},
        {"slide 0x103 40", ScenarioVerb::Slide, 0x103, 40, 0, ""},
        {"pendown 10 -20", ScenarioVerb::PenDown, 0, 10, -20, ""},
        {"penup 1023 599", ScenarioVerb::PenUp, 0, 1023, 599, ""},
        {"penmove -32768 32767", ScenarioVerb::PenMove, 0, -32768, 32767, ""},
        {"wait 1500", ScenarioVerb::Wait, 0, 1500, 0, ""},
        {"snapshot main-page_1.a", ScenarioVerb::Snapshot, 0, 0, 0, "main-page_1.a"},
        {"expect 0x104 text \"Say \\\"hi\\\"\\n\"", ScenarioVerb::Expect, 0x104, 0, 0, "Say \"hi\"\n"},
        {"expect 0x104 text \"a # not a comment\"", ScenarioVerb::Expect, 0x104, 0, 0, "a # not a comment"},
        {"expect 5 check 1", ScenarioVerb::Expect, 5, 1, 0, ""},
        {"expect 5 pos -3", ScenarioVerb::Expect, 5, -3, 0, ""},
        {"expect 5 rows 3", ScenarioVerb::Expect, 5, 3, 0, ""},
        {"expect 5 row 2 \"C | x\"", ScenarioVerb::Expect, 5, 0, 2, "C | x"},
        {"expect call \"CommSvc.SendKeyState1(42)\"", ScenarioVerb::Expect, 0, 0, 0, "CommSvc.SendKeyState1(42)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string reason;
        // A fresh reason for each case keeps a failure message from showing the text of an earlier
        // line.
        const std::optional<ScenarioCommand> command = ParseOne(c.text, reason);
        // The command is dereferenced below, so a refused line ends the test here with the
        // parser's reason.
        ASSERT_TRUE(command) << reason;
        EXPECT_EQ(command->line, 7u);
        EXPECT_EQ(command->verb, c.verb);
        EXPECT_EQ(command->id, c.id);
        EXPECT_EQ(command->number, c.number);
        EXPECT_EQ(command->second, c.second);
        // The quoted text arrives without its quotes and with its escapes resolved: \" becomes a
        // quote and \n a line feed. A # between quotes is text, not the start of a comment. An
        // unquoted snapshot name lands in the same field.
        EXPECT_EQ(command->text, c.quoted);
    }
}

TEST(ScenarioParse, ExpectationsAndSubPagesAreTold)
{
    // The first table checks the values of expect lines but not their kind; this one checks the
    // kind. Zero and "" are used on purpose: they are valid expected values and must not be taken
    // for missing words.
    struct Case {
        const char* text;
        ExpectKind kind;
    } cases[] = {
        {"expect 1 text \"\"", ExpectKind::Text},    {"expect 1 shown", ExpectKind::Shown},
        {"expect 1 hidden", ExpectKind::Hidden},     {"expect 1 enabled", ExpectKind::Enabled},
        {"expect 1 disabled", ExpectKind::Disabled}, {"expect 1 check 0", ExpectKind::Check},
        {"expect 1 pos 0", ExpectKind::Pos},         {"expect 1 rows 0", ExpectKind::Rows},
        {"expect 1 row 0 \"\"", ExpectKind::Row},    {"expect call \"X.Y()\"", ExpectKind::Call},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string reason;
        const std::optional<ScenarioCommand> command = ParseOne(c.text, reason);
        ASSERT_TRUE(command) << reason;
        EXPECT_EQ(command->expect, c.kind);
    }
    std::string reason;
    // Both lines leave number at 0, so only hasSubPage tells "no sub page given" from "sub page
    // 0".
    EXPECT_FALSE(ParseOne("show 1", reason)->hasSubPage);
    EXPECT_TRUE(ParseOne("show 1 0", reason)->hasSubPage);
}

TEST(ScenarioParse, ServiceLinesAreTheServicesOwnForm)
{
    std::string reason;
    // Lines starting with answer, event, queue or data share the one verb Service; which of them
    // it was is told by service.kind, and the parsed values are in the service member.
    const std::optional<ScenarioCommand> answer = ParseOne("answer CommSvc 243 value 1", reason);
    ASSERT_TRUE(answer) << reason;
    EXPECT_EQ(answer->verb, ScenarioVerb::Service);
    EXPECT_EQ(answer->service.kind, hvr::SvcScriptKind::Answer);
    EXPECT_EQ(answer->service.service, u"CommSvc");
    EXPECT_EQ(answer->service.code, 243u);

    const std::optional<ScenarioCommand> event = ParseOne("event CarBusSvc 7 block u8:1 u16:2 zero:13 # note", reason);
    // The trailing # note must be taken off before the service form is read, as it is for the
    // other commands.
    ASSERT_TRUE(event) << reason;
    EXPECT_EQ(event->service.kind, hvr::SvcScriptKind::Event);
    // For these two forms the test asks only that they are accepted; their values are not looked
    // at.
    EXPECT_TRUE(ParseOne("queue SettingSvc 12 hex 01 02", reason)) << reason;
    EXPECT_TRUE(ParseOne("data SettingSvc 9 block i32:1", reason)) << reason;
}

TEST(ScenarioParse, MalformedLinesGiveTheirReason)
{
    // Several numbers sit just past a limit. 0x100000000 is one more than the largest 32-bit id,
    // which the first table accepts as 0xFFFFFFFF; 2147483648 is one more than the largest signed
    // 32-bit value; u8:256 is one more than a byte holds. 40000 lies outside the pen range, whose
    // ends -32768 and 32767 are accepted above.
    struct Case {
        const char* text;
        const char* reason;
    } cases[] = {
        {"jump 1", "unknown command 'jump'"},
        {"\"show\" 1", "must start with a command"},
        {"show", "needs more words"},
        {"show 1 2 3", "unexpected word '3'"},
        {"show -1", "bad number '-1' for the page id"},
        {"show 0x100000000", "bad number"},
        {"press", "needs more words"},
        {"press 12ab", "bad number '12ab' for the control id"},
        {"press 0x", "bad number"},
        {"pick 0x102", "needs more words"},
        {"pick 0x102 two", "bad number 'two' for the row"},
        {"slide 3 2147483648", "bad number"},
        {"pendown 10 40000", "bad number '40000' for Y"},
        {"wait -5", "bad number '-5' for the milliseconds"},
        {"snapshot ../escape", "bad snapshot name"},
        {"snapshot .hidden", "bad snapshot name"},
        {"snapshot \"quoted\"", "bad snapshot name"},
        {"expect 1", "needs a control id"},
        {"expect 1 colour 0 red", "bad number 'red' for the expected colour"},
        {"expect 1 glow", "unknown expectation 'glow'"},
        {"expect 1 rect 0 0 10", "needs more words"},
        {"expect 1 image Place0", "must be in double quotes"},
        {"expect no 1 \"x\"", "'expect no' needs 'call' or 'host'"},
        {"expect host colour \"x\"", "unknown host expectation 'colour'"},
        {"expect title Home", "must be in double quotes"},
        {"expect file a.ini", "needs more words"},
        {"expect file a.ini holds \"x\"", "needs \"TEXT\", contains \"TEXT\" or absent"},
        {"put a.ini", "needs more words"},
        {"put a.ini utf8 \"x\"", "unexpected word 'utf8'"},
        {"host tongue \"x\"", "unknown host setting 'tongue'"},
        {"host languages English", "must be in double quotes"},
        {"host gps many", "bad number 'many' for the GPS state"},
        {"expect 1 text Hello", "must be in double quotes"},
        {"expect 1 text \"open", "without its closing quote"},
        {"expect 1 text \"bad \\q\"", "unknown escape"},
        {"expect 1 text \"a\"b", "must stand apart"},
        {"expect 1 shown now", "unexpected word 'now'"},
        {"expect 1 rows", "needs more words"},
        {"expect 1 row 1", "needs more words"},
        {"expect 1 row -1 \"x\"", "bad number '-1' for the row"},
        {"expect call CommSvc.X()", "must be in double quotes"},
        {"answer NoSuchSvc 1 value 1", "service line, column"},
        {"event CarBusSvc 7 block u8:256", "service line, column"},
        {"answer CommSvc", "service line, column"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string reason;
        EXPECT_FALSE(ParseOne(c.text, reason));
        // The expected reason is a fragment, so the wording around it may change. Where the
        // fragment names the word and the value it stood for, as in "bad number 'two' for the
        // row", those must stay in the message.
        EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
    }
}

TEST(ScenarioParse, FileStopsAtItsFirstBadLineAndGivesNothing)
{
    std::vector<ScenarioCommand> commands;
    ScenarioError error;
    ASSERT_TRUE(Scenario::Parse("# heading\r\n\nshow 1\r\n   \nclick 2 # tap\n", commands, error));
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].line, 3u);
    EXPECT_EQ(commands[1].line, 5u);
    // The text has "\r\n" here, so the source must be kept without the carriage return.
    EXPECT_EQ(commands[0].source, "show 1");

    // commands still holds two entries from the parse above, and this text has two good lines
    // before the bad one. Both the old entries and the new ones must be gone afterwards, so that a
    // caller cannot run half a scenario.
    EXPECT_FALSE(Scenario::Parse("show 1\nclick 2\nfly 3\nclick 4\n", commands, error));
    EXPECT_EQ(error.line, 3u);
    EXPECT_EQ(error.reason, "unknown command 'fly'");
    EXPECT_TRUE(commands.empty());

    // Every bad line is told, up to the limit.
    std::vector<ScenarioError> errors;
    EXPECT_FALSE(Scenario::Parse("fly 1\nshow 1\npress x\n\nwait -1\n", commands, errors));
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0].line, 1u);
    EXPECT_EQ(errors[1].line, 3u);
    EXPECT_EQ(errors[2].line, 5u);
    std::string many;
    // Thirty bad lines must be more than the limit, or exactly the limit, for the check below to
    // hold. If kMaxReportedErrors is raised above 30, this count has to grow with it.
    for (int i = 0; i < 30; ++i)
        many += "fly\n";
    EXPECT_FALSE(Scenario::Parse(many, commands, errors));
    // errors came in with three entries from the parse before, so the equality also shows that the
    // list is replaced and not added to.
    EXPECT_EQ(errors.size(), Scenario::kMaxReportedErrors);

    // A leading byte-order mark is no command.
    ASSERT_TRUE(Scenario::Parse("\xEF\xBB\xBFshow 1\n", commands, error)) << error.reason;
    // The three mark bytes must be skipped before the first word is read; otherwise they would be
    // part of the command word and "show" would be unknown.
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].verb, hvr::hostprog::ScenarioVerb::Show);

    // A file that cannot be read gives the system's reason.
    EXPECT_FALSE(Scenario::Load("/nonexistent/scenario.scenario", commands, error));
    EXPECT_EQ(error.line, 0u);
    EXPECT_NE(error.reason.find("No such file or directory"), std::string::npos) << error.reason;
    // A folder exists but is no scenario, so it needs a reason of its own and not that of a
    // missing file.
    EXPECT_FALSE(Scenario::Load("/", commands, error));
    EXPECT_NE(error.reason.find("it is a folder"), std::string::npos) << error.reason;
}

TEST(ScenarioParse, TheCheckingCommandsGiveTheirValues)
{
    std::string reason;
    using hvr::hostprog::ExpectKind;
    using hvr::hostprog::HostSetting;
    using hvr::hostprog::ScenarioVerb;

    // A rectangle has four values, more than number and second can hold, so they go into the
    // numbers list in the order written.
    std::optional<ScenarioCommand> c = ParseOne("expect 0x10 rect 1 -2 30 40", reason);
    ASSERT_TRUE(c) << reason;
    EXPECT_EQ(c->expect, ExpectKind::Rect);
    EXPECT_EQ(c->id, 16u);
    EXPECT_EQ(c->numbers, (std::vector<long long>{1, -2, 30, 40}));

    // The image index is an optional word before the quoted name; the second form leaves it out
    // and must give index 0.
    c = ParseOne("expect 5 image 2 \"Place8.down\"", reason);
    ASSERT_TRUE(c) << reason;
    EXPECT_EQ(c->expect, ExpectKind::Image);
    EXPECT_EQ(c->second, 2);
    EXPECT_EQ(c->text, "Place8.down");
    c = ParseOne("expect 5 image \"Place8.normal\"", reason);
    ASSERT_TRUE(c) << reason;
    EXPECT_EQ(c->second, 0) << "the first image when no index is given";

    // The colour takes the same places as a row check does not: its index goes into second and the
    // value, read here from hexadecimal, into number.
    c = ParseOne("expect 5 colour 1 0xFF8000", reason);
    ASSERT_TRUE(c) << reason;
    EXPECT_EQ(c->expect, ExpectKind::Colour);
    EXPECT_EQ(c->second, 1);
    EXPECT_EQ(c->number, 0xFF8000);

    // The path of a file check is kept apart from its text: text holds the expected content, or ""
    // for absent. The navipath line shows two layers of escaping: four backslashes in the C++
    // source are two in the scenario, and the scenario's own escape turns those into one.
    struct Kind {
        const char* text;
        ExpectKind kind;
        const char* value;
    } kinds[] = {
        {"expect title \"Settings\"", ExpectKind::Title, "Settings"},
        {"expect host \"SendHostCommand(1003)\"", ExpectKind::HostCall, "SendHostCommand(1003)"},
        {"expect no host \"ResetGps()\"", ExpectKind::NoHostCall, "ResetGps()"},
        {"expect no call \"CommSvc.SendKeyState1(6)\"", ExpectKind::NoCall, "CommSvc.SendKeyState1(6)"},
        {"expect host language \"English\"", ExpectKind::HostLanguage, "English"},
        {"expect host languages \"English | Deutsch\"", ExpectKind::HostLanguages, "English | Deutsch"},
        {"expect host navipath \"\\\\Storagecard\\\\Navi.exe\"", ExpectKind::HostNaviPath, "\\Storagecard\\Navi.exe"},
        {"expect file \\HVRFlash\\a.ini \"x=1\"", ExpectKind::File, "x=1"},
        {"expect file a.ini contains \"x=1\"", ExpectKind::FileContains, "x=1"},
        {"expect file a.ini absent", ExpectKind::FileAbsent, ""},
        {"expect 7 absent", ExpectKind::Absent, ""},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.text);
        // c and reason are used again from the checks above; each parse assigns c anew, so no
        // value of the line before is left in it.
        c = ParseOne(k.text, reason);
        ASSERT_TRUE(c) << reason;
        EXPECT_EQ(c->verb, ScenarioVerb::Expect);
        EXPECT_EQ(c->expect, k.kind);
        EXPECT_EQ(c->text, k.value);
    }
    // The path is an unquoted word, so its backslashes are taken as they stand and \a is not read
    // as an escape. Within quotes the same text would have to double them.
    EXPECT_EQ(ParseOne("expect file \\HVRFlash\\a.ini \"x=1\"", reason)->path, "\\HVRFlash\\a.ini");

    // Both rules meet in one line: the unquoted path keeps its backslashes and its dollar signs,
    // while \n in the quoted text becomes a line feed. The word utf16 is only recorded as a flag;
    // the text itself stays as parsed.
    c = ParseOne("put \\HVRFlash\\$HVR$\\a.ini utf16 \"[s]\\nk=v\"", reason);
    ASSERT_TRUE(c) << reason;
    EXPECT_EQ(c->verb, ScenarioVerb::Put);
    EXPECT_TRUE(c->utf16);
    EXPECT_EQ(c->path, "\\HVRFlash\\$HVR$\\a.ini");
    EXPECT_EQ(c->text, "[s]\nk=v");

    // This setting takes several quoted texts, so they go into the texts list and not into the
    // single text field.
    c = ParseOne("host languages \"English\" \"Deutsch\"", reason);
    ASSERT_TRUE(c) << reason;
    EXPECT_EQ(c->verb, ScenarioVerb::Host);
    EXPECT_EQ(c->setting, HostSetting::Languages);
    EXPECT_EQ(c->texts, (std::vector<std::string>{"English", "Deutsch"}));
    c = ParseOne("host gps 2", reason);
    ASSERT_TRUE(c) << reason;
    EXPECT_EQ(c->setting, HostSetting::Gps);
    EXPECT_EQ(c->number, 2);
}

TEST(ScenarioParse, DescribeExpectDropsTheComment)
{
    std::string reason;
    // The line has leading blanks, a # inside the quotes and a comment after them. The description
    // must lose the blanks and the comment and keep the quoted #, because the runner prints it in
    // its failure reports.
    const std::optional<ScenarioCommand> command = ParseOne("  expect 1 text \"a # b\"   # why", reason);
    ASSERT_TRUE(command) << reason;
    EXPECT_EQ(Scenario::DescribeExpect(*command), "expect 1 text \"a # b\"");
}

TEST(HostOptionsParse, OptionsAndTheirFaults)
{
    using hvr::hostprog::HostOptions;
    // One object serves the parses of the whole test, so a value left over from an earlier call
    // would show up in a later check.
    HostOptions options;
    std::string error;
    // A word without an option of its own is taken as a further scenario file when it follows
    // --scenario's value: "c" after "b". After --root's value such a word is an error, as the
    // "stray" case below shows.
    ASSERT_TRUE(HostOptions::Parse({"--root", "/r", "--scenario", "a", "--scenario", "b", "c", "--snapshots", "/s",
                                    "--page", "0x11", "--sub", "3", "--program-folder", "\\Prog\\", "--verbose",
                                    "--log", "host.log"},
                                   options, error))
        << error;
    EXPECT_EQ(options.root, "/r");
    EXPECT_TRUE(options.rootGiven);
    EXPECT_EQ(options.scenarios, (std::vector<std::string>{"a", "b", "c"})) << "several files after one option";
    EXPECT_EQ(options.snapshots, "/s");
    EXPECT_EQ(options.page, 17u);
    EXPECT_EQ(options.subPage, 3u);
    EXPECT_EQ(options.programFolder, u"\\Prog\\");
    EXPECT_TRUE(options.verbose);
    EXPECT_EQ(options.logFile, "host.log");

    // The program folder as bash leaves it unquoted, or with slashes.
    for (const char* folder : {"PageHost", "\\PageHost\\", "/PageHost/", "PageHost/"}) {
        SCOPED_TRACE(folder);
        ASSERT_TRUE(HostOptions::Parse({"--program-folder", folder}, options, error)) << error;
        EXPECT_EQ(options.programFolder, u"\\PageHost\\");
    }
    // Without --root, the build's unit tree.
    ASSERT_TRUE(HostOptions::Parse({"--page", "1"}, options, error)) << error;
    // The first parse had set rootGiven and the root "/r"; both must be back at their defaults
    // once --root is left out.
    EXPECT_FALSE(options.rootGiven);
    EXPECT_EQ(options.root, HostOptions::DefaultRoot());
    // The sub page is joined to the name only when one is given, so a page's own picture and that
    // of its sub page get different names.
    EXPECT_EQ(HostOptions::PageSnapshotName(17, 2), "page-17-2");
    EXPECT_EQ(HostOptions::PageSnapshotName(1, std::nullopt), "page-1");

    // The error is compared whole, unlike the fragments of the scenario cases. An option never
    // serves as the value of another: "--page" after "--scenario" counts as a missing value. "-1"
    // is taken as a value and then refused as a number, so the message can quote it.
    struct Case {
        std::vector<std::string> arguments;
        const char* error;
    } cases[] = {
        {{"--scenario"}, "--scenario needs a value"},
        {{"--scenario", "--page", "1"}, "--scenario needs a value"},
        {{"--root"}, "--root needs a value"},
        {{"--root", "/r", "--page", "one"},
         "--page one: not a page id (a number from 0 to 4294967295, decimal or 0x and hexadecimal digits)"},
        {{"--root", "/r", "--page", "-1"},
         "--page -1: not a page id (a number from 0 to 4294967295, decimal or 0x and hexadecimal digits)"},
        {{"--root", "/r", "--page", "1", "--sub", "-3"},
         "--sub -3: not a sub page id (a number from 0 to 4294967295, decimal or 0x and hexadecimal digits)"},
        {{"--root", "/r", "--page", "--sub", "1"}, "--page needs a value"},
        {{"--root", "/r", "--sub", "2"}, "--sub needs --page"},
        {{"--root", "/r", "--fast"}, "unknown option '--fast'"},
        {{"--root", "/r", "stray"}, "'stray' follows no option that takes it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        // The result is checked before the text, since the error string is shared by the cases and
        // could hold the message of an earlier one.
        EXPECT_FALSE(HostOptions::Parse(c.arguments, options, error));
        EXPECT_EQ(error, c.error);
    }
}

} // namespace
