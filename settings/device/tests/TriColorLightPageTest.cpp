// The key-light colour page through the stand-in host, SettingSvc and
// CommSvc: palette touches, the selection frame, the bars.

#include "settings/device/tests/DeviceTestSupport.h"

#include "host/Messages.h"
#include "platform/Window.h"

#include <gtest/gtest.h>

using namespace devicetest;

namespace {

constexpr UINT kLightPage = 10;

// Each test calls Open itself instead of relying on SetUp, because the service script has to be in
// place before the page is built and asks for its values. The tests then drive the page with Pen
// or Report and read the result from Frame, the control states and the recorded calls.
class LightPageTest : public ::testing::Test {
protected:
    void Open(const std::string& script = "")
    {
        f = MakeFixture({script, {}, false});
        ASSERT_TRUE(f->Ready());
        f->SwitchSubPage(kLightPage);
    }
    void TearDown() override
    {
        // TearDown runs even when Open never made a fixture, hence the null check.
        if (f)
            EXPECT_EQ(f->CloseAndCheck(), "");
    }
    // Posts a pen message with x in the low word and y in the high word, then pumps, so the page
    // has handled it before the caller looks at the frame or the calls.
    void Pen(UINT message, int x, int y)
    {
        PostMessageW(f->Window().Window(), message, 0, MAKELPARAM(x, y));
        f->Pump();
    }
    // Raises a SettingSvc event carrying the words as an integer block and pumps, so the page has
    // taken it in on return.
    void Report(DWORD code, const std::vector<INT>& words)
    {
        f->Services().Raise(u"SettingSvc", code, hvr::SvcData::Block(Words(words)));
        f->Pump();
    }
    Box Frame() const { return CtrlBox(*f, 1736); }
    std::unique_ptr<hvr::pagetest::PageFixture> f;
};

} // namespace

TEST_F(LightPageTest, BuildsItsControlsWithTheReadValuesAndCell)
{
    // Code 6 carries the three bar values and code 7 the cell as column, row. The -1 marks an
    // unknown value, so text 1734 stays empty below.
    Open("data SettingSvc 6 block i32:40 i32:-1 i32:75\ndata SettingSvc 7 block i32:3 i32:5\n");
    for (UINT id : {1721u, 1722u, 1723u, 1730u, 1733u, 1727u, 1735u, 1736u, 0xFFFFFFFFu})
        EXPECT_NE(f->State(id), nullptr) << id;
    EXPECT_EQ(CtrlBox(*f, 0xFFFFFFFF), (Box{493, 124, 284, 284}));
    EXPECT_EQ(Images(*f, 0xFFFFFFFF), std::vector<int>{7});
    EXPECT_EQ(f->State(1723)->slider.nPos, 40);
    EXPECT_EQ(f->State(1723)->slider.nMax, 100);
    EXPECT_FALSE(Enabled(*f, 1723));
    EXPECT_EQ(Text(*f, 1733), u"40");
    EXPECT_EQ(Text(*f, 1734), u"");
    EXPECT_EQ(Text(*f, 1735), u"75");
    // The labels' file is named "Settinglang.lng": it resolves all the same.
    EXPECT_EQ(Text(*f, 1730), u"Mid");
    EXPECT_EQ(Text(*f, 1731), u"High");
    EXPECT_EQ(Text(*f, 1732), u"Off");
    // Cells are 35 pixels apart and the frame for cell {0,0} starts at 494,125. Cell {3,5} is
    // therefore at 494 + 3 * 35 = 599 and 125 + 5 * 35 = 300.
    EXPECT_EQ(Frame(), (Box{599, 300, 37, 37}));
    EXPECT_FALSE(Enabled(*f, 1546));
}

TEST_F(LightPageTest, NoCellReadLeavesTheFrameEmpty)
{
    Open("data SettingSvc 7 block i32:-1 i32:-1\n");
    EXPECT_EQ(Frame(), (Box{0, 0, 0, 0}));
    EXPECT_EQ(Text(*f, 1733), u"");
}

