// The time and time-zone page through the stand-in host, SettingSvc, CommSvc
// and the host processor: date steps and the commands they send, the date
// CommSvc reports, the 12/24-hour switch, the zone list and the debounced
// zone change.

#include "settings/device/tests/DeviceTestSupport.h"

#include "settings/device/CHVRTimeSetPage.h"

#include "host/Messages.h"

#include <gtest/gtest.h>

using namespace devicetest;

namespace {

// Opens the time page over a list of zones, reports dates to it, taps its step buttons and
// compares the pickers with the commands that reach SettingSvc. A date step sends its time record
// at once, as command 4. A zone step waits on the virtual clock, then passes through the
// processor's ChangeTimeZone and ApplyTimeZone before command 6 and the new time record go out.
// Tests call Open first and report a date before stepping, because the records are built from what
// the pickers show.
constexpr UINT kTimePage = 7;
// These are the pickers. In the steps tested here, the button one below a picker's id goes forward
// and the one two below goes back: 1625 and 1624 for the day, 1626.
constexpr UINT kYear = 1632, kMonth = 1629, kDay = 1626, kHour = 1635, kMinute = 1638, kZone = 1647;

// The name without a bracket makes picker and host numbers differ from entry 2 on. Berlin and
// Paris share a label, to test passing over a twin, and the padded hour tests a label that has no
// index.
const std::vector<std::u16string> kZones = {
    u"(GMT-5:00) Eastern Time", u"(GMT) London",     u"no bracket here",      u"(GMT+1:00) Berlin",
    u"(GMT+1:00) Paris",        u"(GMT+5:45) Kathmandu", u"(GMT+05:45) Padded", u"(GMT+9:30) Adelaide",
};

struct Date {
    INT year, month, day, hour, minute;
};

// The block holds five INTs in this order, with the full year. Nothing is checked here, so tests
// can send fields out of range.
void ReportDate(hvr::pagetest::PageFixture& f, const Date& d)
{
    f.Services().Raise(u"CommSvc", 6, hvr::SvcData::Block(Words({d.year, d.month, d.day, d.hour, d.minute})));
    f.Pump();
}

// A missing control gives -100, so it cannot be mistaken for an entry or for a negative index held
// by the picker itself.
int Entry(const hvr::pagetest::PageFixture& f, UINT picker)
{
    const hvr::host::ControlState* state = f.State(picker);
    return state ? state->picker.nIndex : -100;
}

// Returns "?" for a missing control or an index outside the entries, so a picker with nothing
// selected fails a comparison instead of reading past the list.
std::u16string EntryText(const hvr::pagetest::PageFixture& f, UINT picker)
{
    const hvr::host::ControlState* state = f.State(picker);
    if (!state || state->picker.nIndex < 0 || state->picker.nIndex >= static_cast<int>(state->picker.entries.size()))
        return u"?";
    return state->picker.entries[static_cast<size_t>(state->picker.nIndex)];
}

// Keeps the order of sending and drops other SettingSvc calls, such as queries. The zone's command
// 6 is kept as well as the time record, command 4.
std::vector<std::string> TimeCommands()
{
    std::vector<std::string> commands;
    for (const std::string& call : CallsOf("SettingSvc"))
        if (call.rfind("SettingSvc.SendSettingCmd(", 0) == 0)
            commands.push_back(call);
    return commands;
}

// The whole text must match, argument included, so a call for another zone is not counted.
size_t ProcessorCalls(hvr::pagetest::PageFixture& f, const std::string& call)
{
    size_t count = 0;
    for (const std::string& entry : f.Processor().Calls().All())
        if (entry == call)
            ++count;
    return count;
}

// Opening is left to each test instead of SetUp, so that a test can choose its own zones and
// current zone.
class TimePageTest : public ::testing::Test {
protected:
    void Open(std::vector<std::u16string> zones = kZones, const std::u16string& current = u"(GMT) London")
    {
        f = MakeFixture();
        ASSERT_TRUE(f->Ready());
        // The zones must be in the processor before the page opens, since the page fills its
        // picker from them on opening.
        f->Processor().SetTimeZones(std::move(zones), current, 1);
        f->SwitchSubPage(kTimePage);
    }
    void TearDown() override
    {
        // The pointer is still empty if a test ends without having called Open.
        if (f) {
            EXPECT_EQ(f->CloseAndCheck(), "");
        }
    }
    std::unique_ptr<hvr::pagetest::PageFixture> f;
};

} // namespace

