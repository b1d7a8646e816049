// The dial page through the stand-in host and PhoneLinkSvc: the call time,
// the call state, the call list and its commands, and the dialling road.

#include "handsfree/tests/HandsfreeTestSupport.h"

#include "host/PhoneLinkBlocks.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace hftest;

// Raises numbered PhoneLinkSvc reports at the dial page and reads back the texts, pictures, places
// and visibility of its controls; in the other direction it taps or presses controls and reads the
// log of service calls. Each test builds a fixture, switches to sub page 2, runs its reports and
// ends with CloseAndCheck, which must give an empty string. Call and CallsBlock lay out the bytes
// that report 59 carries. The call log belongs to the one SvcCore instance, so it is cleared just
// before the steps whose calls are checked.
struct Call {
    int index;
    int state;
    int valid;
    std::u16string name;
    std::u16string number;
};

// The count is written as given and not derived from the calls, so a test can make the two
// disagree, such as a count of 0 with two valid records. The calls must not outnumber kRecords,
// since the second loop sets no limit of its own.
std::vector<BYTE> CallsBlock(int count, const std::vector<Call>& calls)
{
    std::vector<BYTE> block(sizeof(CallInfoBlock), 0);
    PutInt(block, 0, count);
    // Records without a call still get an index, counted from 1, and state -1, while their valid
    // field stays 0 from the zeroed block. With one call given, the second record is index 2,
    // state -1, not valid.
    for (size_t i = 0; i < CallInfoBlock::kRecords; ++i) {
        const size_t at = 4 + i * sizeof(CallInfo);
        PutInt(block, at, static_cast<int>(i) + 1);
        PutInt(block, at + 4, -1);
    }
    for (size_t i = 0; i < calls.size(); ++i) {
        // The 4 skips the leading count. Within a record the name starts at 12 and the number at
        // 532, which leaves the name 520 bytes, or 260 two-byte units. These offsets have to
        // follow CallInfo if its layout changes.
        const size_t at = 4 + i * sizeof(CallInfo);
        PutInt(block, at, calls[i].index);
        PutInt(block, at + 4, calls[i].state);
        PutInt(block, at + 8, calls[i].valid);
        PutText(block, at + 12, calls[i].name);
        PutText(block, at + 532, calls[i].number);
    }
    return block;
}

bool SameRect(const RECT& rect, LONG left, LONG top, LONG right, LONG bottom)
{
    return rect.left == left && rect.top == top && rect.right == right && rect.bottom == bottom;
}

CHVRPage* OpenDial(hvr::pagetest::PageFixture& f)
{
    // The switch comes before the lookup, which can find the page only once its object exists.
    // Callers check the result for null.
    f.SwitchSubPage(2);
    return PageWithSubId(2);
}

