// The launcher's clock and date, the title of the current source, the tip
// box and the rebuild on a skin colour change.

#include "home/tests/HomeDeckTestSupport.h"

#include "pagehost/HostFrameState.h"
#include "platform/Window.h"

#include <gtest/gtest.h>

using namespace hometest;

namespace {

constexpr UINT kClock = 500;
constexpr UINT kWeekday = 416;
constexpr UINT kDate = 420;
constexpr UINT kTipBox = 498;
constexpr UINT kTipText = 499;

std::vector<BYTE> DateBlock(int year, int month, int day, int hour, int minute)
{
    // Five 32-bit numbers, low byte first, 20 bytes in all: the year 2014 is 0x7DE and becomes DE
    // 07 00 00.
    std::vector<BYTE> block;
    // The cast to unsigned lets a negative month through with its bits intact: -5 becomes FB FF FF
    // FF.
    for (int value : {year, month, day, hour, minute})
        for (int i = 0; i < 4; ++i)
            block.push_back(static_cast<BYTE>((static_cast<unsigned>(value) >> (8 * i)) & 0xFF));
    return block;
}

std::u16string Title()
{
    return hvr::host::HostFrameState::Instance().Title();
}

bool TipShown(const hvr::pagetest::PageFixture& f)
{
    return Shown(f, kTipBox) && Shown(f, kTipText);
}

// Only the calls to the services, in order.
std::vector<std::string> ServiceQueries()
{
    // Key states and other calls are left out, so the tests can compare exact lists of questions
    // without caring what else was sent.
    std::vector<std::string> calls;
    for (const std::string& call : hvr::SvcCore::Instance().Calls())
        if (call.find(".QueryInfo(") != std::string::npos || call.find(".QuerySettingInfo(") != std::string::npos)
            calls.push_back(call);
    return calls;
}

} // namespace

// The block carries no weekday, so the page must work it out. The texts run from 137 for Sunday: 2
// March 2014 was a Sunday, and 1 January 2015, a Thursday, gives 137 + 4 = 141. The leap day of
// 2000 covers the century rule.
TEST(HomeDeckClock, DateBlockGivesClockWeekdayAndDate)
{
    struct Case {
        int year, month, day, hour, minute;
        const char16_t* clock;
        int weekdayText;
        const char16_t* date;
    } cases[] = {
        {2014, 3, 2, 21, 5, u"21.05", 137, u"02-03-2014"},
        {2014, 3, 8, 0, 0, u"00.00", 143, u"08-03-2014"},
        {2000, 2, 29, 9, 59, u"09.59", 139, u"29-02-2000"},
        {2015, 1, 1, 12, 30, u"12.30", 141, u"01-01-2015"},
    };
    // One page takes all the blocks in turn, so each case also shows that the texts of the one
    // before are replaced.
    auto f = MakeFixture();
    ASSERT_TRUE(f->Ready());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
        RaiseBlock(*f, 6, DateBlock(c.year, c.month, c.day, c.hour, c.minute));
        EXPECT_EQ(f->State(kClock)->text, c.clock);
        EXPECT_EQ(f->State(kWeekday)->text, LangText(c.weekdayText));
        EXPECT_EQ(f->State(kDate)->text, c.date);
    }
    // Without a block the clock shows the last time kept and nothing else
    // changes.
    RaiseValue(*f, 6, 0);
    // These are the values of the last case in the table, so a case added at the end changes what
    // is expected here.
    EXPECT_EQ(f->State(kClock)->text, u"12.30");
    EXPECT_EQ(f->State(kDate)->text, u"01-01-2015");
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(HomeDeckClock, OutOfRangeMonthsGiveASafeText)
{
    auto f = MakeFixture();
    ASSERT_TRUE(f->Ready());
    // One below and one past the twelve months, then far out on either side.
    for (int month : {0, 13, -5, 1000}) {
        SCOPED_TRACE(month);
        RaiseValue(*f, 16, 0); // the English form is composed in date mode 0
        // The clock must follow the block even when its month cannot be used.
        RaiseBlock(*f, 6, DateBlock(2014, month, 2, 8, 15));
        EXPECT_EQ(f->State(kClock)->text, u"08.15");
    }
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(HomeDeckClock, DateModeAsksForAFreshDate)
{
    auto f = MakeFixture();
    ASSERT_TRUE(f->Ready());
    // Drops the questions asked during set-up, so the list below holds only what the date mode
    // caused.
    f->Services().ClearCalls();
    RaiseValue(*f, 16, 2);
    EXPECT_EQ(ServiceQueries(), (std::vector<std::string>{"CommSvc.QueryInfo(6)"}));
    EXPECT_EQ(f->CloseAndCheck(), "");
}

// Only the low byte of the source counts, so 0x101 gives the same title as 1. A source without a
// text, such as 12 or 35, empties the title instead of keeping the last one.
TEST(HomeDeckTitle, SourceSetsTheTitleWhileShown)
{
    struct Case {
        LPARAM source;
        int text; // -1: empty title
    } cases[] = {{1, 112}, {2, 111}, {10, 144}, {28, 128}, {34, 255}, {0, -1}, {12, -1}, {35, -1}, {0x101, 112}};
    auto f = MakeFixture();
    ASSERT_TRUE(f->Ready());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        RaiseValue(*f, 17, c.source);
        EXPECT_EQ(Title(), c.text < 0 ? std::u16string() : LangText(c.text));
    }
    // Hidden: no title until the page is shown again.
    RaiseValue(*f, 17, 1);
    f->ShowPage(0);
    // The source is kept while the page is hidden: the title stays that of source 1, and showing
    // the page again brings up that of source 28.
    RaiseValue(*f, 17, 28);
    EXPECT_EQ(Title(), LangText(112));
    f->ShowPage(1);
    EXPECT_EQ(Title(), LangText(128));
    EXPECT_EQ(f->CloseAndCheck(), "");
}