// The palette's cells start at 495,126. For 600,300 the column is (600 - 495) / 35 = 3 and the row
// (300 - 126) / 35 = 4, so {3,4} is sent. Points on the left or top edge line, or at x 775, hit no
// cell.
TEST_F(LightPageTest, PenUpOnTheCellSelectsAndSendsIt)
{
    Open();
    struct Case {
        int x, y;
        bool cell;
        Box frame;
        const char* command;
    } cases[] = {
        {496, 127, true, {494, 125, 37, 37}, "SettingSvc.SendSettingCmd(5,0,{0,0})"},
        {774, 405, true, {739, 370, 37, 37}, "SettingSvc.SendSettingCmd(5,0,{7,7})"},
        {600, 300, true, {599, 265, 37, 37}, "SettingSvc.SendSettingCmd(5,0,{3,4})"},
        {495, 200, false, {599, 265, 37, 37}, ""},
        {600, 126, false, {599, 265, 37, 37}, ""},
        {775, 200, false, {599, 265, 37, 37}, ""},
    };
    // The cases share one page and their order matters: the three misses expect the frame to stay
    // where the third case put it.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        f->Services().ClearCalls();
        Pen(WM_LBUTTONUP, c.x, c.y);
        EXPECT_EQ(Frame(), c.frame);
        const std::vector<std::string> expected =
            c.cell ? std::vector<std::string>{c.command} : std::vector<std::string>{};
        EXPECT_EQ(CallsOf("SettingSvc"), expected);
        // A hit also sends key 255 to CommSvc, state 1 followed by state 0; a miss sends neither.
        const std::vector<std::string> keys =
            c.cell ? std::vector<std::string>{"CommSvc.SendKeyState1(255)", "CommSvc.SendKeyState0(255)"}
                   : std::vector<std::string>{};
        EXPECT_EQ(CallsOf("CommSvc"), keys);
    }
}

// Pen down uses a slightly larger area than pen up: x 495 to 774 and y 126 to 405, both ends
// included. The corner 495,126 thus sends the key here, though 495 selects no cell on pen up.
// SettingSvc hears nothing until the pen is lifted.
TEST_F(LightPageTest, PenDownOnThePaletteSendsTheKeyEvenOnItsEdge)
{
    Open();
    struct Case {
        int x, y;
        bool key;
    } cases[] = {{495, 126, true}, {774, 405, true}, {775, 200, false}, {494, 200, false}, {600, 406, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        f->Services().ClearCalls();
        Pen(WM_LBUTTONDOWN, c.x, c.y);
        const std::vector<std::string> keys =
            c.key ? std::vector<std::string>{"CommSvc.SendKeyState1(255)", "CommSvc.SendKeyState0(255)"}
                  : std::vector<std::string>{};
        EXPECT_EQ(CallsOf("CommSvc"), keys);
        EXPECT_TRUE(CallsOf("SettingSvc").empty());
    }
}

// Most out-of-range cells follow a visible frame, so the empty rectangle proves that the old frame
// was cleared. Column 0x7FFFFFFF is there because multiplying it by the 35 pixel pitch would
// overflow an INT.
TEST_F(LightPageTest, CellReportsPlaceTheFrame)
{
    Open();
    struct Case {
        INT column, row;
        Box frame;
    } cases[] = {
        {3, 5, {599, 300, 37, 37}}, {255, 255, {0, 0, 0, 0}}, {7, 0, {739, 125, 37, 37}},
        // Outside the palette: the empty rectangle, as for {255, 255}.
        {8, 0, {0, 0, 0, 0}},       {0, 0, {494, 125, 37, 37}},  {-1, 2, {0, 0, 0, 0}},
        {0x7FFFFFFF, 1, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.column << "," << c.row);
        Report(10, {c.column, c.row});
        EXPECT_EQ(Frame(), c.frame);
    }
}

// The opening values 10, 20, 30 give each bar a known start. The report's -1 must then leave the
// middle bar and its text at 20 while its neighbours move to 40 and 75.
TEST_F(LightPageTest, ValueReportMovesOnlyTheKnownBars)
{
    Open("data SettingSvc 6 block i32:10 i32:20 i32:30\n");
    Report(3, {40, -1, 75});
    EXPECT_EQ(f->State(1723)->slider.nPos, 40);
    EXPECT_EQ(Text(*f, 1733), u"40");
    EXPECT_EQ(f->State(1726)->slider.nPos, 20);
    EXPECT_EQ(Text(*f, 1734), u"20");
    EXPECT_EQ(f->State(1729)->slider.nPos, 75);
    EXPECT_EQ(Text(*f, 1735), u"75");
    f->Services().ClearCalls();
    // Control 1722's key 16 goes to SettingSvc, unlike the palette's key 255, which CommSvc gets.
    ASSERT_TRUE(f->Press(1722, 1));
    EXPECT_EQ(f->LastServiceCall(), "SettingSvc.SendKeyState1(16)");
}