// 2000 is a leap year as a multiple of 400, while 2100 is not. Months outside 1 to 12 give 30
// instead of an error.
TEST(TimeSetPageMonthdays, LeapYearsAndOddMonths)
{
    struct Case {
        UINT year, month, days;
    } cases[] = {{2000, 2, 29}, {2024, 2, 29}, {2100, 2, 28}, {2023, 2, 28}, {2024, 4, 30},
                 {2024, 12, 31}, {2024, 0, 30}, {2024, 13, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month);
        EXPECT_EQ(CHVRTimeSetPage::Monthdays(c.year, c.month), c.days);
    }
}

TEST_F(TimePageTest, InitPageFillsThePickersAndAsksForTheDate)
{
    Open();
    ASSERT_NE(f->State(kYear), nullptr);
    // The years run from 2000 to 2048, both included, which makes 49 entries.
    EXPECT_EQ(f->State(kYear)->picker.entries.size(), 49u);
    EXPECT_EQ(f->State(kYear)->picker.entries.back(), u"2048");
    EXPECT_EQ(f->State(kMonth)->picker.entries[0], u"01");
    EXPECT_EQ(f->State(kDay)->picker.entries.size(), 31u);
    // SettingSvc has no 24-hour setting to read: the int stays 0, 12 hours.
    EXPECT_EQ(f->State(kHour)->picker.entries[23], u"PM 11");
    EXPECT_EQ(Images(*f, 1642), (std::vector<int>{6, 6}));
    EXPECT_EQ(f->State(kMinute)->picker.entries[59], u"59");
    EXPECT_EQ(CountCalls("CommSvc.QueryInfo(6)"), 1u);
    EXPECT_FALSE(Enabled(*f, 1548));
    for (int code : {8, 9, 11, 16, 15})
        EXPECT_EQ(CountCalls("SettingSvc.QuerySettingInfo(" + std::to_string(code) + ",0)"), 1u) << code;
    EXPECT_EQ(Text(*f, 1912), u"24-hour clock");
}

// The entry is the year less 2000, the month or day less 1, and the hour or minute itself:
// 2024-03-15 14:05 selects 24, 2, 14, 14 and 5.
TEST_F(TimePageTest, ReportedDateSelectsEachPickerAndBadFieldsLeaveTheirPicker)
{
    Open();
    ReportDate(*f, {2024, 3, 15, 14, 5});
    EXPECT_EQ(Entry(*f, kYear), 24);
    EXPECT_EQ(Entry(*f, kMonth), 2);
    EXPECT_EQ(Entry(*f, kDay), 14);
    EXPECT_EQ(Entry(*f, kHour), 14);
    EXPECT_EQ(Entry(*f, kMinute), 5);
    // The two reports put each field just past one end of its range and then past the other, such
    // as year 2049 and then 1999. Every picker must keep its earlier entry.
    ReportDate(*f, {2049, 0, 32, 24, -1});
    ReportDate(*f, {1999, 13, 0, -1, 60});
    EXPECT_EQ(Entry(*f, kYear), 24);
    EXPECT_EQ(Entry(*f, kMonth), 2);
    EXPECT_EQ(Entry(*f, kDay), 14);
    EXPECT_EQ(Entry(*f, kHour), 14);
    EXPECT_EQ(Entry(*f, kMinute), 5);
}

// A step past either end stays in the shown month: back from 1 February gives 29 in 2024 and 28 in
// 2023. A step back inside the month sends two commands, while a wrap or a step forward sends one.
TEST_F(TimePageTest, DayStepsWrapAtTheMonthsEnds)
{
    Open();
    struct Case {
        Date date;
        UINT button;
        const char16_t* day;
        size_t commands;
    } cases[] = {
        {{2024, 2, 1, 8, 0}, 1624, u"29", 1},  {{2000, 2, 1, 8, 0}, 1624, u"29", 1},
        {{2023, 2, 1, 8, 0}, 1624, u"28", 1},  {{2024, 4, 1, 8, 0}, 1624, u"30", 1},
        {{2024, 1, 31, 8, 0}, 1625, u"01", 1}, {{2024, 4, 30, 8, 0}, 1625, u"01", 1},
        {{2024, 4, 29, 8, 0}, 1625, u"30", 1}, {{2024, 4, 15, 8, 0}, 1624, u"14", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.date.year << "-" << c.date.month << "-" << c.date.day << " "
                                        << c.button);
        ReportDate(*f, c.date);
        f->Services().ClearCalls();
        ASSERT_TRUE(f->Tap(c.button));
        EXPECT_EQ(EntryText(*f, kDay), c.day);
        EXPECT_EQ(TimeCommands().size(), c.commands);
    }
}

