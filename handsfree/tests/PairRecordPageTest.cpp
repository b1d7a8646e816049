// The pair record list page, opened through the plug-in's maker for classes
// the frame never opens and handed its list, buttons and slider from a code
// layout: paired devices placed by their position, the current pair index,
// and the connection attempt in the remembered row with the 3 s timer.

#include "handsfree/tests/PairRecordTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace pairrecordtest;

int Count(const std::vector<std::string>& calls, const std::string& call)
{
    int n = 0;
    for (const std::string& c : calls)
        n += c == call ? 1 : 0;
    return n;
}

TEST(PairRecordPage, PairedItemsFillRowsByPositionAndTheClearOfTheirKindEmptiesThem)
{
    RecordPage s;
    ASSERT_NE(s.page, nullptr);
    EXPECT_EQ(Count(CallsOf("PhoneLinkSvc"), "PhoneLinkSvc.SetCurPage(4)"), 1);
    EXPECT_EQ(OpenUnlisted("NoSuchPage"), 0);

    s.Add(1, u"Phone A");
    s.Add(2, u"Phone B");
    s.Add(5, u"Phone C");                              // beyond the rows: appended
    s.Add(2, u"Phone B2");                             // within: renamed
    s.Add(0, u"Nowhere");                              // position 0: ignored
    s.Add(1, u"Search kind", 6);                       // the search list's kind: ignored
    Report(*s.f, 9, hvr::SvcData::Value(0));           // no block
    s.Add(3, std::u16string(80, u'x'));                // no terminator within the field
    ASSERT_EQ(s.Rows(), 3u);
    EXPECT_EQ(s.Cell(0, 0), u"Phone A");
    EXPECT_EQ(s.Cell(1, 0), u"Phone B2");
    EXPECT_EQ(s.Cell(2, 0), std::u16string(66, u'x'));

    ReportValue(*s.f, 27, 6);
    EXPECT_EQ(s.Rows(), 3u);
    ReportValue(*s.f, 27, 0);
    EXPECT_EQ(s.Rows(), 0u);
    EXPECT_EQ(s.f->CloseAndCheck(), "");
}

TEST(PairRecordPage, ConnectionStatesShowTheAttemptInTheRememberedRow)
{
    struct Step {
        const char* what;
        LPARAM state; // kNone: time passes instead
        DWORD advance;
        const char16_t* status; // column 1 of row 1
    };
    constexpr LPARAM kNone = 1000;
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        {"fail, then cleared after 3 s",
         {{"first 0 after load: no change", 0, 0, u""},
          {"1", 1, 0, u"CONNECTING"},
          {"1 again", 1, 0, u"CONNECTING"},
          {"0", 0, 0, u"CONNECT FAILED"},
          {"2999 ms", kNone, 2999, u"CONNECT FAILED"},
          {"3000 ms", kNone, 1, u" "},
          {"row forgotten", 1, 0, u" "}}},
        {"connected", {{"1", 1, 0, u"CONNECTING"}, {"2", 2, 0, u""}, {"row forgotten", 1, 0, u""}}},
        {"a new state within the 3 s",
         {{"1", 1, 0, u"CONNECTING"},
          {"0", 0, 1000, u"CONNECT FAILED"},
          {"3 kills the timer", 3, 0, u""},
          {"no tick", kNone, 3000, u""}}},
        {"negative", {{"1", 1, 0, u"CONNECTING"}, {"-1", -1, 0, u""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordPage s;
        ASSERT_NE(s.page, nullptr);
        s.Add(1, u"Phone A");
        s.Add(2, u"Phone B");
        ASSERT_TRUE(s.f->PickRow(kList, 1));
        ASSERT_TRUE(s.f->Tap(kConnect));
        for (const Step& step : c.steps) {
            SCOPED_TRACE(step.what);
            if (step.state != kNone)
                ReportValue(*s.f, 2, step.state);
            if (step.advance)
                s.f->Advance(step.advance);
            EXPECT_EQ(s.Cell(1, 1), step.status);
            EXPECT_EQ(s.Cell(0, 1), u"");
        }
        EXPECT_EQ(s.f->CloseAndCheck(), "");
    }
}

TEST(PairRecordPage, ACurrentPairIndexHoldsTheRememberedRowUntilTheStateChanges)
{
    RecordPage s;
    ASSERT_NE(s.page, nullptr);
    for (int i = 1; i <= 3; ++i)
        s.Add(i, u"Phone " + std::u16string(1, static_cast<char16_t>(u'0' + i)));
    hvr::SvcCore::Instance().ClearCalls();
    ReportValue(*s.f, 20, 2);
    EXPECT_EQ(StateOf(s.page, kList)->list.nCurrent, 2);
    EXPECT_EQ(Count(CallsOf("PhoneLinkSvc"), "PhoneLinkSvc.SelectListItem(2,4)"), 1);

    // Held: the connect button keeps no row, so 1 marks none.
    ASSERT_TRUE(s.f->PickRow(kList, 0));
    ASSERT_TRUE(s.f->Tap(kConnect));
    ReportValue(*s.f, 2, 1);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(s.Cell(row, 1), u"") << row;

    // The change to 1 let go of the hold: once the attempt is over (3), the
    // button remembers row 0.
    ReportValue(*s.f, 2, 3);
    ASSERT_TRUE(s.f->PickRow(kList, 0));
    ASSERT_TRUE(s.f->Tap(kConnect));
    ReportValue(*s.f, 2, 1);
    EXPECT_EQ(s.Cell(0, 1), u"CONNECTING");

    // -1 marks no row.
    ReportValue(*s.f, 20, -1);
    EXPECT_EQ(StateOf(s.page, kList)->list.nCurrent, -1);
    EXPECT_EQ(s.f->CloseAndCheck(), "");
}

} // namespace
