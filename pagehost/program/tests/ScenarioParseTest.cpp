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

std::optional<ScenarioCommand> ParseOne(const std::string& text, std::string& reason)
{
    std::optional<ScenarioCommand> command;
    if (!Scenario::ParseLine(text, 7, command, reason))
        return std::nullopt;
    return command;
}

TEST(ScenarioParse, EveryCommandGivesItsVerbAndValues)
{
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
        const std::optional<ScenarioCommand> command = ParseOne(c.text, reason);
        ASSERT_TRUE(command) << reason;
        EXPECT_EQ(command->line, 7u);
        EXPECT_EQ(command->verb, c.verb);
        EXPECT_EQ(command->id, c.id);
        EXPECT_EQ(command->number, c.number);
        EXPECT_EQ(command->second, c.second);
        EXPECT_EQ(command->text, c.quoted);
    }
}

TEST(ScenarioParse, ExpectationsAndSubPagesAreTold)
{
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
    EXPECT_FALSE(ParseOne("show 1", reason)->hasSubPage);
    EXPECT_TRUE(ParseOne("show 1 0", reason)->hasSubPage);
}

TEST(ScenarioParse, ServiceLinesAreTheServicesOwnForm)
{
    std::string reason;
    const std::optional<ScenarioCommand> answer = ParseOne("answer CommSvc 243 value 1", reason);
    ASSERT_TRUE(answer) << reason;
    EXPECT_EQ(answer->verb, ScenarioVerb::Service);
    EXPECT_EQ(answer->service.kind, hvr::SvcScriptKind::Answer);
    EXPECT_EQ(answer->service.service, u"CommSvc");
    EXPECT_EQ(answer->service.code, 243u);

    const std::optional<ScenarioCommand> event = ParseOne("event CarBusSvc 7 block u8:1 u16:2 # note", reason);
    ASSERT_TRUE(event) << reason;
    EXPECT_EQ(event->service.kind, hvr::SvcScriptKind::Event);
    EXPECT_TRUE(ParseOne("queue SettingSvc 12 hex 01 02", reason)) << reason;
    EXPECT_TRUE(ParseOne("data SettingSvc 9 block i32:1", reason)) << reason;
}

TEST(ScenarioParse, MalformedLinesGiveTheirReason)
{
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
        {"expect 1 colour red", "unknown expectation 'colour'"},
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
    EXPECT_EQ(commands[0].source, "show 1");

    EXPECT_FALSE(Scenario::Parse("show 1\nclick 2\nfly 3\nclick 4\n", commands, error));
    EXPECT_EQ(error.line, 3u);
    EXPECT_EQ(error.reason, "unknown command 'fly'");
    EXPECT_TRUE(commands.empty());

    EXPECT_FALSE(Scenario::Load("/nonexistent/scenario.scenario", commands, error));
    EXPECT_EQ(error.line, 0u);
}

TEST(ScenarioParse, DescribeExpectDropsTheComment)
{
    std::string reason;
    const std::optional<ScenarioCommand> command = ParseOne("  expect 1 text \"a # b\"   # why", reason);
    ASSERT_TRUE(command) << reason;
    EXPECT_EQ(Scenario::DescribeExpect(*command), "expect 1 text \"a # b\"");
}

TEST(HostOptionsParse, OptionsAndTheirFaults)
{
    using hvr::hostprog::HostOptions;
    HostOptions options;
    std::string error;
    ASSERT_TRUE(HostOptions::Parse({"--root", "/r", "--scenario", "a", "--scenario", "b", "--snapshots", "/s",
                                    "--page", "0x11", "--sub", "3", "--program-folder", "\\Prog\\"},
                                   options, error))
        << error;
    EXPECT_EQ(options.root, "/r");
    EXPECT_EQ(options.scenarios, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(options.snapshots, "/s");
    EXPECT_EQ(options.page, 17u);
    EXPECT_EQ(options.subPage, 3u);
    EXPECT_EQ(options.programFolder, u"\\Prog\\");

    struct Case {
        std::vector<std::string> arguments;
        const char* error;
    } cases[] = {
        {{"--scenario", "a"}, "--root DIR is needed"},
        {{"--root"}, "--root needs a value"},
        {{"--root", "/r", "--page", "one"}, "bad number 'one' for --page"},
        {{"--root", "/r", "--sub", "2"}, "--sub needs --page"},
        {{"--root", "/r", "--fast"}, "unknown option '--fast'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        EXPECT_FALSE(HostOptions::Parse(c.arguments, options, error));
        EXPECT_EQ(error, c.error);
    }
}

} // namespace