TEST_F(TimePageTest, DayPreviousSendsTheSameRecordTwice)
{
    Open();
    ReportDate(*f, {2024, 4, 15, 9, 41});
    f->Services().ClearCalls();
    ASSERT_TRUE(f->Tap(1624));
    // The record carries the year less 2000, then month, day, hour and minute as shown, and closes
    // with -1.
    const std::string record = "SettingSvc.SendSettingCmd(4,0,{24,4,14,9,41,-1})";
    EXPECT_EQ(TimeCommands(), (std::vector<std::string>{record, record}));
}

// The day is cut to the new month's length: 31 January becomes 29 February in 2024, and 29
// February becomes 28 in 2025. A wrap does not carry into the next field: December to January
// keeps year 24, 23 to 0 hours keeps the day, and 0 to 59 minutes keeps the hour. Each tap sends
// exactly one record.
TEST_F(TimePageTest, MonthAndYearStepsKeepTheDayWithinTheMonth)
{
    Open();
    struct Case {
        Date date;
        UINT button;
        const char* command;
    } cases[] = {
        {{2024, 1, 31, 10, 30}, 1628, "SettingSvc.SendSettingCmd(4,0,{24,2,29,10,30,-1})"},
        {{2024, 2, 29, 10, 30}, 1631, "SettingSvc.SendSettingCmd(4,0,{25,2,28,10,30,-1})"},
        {{2024, 3, 31, 10, 30}, 1627, "SettingSvc.SendSettingCmd(4,0,{24,2,29,10,30,-1})"},
        {{2024, 5, 31, 10, 30}, 1628, "SettingSvc.SendSettingCmd(4,0,{24,6,30,10,30,-1})"},
        {{2024, 1, 15, 10, 30}, 1628, "SettingSvc.SendSettingCmd(4,0,{24,2,15,10,30,-1})"},
        // December steps round to January; hours and minutes wrap too.
        {{2024, 12, 31, 10, 30}, 1628, "SettingSvc.SendSettingCmd(4,0,{24,1,31,10,30,-1})"},
        {{2024, 6, 1, 23, 30}, 1634, "SettingSvc.SendSettingCmd(4,0,{24,6,1,0,30,-1})"},
        {{2024, 6, 1, 10, 0}, 1636, "SettingSvc.SendSettingCmd(4,0,{24,6,1,10,59,-1})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // A full date is reported for each case, so no result depends on the step before it.
        ReportDate(*f, c.date);
        f->Services().ClearCalls();
        ASSERT_TRUE(f->Tap(c.button));
        EXPECT_EQ(TimeCommands(), std::vector<std::string>{c.command});
    }
}

TEST_F(TimePageTest, ZoneListSkipsNamesWithoutABracketAndSelectsTheCurrentZone)
{
    Open();
    const hvr::host::ControlState* zone = f->State(kZone);
    ASSERT_NE(zone, nullptr);
    // An entry is the name up to its closing bracket. Labels that occur twice are both kept, so
    // eight names give seven entries.
    EXPECT_EQ(zone->picker.entries, (std::vector<std::u16string>{u"(GMT-5:00)", u"(GMT)", u"(GMT+1:00)", u"(GMT+1:00)",
                                                                 u"(GMT+5:45)", u"(GMT+05:45)", u"(GMT+9:30)"}));
    EXPECT_EQ(Entry(*f, kZone), 1);
}

// The zone is applied 1000 ms after the last step: the host converts the
// shown time, the unit gets the zone's label index and the new time.
TEST_F(TimePageTest, ZoneStepsWithinASecondApplyTheLastZoneOnce)
{
    Open();
    ReportDate(*f, {2024, 3, 10, 23, 50});
    f->Services().ClearCalls();
    // From "(GMT)": next is "(GMT+1:00)" (its twin is passed over), then
    // "(GMT+5:45)", then "(GMT+05:45)"; back once to "(GMT+5:45)".
    for (UINT button : {1646u, 1646u, 1646u, 1645u}) {
        // The taps fall at 0, 300, 600 and 900 ms. At 1200 ms nothing has been sent although the
        // first tap is more than a second old, so each tap starts the wait again; the further 700
        // ms complete 1000 after the last one.
        ASSERT_TRUE(f->Tap(button));
        f->Advance(300);
    }
    EXPECT_TRUE(TimeCommands().empty());
    EXPECT_EQ(EntryText(*f, kZone), u"(GMT+5:45)");
    f->Advance(700);
    // Entry 4 of the picker is host entry 5 (one name had no bracket).
    EXPECT_EQ(ProcessorCalls(*f, "ChangeTimeZone(5)"), 1u);
    EXPECT_EQ(ProcessorCalls(*f, "ApplyTimeZone(5)"), 1u);
    EXPECT_EQ(f->Processor().CurrentZone(), u"(GMT+5:45) Kathmandu");
    // 23:50 on 10 March at GMT is 05:35 on 11 March at GMT+5:45.
    EXPECT_EQ(TimeCommands(), (std::vector<std::string>{"SettingSvc.SendSettingCmd(6,22,22)",
                                                        "SettingSvc.SendSettingCmd(4,0,{24,3,11,5,35,-1})"}));
    EXPECT_EQ(EntryText(*f, kDay), u"11");
    // The timer fires once: more time brings no third command.
    f->Advance(5000);
    EXPECT_EQ(TimeCommands().size(), 2u);
}

// Without a label index command 6 is left out, but the zone is still applied in the host and the
// converted time sent: 12:00 plus 5:45 is 17:45. The picker's entry 5 is host entry 6, because of
// the skipped name.
TEST_F(TimePageTest, ZoneWithAPaddedHourHasNoLabelIndex)
{
    Open();
    ReportDate(*f, {2024, 3, 10, 12, 0});
    for (UINT button : {1646u, 1646u, 1646u})
        ASSERT_TRUE(f->Tap(button));
    ASSERT_EQ(EntryText(*f, kZone), u"(GMT+05:45)");
    f->Services().ClearCalls();
    f->Advance(1000);
    EXPECT_EQ(ProcessorCalls(*f, "ApplyTimeZone(6)"), 1u);
    EXPECT_EQ(TimeCommands(), std::vector<std::string>{"SettingSvc.SendSettingCmd(4,0,{24,3,10,17,45,-1})"});
}

// After a failed conversion neither ApplyTimeZone nor command 6 follows, yet the time record still
// goes out, with the unchanged 12:00.
TEST_F(TimePageTest, FailedZoneChangeKeepsTheShownTime)
{
    Open();
    ReportDate(*f, {2024, 3, 10, 12, 0});
    f->Processor().SetChangeTimeZoneFails(true);
    ASSERT_TRUE(f->Tap(1646));
    f->Services().ClearCalls();
    f->Advance(1000);
    EXPECT_EQ(ProcessorCalls(*f, "ChangeTimeZone(3)"), 1u);
    EXPECT_EQ(ProcessorCalls(*f, "ApplyTimeZone(3)"), 0u);
    EXPECT_EQ(TimeCommands(), std::vector<std::string>{"SettingSvc.SendSettingCmd(4,0,{24,3,10,12,0,-1})"});
    EXPECT_EQ(Entry(*f, kHour), 12);
}

// Unlike the language page, which drops a pending switch on leaving, this page applies its zone at
// once, 400 ms into the wait. One step back from GMT is GMT-5:00, host entry 0, so 12:00 becomes
// 07:00.
TEST_F(TimePageTest, PendingZoneIsAppliedWhenThePageGoes)
{
    Open();
    ReportDate(*f, {2024, 3, 10, 12, 0});
    ASSERT_TRUE(f->Tap(1645));
    f->Advance(400);
    f->Services().ClearCalls();
    f->SwitchSubPage(8);
    EXPECT_EQ(ProcessorCalls(*f, "ApplyTimeZone(0)"), 1u);
    EXPECT_EQ(CountCalls("SettingSvc.SendSettingCmd(6,7,7)"), 1u);
    EXPECT_EQ(CountCalls("SettingSvc.SendSettingCmd(4,0,{24,3,10,7,0,-1})"), 1u);
    // The timer went with the page: nothing more later.
    f->Services().ClearCalls();
    f->Advance(2000);
    EXPECT_TRUE(TimeCommands().empty());
}

// The step passes over entries with the same label, ignoring case, or "(gmt+1:00)" would be shown.
// As no other label exists, the search has to end after one round. The tap still counts as a
// change, so the index is sent once.
TEST_F(TimePageTest, ZonesThatAllShareALabelStopAfterOneRound)
{
    Open({u"(GMT+1:00) Berlin", u"(gmt+1:00) Paris", u"(GMT+1:00) Rome"}, u"(GMT+1:00) Rome");
    ASSERT_TRUE(f->Tap(1646));
    EXPECT_EQ(EntryText(*f, kZone), u"(GMT+1:00)");
    f->Advance(1000);
    EXPECT_EQ(CountCalls("SettingSvc.SendSettingCmd(6,15,15)"), 1u);
}

// The picker's index is the hour from 0 to 23 in both modes and only the texts differ: entry 15
// reads "PM 3" or "15". The record therefore carries 15 even while the 12-hour texts show.
TEST_F(TimePageTest, HourModeChangesTheTextsAndKeepsTheHour)
{
    Open();
    ReportDate(*f, {2024, 3, 10, 15, 20});
    const INT twelve = 0;
    f->Services().Raise(u"SettingSvc", 11, hvr::SvcData::Block(Words({twelve})));
    f->Pump();
    ASSERT_NE(f->State(kHour), nullptr);
    const std::vector<std::u16string>& entries = f->State(kHour)->picker.entries;
    ASSERT_EQ(entries.size(), 24u);
    EXPECT_EQ(entries[0], u"AM 12");
    EXPECT_EQ(entries[11], u"AM 11");
    EXPECT_EQ(entries[12], u"PM 12");
    EXPECT_EQ(entries[13], u"PM 1");
    EXPECT_EQ(EntryText(*f, kHour), u"PM 3");
    EXPECT_EQ(Images(*f, 1642), (std::vector<int>{6, 6}));
    f->Services().ClearCalls();
    ASSERT_TRUE(f->Tap(1637));
    EXPECT_EQ(TimeCommands(), std::vector<std::string>{"SettingSvc.SendSettingCmd(4,0,{24,3,10,15,21,-1})"});
    // A 1 selects the 24-hour texts and picture 5; the 0 before it gave the 12-hour texts and
    // picture 6.
    f->Services().Raise(u"SettingSvc", 11, hvr::SvcData::Block(Words({1})));
    f->Pump();
    EXPECT_EQ(EntryText(*f, kHour), u"15");
    EXPECT_EQ(Images(*f, 1642), (std::vector<int>{5, 5}));
}

TEST_F(TimePageTest, SwitchReportsAndTheCompactRow)
{
    Open();
    // Codes 8 and 9 carry their state in a block, codes 15 and 16 as a plain number.
    f->Services().Raise(u"SettingSvc", 8, hvr::SvcData::Block(Words({1})));
    f->Services().Raise(u"SettingSvc", 9, hvr::SvcData::Block(Words({0})));
    f->Services().Raise(u"SettingSvc", 15, hvr::SvcData::Value(1));
    f->Services().Raise(u"SettingSvc", 16, hvr::SvcData::Value(1));
    f->Services().Raise(u"SettingSvc", 8, hvr::SvcData::Value(0)); // null: ignored
    f->Pump();
    EXPECT_EQ(Images(*f, 1643), (std::vector<int>{5, 5}));
    EXPECT_EQ(Images(*f, 1644), (std::vector<int>{6, 6}));
    EXPECT_EQ(Images(*f, 1898), (std::vector<int>{5, 5}));
    EXPECT_TRUE(Shown(*f, 1898));
    // With code 16 at 1 the row closes up to make room for 1898, whose text starts 4 past its box:
    // 630 + 46 + 4 = 680.
    EXPECT_EQ(CtrlBox(*f, 1642), (Box{210, 139, 46, 46}));
    EXPECT_EQ(CtrlBox(*f, 1913), (Box{380, 139, 110, 46}));
    EXPECT_EQ(CtrlBox(*f, 1898), (Box{630, 139, 46, 46}));
    EXPECT_EQ(TextBox(*f, 1898), (Box{680, 139, 120, 46}));
    ASSERT_NE(f->State(1912), nullptr);
    ASSERT_FALSE(f->State(1912)->fonts.empty());
    EXPECT_EQ(f->State(1912)->fonts[0].lfHeight, 20);
    // A 0 must undo the compact row completely: 1898 is hidden again and 1914 has its larger box.
    f->Services().Raise(u"SettingSvc", 16, hvr::SvcData::Value(0));
    f->Pump();
    EXPECT_FALSE(Shown(*f, 1898));
    EXPECT_EQ(CtrlBox(*f, 1914), (Box{828, 173, 182, 60}));
    EXPECT_EQ(f->State(1914)->format, 36u);
    // The switches' keys go to SettingSvc through the base.
    f->Services().ClearCalls();
    ASSERT_TRUE(f->Press(1642, 1));
    EXPECT_EQ(f->LastServiceCall(), "SettingSvc.SendKeyState1(15)");
}
