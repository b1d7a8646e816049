// The device search page through the stand-in host and PhoneLinkSvc: the
// search it starts on entry, the found devices placed by their position, the
// search button, and the course of a connection attempt in the remembered
// row's status column, with the 3 s timer that clears a failed attempt.

#include "handsfree/tests/HandsfreeTestSupport.h"

#include "host/Messages.h"
#include "host/PhoneLinkBlocks.h"

#include <gtest/gtest.h>

namespace {

using namespace hftest;

constexpr UINT kList = 5321;
constexpr UINT kConnect = 5322;
constexpr UINT kToggle = 5323;
constexpr UINT kAnim = 5327;

std::vector<BYTE> Found(int kind, int index, const std::u16string& name)
{
    std::vector<BYTE> block(sizeof(BTLISTITEMINFO), 0);
    PutInt(block, 0, kind);
    PutInt(block, 8, index);
    PutText(block, 20, name);
    return block;
}

void SendFound(hvr::pagetest::PageFixture& f, int index, const std::u16string& name, int kind = 6)
{
    Report(f, 34, hvr::SvcData::Block(Found(kind, index, name)));
}

std::u16string Cell(const CHVRPage* page, int row, size_t column)
{
    const hvr::host::ControlState* state = StateOf(page, kList);
    if (!state || row < 0 || static_cast<size_t>(row) >= state->list.rows.size())
        return u"(no row)";
    const auto& cells = state->list.rows[static_cast<size_t>(row)];
    return column < cells.size() ? cells[column].text : u"";
}

size_t RowCount(const CHVRPage* page)
{
    const hvr::host::ControlState* state = StateOf(page, kList);
    return state ? state->list.rows.size() : 0;
}

int Count(const std::vector<std::string>& calls, const std::string& call)
{
    int n = 0;
    for (const std::string& c : calls)
        n += c == call ? 1 : 0;
    return n;
}

// A page on screen with two found devices; the fixture loads a fresh copy
// of the library, so the class's last handled state starts at 0.
struct SearchPage {
    std::unique_ptr<hvr::pagetest::PageFixture> f = MakeFixture({.subPage = 9});
    CHVRPage* page = PageWithSubId(9);