// In mode 2 a button stays enabled and a press on it opens the tip when its flag bit is clear:
// with 0x80 button 267 is allowed and 268 is refused. Mode 1 disables such buttons instead, so
// this table leaves it out.
TEST(HomeDeckTip, DeniedFunctionOpensTheTipForThreeSeconds)
{
    struct Case {
        UINT ctrl;
        BYTE flags;
        BYTE mode;
        bool tip;
    } cases[] = {
        {267, 0x00, 2, true},  {268, 0x00, 2, true},  {269, 0x00, 2, true},  {270, 0x00, 2, true},
        {271, 0x00, 2, true},  {300, 0x00, 2, false}, // no tip for 300
        {267, 0x80, 2, false}, {268, 0x80, 2, true},  {268, 0x40, 2, false}, {271, 0x08, 2, false},
        {267, 0x00, 0, false}, // another mode: no tip
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ctrl << " flags " << int(c.flags) << " mode " << int(c.mode));
        // The six buttons of the permission flags on one screen.
        auto f = MakeFixture(OrderAnswer(OrderBlock({5, 7, 6, 10, 9, 19})) + FunctionsAnswer(AllFunctions()));
        ASSERT_TRUE(f->Ready());
        RaiseBlock(*f, 7, {c.flags, c.mode});
        // The permission block alone must not open the tip; it takes a press.
        EXPECT_FALSE(TipShown(*f));
        ASSERT_TRUE(f->Tap(c.ctrl));
        EXPECT_EQ(TipShown(*f), c.tip);
        if (c.tip) {
            // The two steps pin the end to the millisecond: still open at 2999, closed at 3000.
            f->Advance(2999);
            EXPECT_TRUE(TipShown(*f));
            f->Advance(1);
            EXPECT_FALSE(TipShown(*f));
        }
        EXPECT_EQ(f->CloseAndCheck(), "");
    }
}