TEST(DialPage, CallTimeIsMinutesAndSeconds)
{
    struct Case {
        LPARAM seconds;
        const char16_t* text;
    };
    // 125 is 2 * 60 + 5. Minutes do not roll over into hours, so 6000 gives 100:00, and both parts
    // are padded to two digits. Zero and negative times give an empty text, not 00:00.
    const Case cases[] = {{125, u"02:05"}, {600, u"10:00"}, {59, u"00:59"}, {0, u""}, {-5, u""}, {6000, u"100:00"}};
    auto f = MakeFixture();
    ASSERT_TRUE(f->Ready());
    CHVRPage* dial = OpenDial(*f);
    ASSERT_NE(dial, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        ReportValue(*f, 8, 17); // a time before, so "" shows a change
        ReportValue(*f, 8, c.seconds);
        EXPECT_EQ(TextOn(dial, 5135), c.text);
    }
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(DialPage, CallStateSetsPictureButtonsAndTheCallFlag)
{
    auto f = MakeFixture();
    ASSERT_TRUE(f->Ready());
    CHVRPage* dial = OpenDial(*f);
    ASSERT_NE(dial, nullptr);
    // Puts a time on the page first, so the empty text expected after state 0 cannot pass merely
    // because no time was ever reported.
    ReportValue(*f, 8, 75);
    ReportValue(*f, 2, 4);
    EXPECT_EQ(StateOf(dial, 5133)->images, std::vector<int>{22});
    // 5181 and 5148 share a left top corner in the page's table, so a state must show one and hide
    // the other. State 5 below turns the pair round.
    EXPECT_TRUE(ShownOn(dial, 5181));
    EXPECT_FALSE(ShownOn(dial, 5148));
    ReportValue(*f, 2, 7); // out of range: nothing changes, the call stays active
    EXPECT_EQ(StateOf(dial, 5133)->images, std::vector<int>{22});
    hvr::SvcCore::Instance().ClearCalls();
    // The refused 7 must leave the call active, so this press sends nothing. The same press after
    // state 0 at the end sends SendKeyState1(80).
    ASSERT_TRUE(f->Press(5122, 1));
    EXPECT_TRUE(f->ServiceCalls().empty());

    ReportValue(*f, 2, 5);
    EXPECT_EQ(StateOf(dial, 5133)->images, std::vector<int>{31});
    EXPECT_TRUE(ShownOn(dial, 5148));
    EXPECT_FALSE(ShownOn(dial, 5181));
    ReportValue(*f, 17, 0);
    EXPECT_EQ(StateOf(dial, 5148)->images, (std::vector<int>{71, 70}));
    ReportValue(*f, 17, 1);
    EXPECT_EQ(StateOf(dial, 5148)->images, (std::vector<int>{65, 64}));
    ReportValue(*f, 23, 203);
    EXPECT_EQ(TextOn(dial, 5134), u"Call rejected");

    ReportValue(*f, 2, 0);
    // 10000 is also the picture 5133 is built with, so state 0 brings back the starting look.
    EXPECT_EQ(StateOf(dial, 5133)->images, std::vector<int>{10000});
    EXPECT_EQ(TextOn(dial, 5135), u"");
    ReportText(*f, 3, u"555");
    ReportValue(*f, 23, 203); // not in a call: the line stays
    EXPECT_EQ(TextOn(dial, 5134), u"555");
    hvr::SvcCore::Instance().ClearCalls();
    ASSERT_TRUE(f->Press(5122, 1));
    EXPECT_EQ(f->ServiceCalls(), std::vector<std::string>{"CommSvc.SendKeyState1(80)"});
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(DialPage, CallListTakesTheUpperAreaFirst)
{
    auto f = MakeFixture();
    ASSERT_TRUE(f->Ready());
    CHVRPage* dial = OpenDial(*f);
    ASSERT_NE(dial, nullptr);

    // Record 0 not valid, record 1 valid: the second line in the upper area.
    Report(*f, 59, hvr::SvcData::Block(CallsBlock(1, {{1, 1, 0, u"", u""}, {2, 2, 1, u"", u"0123"}})));
    EXPECT_FALSE(ShownOn(dial, 5351));
    EXPECT_FALSE(ShownOn(dial, 5305));
    EXPECT_TRUE(ShownOn(dial, 5352));
    EXPECT_TRUE(ShownOn(dial, 5350));
    // With the first line hidden, the second takes the upper area. Its number sits at 89 to 119
    // and the state text starts at 119, 40 below the control's top, so the two do not overlap.
    EXPECT_TRUE(SameRect(StateOf(dial, 5352)->rect, 11, 79, 245, 203));
    EXPECT_TRUE(SameRect(StateOf(dial, 5352)->textRect, 16, 119, 240, 203));
    EXPECT_TRUE(SameRect(StateOf(dial, 5306)->rect, 16, 89, 240, 119));
    EXPECT_EQ(TextOn(dial, 5352), u"Ringing");
    EXPECT_EQ(TextOn(dial, 5306), u"0123");
    EXPECT_TRUE(StateOf(dial, 5352)->enabled);

    // No count but both valid: no background, both lines, a name before the
    // number, state 0 disabled, a state past the file's entries empty.
    const std::vector<BYTE> both =
        CallsBlock(0, {{1, 0, 1, u"Ann", u"111"}, {2, 0x7FFFFFFF, 1, u"", u"222"}});
    Report(*f, 59, hvr::SvcData::Block(both));
    EXPECT_FALSE(ShownOn(dial, 5350));
    EXPECT_TRUE(ShownOn(dial, 5351));
    EXPECT_TRUE(ShownOn(dial, 5352));
    EXPECT_TRUE(SameRect(StateOf(dial, 5351)->rect, 11, 79, 245, 203));
    // With both lines shown the second one moves to the lower area, 137 below the upper: 79 + 137
    // = 216 and 203 + 137 = 340.
    EXPECT_TRUE(SameRect(StateOf(dial, 5352)->rect, 11, 216, 245, 340));
    EXPECT_EQ(TextOn(dial, 5305), u"Ann");
    EXPECT_EQ(TextOn(dial, 5351), u"Ended");
    EXPECT_FALSE(StateOf(dial, 5351)->enabled);
    EXPECT_EQ(TextOn(dial, 5352), u"");

    // The same block again redraws the lines; the commands read the table.
    const std::vector<BYTE> talking =
        CallsBlock(2, {{1, 1, 1, u"Ann", u"111"}, {2, 3, 1, u"", u"222"}});
    Report(*f, 59, hvr::SvcData::Block(talking));
    // Standing between two identical reports, this call makes the checks below depend on what the
    // second one draws. A page that skipped a block equal to the last would fail here.
    dial->ShowPagaIdCtrl(2, 0);
    Report(*f, 59, hvr::SvcData::Block(talking));
    EXPECT_TRUE(ShownOn(dial, 5351));
    EXPECT_TRUE(ShownOn(dial, 5352));
    EXPECT_TRUE(StateOf(dial, 5351)->enabled);
    hvr::SvcCore::Instance().ClearCalls();
    // The lines are tapped in reverse order, so the last argument, 2 and then 1, shows that each
    // tap posts for its own record.
    ASSERT_TRUE(f->Tap(5352));
    ASSERT_TRUE(f->Tap(5351));
    std::vector<std::string> posted;
    for (const std::string& call : f->ServiceCalls())
        if (call.find("PostBtInfo") != std::string::npos)
            posted.push_back(call);
    EXPECT_EQ(posted, (std::vector<std::string>{"PhoneLinkSvc.PostBtInfo(43270,17,2)",
                                                "PhoneLinkSvc.PostBtInfo(43270,17,1)"}));

    // No valid record 2 among the first two: nothing posted.
    Report(*f, 59, hvr::SvcData::Block(CallsBlock(1, {{1, 3, 1, u"Ann", u"111"}})));
    hvr::SvcCore::Instance().ClearCalls();
    // Sent to the frame directly as WM_COMMAND (0x0111), so the check does not depend on 5352
    // being shown and open to a tap.
    f->Page()->DefWindowProcW(0x0111, 5352, 0);
    for (const std::string& call : f->ServiceCalls())
        EXPECT_EQ(call.find("PostBtInfo"), std::string::npos) << call;
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(DialPage, NamesThatFillTheirFieldAreCutAtIt)
{
    auto f = MakeFixture();
    ASSERT_TRUE(f->Ready());
    CHVRPage* dial = OpenDial(*f);
    ASSERT_NE(dial, nullptr);
    std::vector<BYTE> block = CallsBlock(1, {{1, 4, 1, u"", u""}});
    // Fills all 260 units of the name, so no terminator fits and the number's digits follow at
    // once. The page must stop at 259 units, without running on into the nines.
    PutText(block, 4 + 12, std::u16string(260, u'N'));
    PutText(block, 4 + 532, std::u16string(260, u'9'));
    Report(*f, 59, hvr::SvcData::Block(block));
    EXPECT_EQ(TextOn(dial, 5305), std::u16string(259, u'N'));
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(DialPage, DiallingSendsKeysAndCommandsAndShowsTheCall)
{
    auto f = MakeFixture({.script = "answer PhoneLinkSvc 2 value 0\n"});
    ASSERT_TRUE(f->Ready());
    CHVRPage* dial = OpenDial(*f);
    ASSERT_NE(dial, nullptr);
    EXPECT_EQ(TextOn(dial, 5122), u"Keypad");
    EXPECT_FALSE(StateOf(dial, 5122)->enabled);
    hvr::SvcCore::Instance().ClearCalls();
    ASSERT_TRUE(f->Tap(5137));
    ASSERT_TRUE(f->Tap(5146));
    ReportText(*f, 4, u"20");
    EXPECT_EQ(TextOn(dial, 5134), u"20");
    EXPECT_EQ(TextOn(dial, 5151), u"20");
    ASSERT_TRUE(f->Tap(5181));
    // Order counts as well as content: SendKeyState1 goes before SendKeyState0 for the same key,
    // and both before the two commands. The filter below drops other calls, which this test leaves
    // open.
    const std::vector<std::string> expected = {
        "PhoneLinkSvc.SendKeyState1(178)", "PhoneLinkSvc.SendKeyState0(178)",
        "PhoneLinkSvc.SendBtCommand(176,0)", "PhoneLinkSvc.SendBtCommand(212,0)",
    };
    std::vector<std::string> sent;
    for (const std::string& call : f->ServiceCalls())
        if (call.find("SendKey") != std::string::npos || call.find("SendBtCommand") != std::string::npos)
            sent.push_back(call);
    EXPECT_EQ(sent, expected);
    ReportValue(*f, 2, 5);
    ReportValue(*f, 8, 65);
    EXPECT_EQ(TextOn(dial, 5135), u"01:05");
    ASSERT_TRUE(f->Tap(5150));
    // Only the last call is compared, so whatever the tap sends before its closing SendKeyState0
    // is not fixed here.
    EXPECT_EQ(f->LastServiceCall(), "PhoneLinkSvc.SendKeyState0(3)");
    EXPECT_EQ(f->CloseAndCheck(), "");
}

} // namespace