    void FillTwo()
    {
        SendFound(*f, 1, u"Phone A");
        SendFound(*f, 2, u"Phone B");
    }
    void Remember(int row)
    {
        ASSERT_TRUE(f->PickRow(kList, row));
        ASSERT_TRUE(f->Tap(kConnect));
    }
};

TEST(DeviceSearchPage, EnteringAnEmptyListStartsASearchAndResultsFillRowsByPosition)
{
    SearchPage s;
    ASSERT_TRUE(s.f->Ready());
    ASSERT_EQ(ClassOf(s.page), "CDeviceSearchPage");
    const auto first = CallsOf("PhoneLinkSvc");
    EXPECT_EQ(Count(first, "PhoneLinkSvc.SetCurPage(9)"), 1);
    EXPECT_EQ(Count(first, "PhoneLinkSvc.QueryBtInfo(33,0)"), 1);
    EXPECT_EQ(Count(first, "PhoneLinkSvc.SendBtCommand(221,0)"), 1);
    EXPECT_FALSE(StateOf(s.page, 5129)->enabled == false); // no tab marked
    EXPECT_EQ(StateOf(s.page, kList)->list.columns.size(), 3u);

    s.FillTwo();
    SendFound(*s.f, 5, u"Phone C");                      // beyond the rows: appended
    SendFound(*s.f, 2, u"Phone B2");                     // within: renamed
    SendFound(*s.f, 0, u"Nowhere");                      // position 0: ignored
    SendFound(*s.f, 1, u"Paired kind", 0);               // the pair list's kind: ignored
    Report(*s.f, 34, hvr::SvcData::Value(0));            // no block
    std::u16string longName(80, u'x');                   // no terminator within the field
    SendFound(*s.f, 3, longName);
    ASSERT_EQ(RowCount(s.page), 3u);
    EXPECT_EQ(Cell(s.page, 0, 0), u"Phone A");
    EXPECT_EQ(Cell(s.page, 1, 0), u"Phone B2");
    EXPECT_EQ(Cell(s.page, 2, 0), std::u16string(66, u'x'));

    // Entering again with rows: no new search.
    s.f->SwitchSubPage(4);
    hvr::SvcCore::Instance().ClearCalls();
    s.f->SwitchSubPage(9);
    const auto again = CallsOf("PhoneLinkSvc");
    EXPECT_EQ(Count(again, "PhoneLinkSvc.SetCurPage(9)"), 1);
    EXPECT_EQ(Count(again, "PhoneLinkSvc.SendBtCommand(221,0)"), 0);

    // Clearing another kind keeps the rows; the search list's kind empties it.
    ReportValue(*s.f, 27, 5);
    EXPECT_EQ(RowCount(s.page), 3u);
    ReportValue(*s.f, 27, 6);
    EXPECT_EQ(RowCount(s.page), 0u);
    EXPECT_EQ(s.f->CloseAndCheck(), "");
}

TEST(DeviceSearchPage, SearchStateSwitchesTheButtonTheKeyAndTheAnimation)
{
    SearchPage s;
    ASSERT_TRUE(s.f->Ready());
    EXPECT_FALSE(ShownOn(s.page, kAnim));
    ReportValue(*s.f, 33, 1);
    EXPECT_TRUE(ShownOn(s.page, kAnim));
    EXPECT_EQ(StateOf(s.page, kToggle)->images, (std::vector<int>{127, 126, 127, 128}));
    hvr::SvcCore::Instance().ClearCalls();
    ASSERT_TRUE(s.f->Tap(kToggle));
    EXPECT_GE(Count(CallsOf("PhoneLinkSvc"), "PhoneLinkSvc.SendKeyState1(222)"), 1);
    ReportValue(*s.f, 33, 0);
    EXPECT_FALSE(ShownOn(s.page, kAnim));
    EXPECT_EQ(StateOf(s.page, kToggle)->images, (std::vector<int>{130, 129, 130, 131}));
    hvr::SvcCore::Instance().ClearCalls();
    ASSERT_TRUE(s.f->Tap(kToggle));
    EXPECT_GE(Count(CallsOf("PhoneLinkSvc"), "PhoneLinkSvc.SendKeyState1(221)"), 1);
    EXPECT_EQ(s.f->CloseAndCheck(), "");
}

// One step of a connection attempt: a state report (or time passing) and
// what the remembered row 1 shows after it, and which row is current.
struct Step {
    const char* what;
    LPARAM state; // kNoReport: time passes instead
    DWORD advance;
    const char16_t* status;
    int current;
    int pick = -1; // a row picked before the report
};
constexpr LPARAM kNoReport = 1000;

void RunSteps(SearchPage& s, const std::vector<Step>& steps)
{
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.pick >= 0)
            ASSERT_TRUE(s.f->PickRow(kList, step.pick));
        if (step.state != kNoReport)
            ReportValue(*s.f, 2, step.state);
        if (step.advance)
            s.f->Advance(step.advance);
        EXPECT_EQ(Cell(s.page, 1, 1), step.status);
        EXPECT_EQ(StateOf(s.page, kList)->list.nCurrent, step.current);
        EXPECT_EQ(Cell(s.page, 0, 1), u"");
    }
}