// The press goes to the page's window, not to a control, because the tip box is hit by its
// position.
TEST(HomeDeckTip, APressOnTheTipBoxClosesItAndStopsItsTimer)
{
    auto f = MakeFixture(FunctionsAnswer(FunctionBlock(0, {}, 0)));
    ASSERT_TRUE(f->Ready());
    RaiseBlock(*f, 7, {0x00, 2});
    ASSERT_TRUE(f->Tap(267));
    ASSERT_TRUE(TipShown(*f));
    HWND window = f->Window().Window();
    // Outside the box nothing happens.
    SendMessageW(window, WM_LBUTTONDOWN, 0, MAKELPARAM(100, 100));
    EXPECT_TRUE(TipShown(*f));
    // The coordinates are x 300 and y 200, packed as the low and high word of the message
    // parameter.
    SendMessageW(window, WM_LBUTTONDOWN, 0, MAKELPARAM(300, 200));
    f->Pump();
    EXPECT_FALSE(TipShown(*f));
    // A new tip runs its own three seconds.
    f->Advance(2000);
    ASSERT_TRUE(f->Tap(268));
    f->Advance(2000);
    // The first tip opened 4000 milliseconds ago. Had its timer kept running, it would have fired
    // at 3000 and closed this second tip, which is only 2000 old.
    EXPECT_TRUE(TipShown(*f));
    f->Advance(1000);
    EXPECT_FALSE(TipShown(*f));
    EXPECT_EQ(f->CloseAndCheck(), "");
}

// The whole list of questions is compared, so a second rebuild, a missing question or a changed
// order would fail.
TEST(HomeDeckSkin, ColourChangeRebuildsOnceInOrder)
{
    auto f = MakeFixture();
    ASSERT_TRUE(f->Ready());
    RaiseBlock(*f, 163, FunctionBlock(0, {}, 0));
    ASSERT_TRUE(Exists(*f, 267));
    // Clears the questions of the set-up and of the first build, so that the list starts with the
    // colour change.
    f->Services().ClearCalls();

    RaiseValue(*f, 250, 3);
    const std::vector<std::string> rebuild = {
        // InitLanguage
        "CommSvc.QueryInfo(16)", "CommSvc.QueryInfo(6)", "CommSvc.QueryInfo(17)",
        // then the reload's own questions
        "CommSvc.QueryInfo(6)", "CommSvc.QueryInfo(160)", "CommSvc.QueryInfo(17)", "CommSvc.QueryInfo(255)",
        "SettingSvc.QuerySettingInfo(1,0)"};
    EXPECT_EQ(ServiceQueries(), rebuild);
    // Every control went and the layout's came back; the grid waits for the
    // next function block.
    EXPECT_TRUE(Exists(*f, kClock));
    EXPECT_FALSE(Exists(*f, 267));
    // The controls were made anew, so the held command and the disabled state had to be applied
    // again as in the first set-up.
    EXPECT_EQ(f->State(439)->button.uHeldCommand, 437u);
    EXPECT_FALSE(f->State(429)->enabled);

    f->Services().ClearCalls();
    RaiseValue(*f, 250, 3);
    RaiseValue(*f, 250, 0x103); // the same colour as a byte
    EXPECT_TRUE(ServiceQueries().empty());

    // The rebuild allows one more build, so this block brings the grid back, where a second block
    // on an unchanged page would be ignored.
    RaiseBlock(*f, 163, FunctionBlock(0, {}, 0));
    EXPECT_TRUE(Exists(*f, 267));
    RaiseValue(*f, 250, 4);
    // The calls were last cleared before the repeated colours. Since then the build has asked one
    // question and the change to 4 another eight, so nine in all.
    EXPECT_EQ(ServiceQueries().size(), rebuild.size() + 1); // + QueryInfo(7) of the build
    EXPECT_EQ(f->CloseAndCheck(), "");
}