TEST(DeviceSearchPage, ConnectionStatesShowTheAttemptInTheRememberedRow)
{
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        {"fail, then cleared after 3 s",
         {{"first 0 after load: no change", 0, 0, u"", 1},
          {"1", 1, 0, u"CONNECTING", -1},
          {"1 again: once (the pick stays)", 1, 0, u"CONNECTING", 0, 0},
          {"0", 0, 0, u"CONNECT FAILED", -1},
          {"2999 ms", kNoReport, 2999, u"CONNECT FAILED", -1},
          {"3000 ms", kNoReport, 1, u" ", -1},
          {"row forgotten", 1, 0, u" ", -1},
          {"a later 0 starts no row's timer", 0, 3000, u" ", -1}}},
        {"connected",
         {{"1", 1, 0, u"CONNECTING", -1}, {"2", 2, 0, u"", -1}, {"row forgotten", 1, 0, u"", -1}}},
        {"a new state within the 3 s",
         {{"1", 1, 0, u"CONNECTING", -1},
          {"0", 0, 1000, u"CONNECT FAILED", -1},
          {"3 kills the timer, forgets the row", 3, 0, u"", -1},
          {"no tick", kNoReport, 3000, u"", -1}}},
        {"again within the 3 s",
         {{"1", 1, 0, u"CONNECTING", -1},
          {"0", 0, 1000, u"CONNECT FAILED", -1},
          {"1 kills the timer", 1, 0, u"CONNECTING", -1},
          {"no tick", kNoReport, 3000, u"CONNECTING", -1}}},
        {"negative", {{"1", 1, 0, u"CONNECTING", -1}, {"-1", -1, 0, u"", -1}}},
        {"0 without an attempt", {{"0 first", 0, 3000, u"", 1}, {"4", 4, 0, u"", 1}, {"0", 0, 3000, u"", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SearchPage s;
        ASSERT_TRUE(s.f->Ready());
        s.FillTwo();
        s.Remember(1);
        RunSteps(s, c.steps);
        EXPECT_EQ(s.f->CloseAndCheck(), "");
    }
}

TEST(DeviceSearchPage, ConnectWhileConnectingKeepsTheRememberedRowButHandsTheSelection)
{
    SearchPage s;
    ASSERT_TRUE(s.f->Ready());
    s.FillTwo();
    s.Remember(1);
    ReportValue(*s.f, 2, 1);
    ASSERT_EQ(Cell(s.page, 1, 1), u"CONNECTING");
    hvr::SvcCore::Instance().ClearCalls();
    ASSERT_TRUE(s.f->PickRow(kList, 0));
    ASSERT_TRUE(s.f->Tap(kConnect));
    const auto calls = CallsOf("PhoneLinkSvc");
    EXPECT_GE(Count(calls, "PhoneLinkSvc.SelectListItem(0,9)"), 1);
    EXPECT_GE(Count(calls, "PhoneLinkSvc.SendKeyState1(8)"), 1);
    ReportValue(*s.f, 2, 0);
    EXPECT_EQ(Cell(s.page, 1, 1), u"CONNECT FAILED");
    EXPECT_EQ(Cell(s.page, 0, 1), u"");

    // The second link state below 2 empties every status cell; 2 keeps them.
    ReportValue(*s.f, 14, 2);
    EXPECT_EQ(Cell(s.page, 1, 1), u"CONNECT FAILED");
    ReportValue(*s.f, 14, 1);
    EXPECT_EQ(Cell(s.page, 1, 1), u"");
    // Clearing another list kind forgets the row: the tick writes nothing.
    ReportValue(*s.f, 27, 3);
    s.f->Advance(3000);
    EXPECT_EQ(Cell(s.page, 1, 1), u"");
    EXPECT_EQ(s.f->CloseAndCheck(), "");
}

TEST(DeviceSearchPage, AFreshLoadOfTheLibraryStartsFromState0)
{
    {
        SearchPage first;
        ASSERT_TRUE(first.f->Ready());
        ReportValue(*first.f, 2, 1);
        EXPECT_EQ(first.f->CloseAndCheck(), "");
    }
    SearchPage s;
    ASSERT_TRUE(s.f->Ready());
    s.FillTwo();
    s.Remember(1);
    ReportValue(*s.f, 2, 1); // acted on: the last load's 1 is gone with it
    EXPECT_EQ(Cell(s.page, 1, 1), u"CONNECTING");
    EXPECT_EQ(s.f->CloseAndCheck(), "");
}

} // namespace
