// The FXP switch page through the stand-in host and SettingSvc: switch
// states, the action state's text and key, and the status banner.

#include "settings/device/tests/DeviceTestSupport.h"

#include "host/IHVRCtrlBase.h"
#include "host/Messages.h"

#include <gtest/gtest.h>

using namespace devicetest;

namespace {

constexpr UINT kFxpPage = 9;

// -100 marks a missing control, so that it cannot pass for one of the states 0 to 3 the tests
// expect.
int StateOf(const hvr::pagetest::PageFixture& f, UINT id)
{
    const hvr::host::ControlState* state = f.State(id);
    return state ? state->buttonState : -100;
}

// The state is the word at byte 28, after 28 zero bytes, in a record of 32 bytes.
std::vector<BYTE> Action(INT state)
{
    std::vector<BYTE> record(28, 0);
    const std::vector<BYTE> word = Words({state});
    record.insert(record.end(), word.begin(), word.end());
    return record;
}

std::string DataLine(UINT code, const std::vector<BYTE>& block)
{
    return "data SettingSvc " + std::to_string(code) + " " + HexPayload(block) + "\n";
}

class FxpPageTest : public ::testing::Test {
protected:
    // Tests call this themselves instead of using SetUp, because the script and the files must be
    // given before the plug-in loads.
    void Open(const std::string& script = "", std::vector<std::string> files = {})
    {
        f = MakeFixture({script, std::move(files), false});
        ASSERT_TRUE(f->Ready());
        f->SwitchSubPage(kFxpPage);
    }
    void TearDown() override
    {
        // A test that failed before opening a page has no fixture to close.
        if (f)
            EXPECT_EQ(f->CloseAndCheck(), "");
    }
    void Report(DWORD code, const std::vector<BYTE>& block)
    {
        f->Services().Raise(u"SettingSvc", code, hvr::SvcData::Block(block));
        f->Pump();
    }
    UINT ActionKey() const
    {
        BOOL common = TRUE;
        const UINT key = f->Page()->GetPageCtrlKeyID(1717, &common);
        EXPECT_FALSE(common);
        return key;
    }
    std::unique_ptr<hvr::pagetest::PageFixture> f;
};

} // namespace

// Sets one word at a time and checks all nine buttons, so a word that reached the wrong button or
// a second one would be noticed.
TEST_F(FxpPageTest, EachStatusWordReachesItsButton)
{
    Open();
    struct Case {
        size_t word;
        UINT ctrl; // 0: no control
    } cases[] = {{0, 1708}, {1, 1711}, {2, 1714}, {3, 1707}, {4, 1710}, {5, 0},
                 {6, 1715}, {7, 1713}, {8, 1709}, {9, 1712}};
    const UINT all[] = {1707, 1708, 1709, 1710, 1711, 1712, 1713, 1714, 1715};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        std::vector<INT> words(11, 0);
        // Any value but 0 or 1 does: the buttons must show 1 for it, which tells this conversion
        // from a plain copy. Word 10 in contrast arrives unchanged as 3.
        words[c.word] = 7;
        Report(4, Words(words));
        for (UINT id : all)
            EXPECT_EQ(StateOf(*f, id), id == c.ctrl ? 1 : 0) << id;
    }
    // Word 10 goes to 1716 as it is.
    std::vector<INT> words(11, 0);
    words[10] = 3;
    Report(4, Words(words));
    ASSERT_NE(f->State(1716), nullptr);
    EXPECT_EQ(f->State(1716)->buttonState, 3);
}

TEST_F(FxpPageTest, InitPageReadsTheStatesAndAsksForReports)
{
    // Word 3 belongs to 1707 and word 10 to 1716; word 0 stays 0, and so does its button 1708.
    std::vector<INT> words(11, 0);
    words[3] = 1;
    words[10] = 2;
    Open(DataLine(5, Words(words)));
    EXPECT_EQ(StateOf(*f, 1707), 1);
    EXPECT_EQ(StateOf(*f, 1708), 0);
    EXPECT_EQ(f->State(1716)->buttonState, 2);
    EXPECT_EQ(Text(*f, 1715), u"MODE");
    EXPECT_EQ(Text(*f, 1716), u"Auto FXP");
    EXPECT_GE(CountCalls("SettingSvc.QuerySettingInfo(239,0)"), 1u);
    EXPECT_EQ(CountCalls("SettingSvc.QuerySettingInfo(5,0)"), 1u);
    EXPECT_FALSE(Enabled(*f, 1544));
}

// State 1 selects key 23 and state 0 key 22; other values show "Busy" and keep the key in force.
// So state 2 is tried after both: it leaves 23 the first time and 22 the second.
TEST_F(FxpPageTest, ActionStateSetsTextAndKey)
{
    Open();
    struct Case {
        INT state;
        const char16_t* text;
        UINT key;
    } cases[] = {{1, u"Stop", 23}, {2, u"Busy", 23}, {0, u"Start", 22}, {2, u"Busy", 22}, {3, u"Busy", 22},
                 {-1, u"Busy", 22}, {1, u"Stop", 23}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        Report(5, Action(c.state));
        EXPECT_EQ(Text(*f, 1717), c.text);
        EXPECT_EQ(ActionKey(), c.key);
    }
    f->Services().ClearCalls();
    ASSERT_TRUE(f->Press(1717, 1));
    EXPECT_EQ(f->LastServiceCall(), "SettingSvc.SendKeyState1(23)");
}

// At the start -1 gives "Start" with key 22, whereas the same -1 in a later report gives "Busy".
TEST_F(FxpPageTest, ActionStateReadAtStartCountsMinusOneAsZero)
{
    // Nothing scripted for code 8: the state stays at its preset -1.
    Open();
    EXPECT_EQ(Text(*f, 1717), u"Start");
    EXPECT_EQ(ActionKey(), 22u);
    // Called by hand so that the first page gets its closing check before it is replaced; the
    // framework's own call then covers the second one.
    TearDown();
    f.reset();
    Open(DataLine(8, Action(1)));
    EXPECT_EQ(Text(*f, 1717), u"Stop");
    EXPECT_EQ(ActionKey(), 23u);
}

// The cases run in order on one page. Status 5 sets its text but leaves the banner as it is:
// hidden at first, and still shown after status 3 has brought it up.
TEST_F(FxpPageTest, BannerStatusTable)
{
    Open();
    ASSERT_NE(f->State(1719), nullptr);
    EXPECT_TRUE(Shown(*f, 1719));
    // The layout shows the banner; hide it to see which statuses show it.
    f->Ctrl(1719)->ShowCtrl(0);
    struct Case {
        BYTE status;
        const char16_t* text;
        bool shown;
    } cases[] = {
        {5, u"Waiting for the unit", false}, {0, u"", false},       {3, u"Connected", true},
        {5, u"Waiting for the unit", true},  {10, u"Stopped", true}, {11, u"", true},
        {255, u"", true},                    {1, u"FXP ready", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.status));
        Report(239, {c.status});
        EXPECT_EQ(Text(*f, 1720), c.text);
        EXPECT_EQ(Shown(*f, 1719), c.shown);
    }
    // These reports carry no block, so the page must ignore them and keep the text of the last
    // case.
    f->Services().Raise(u"SettingSvc", 239, hvr::SvcData::Value(0));
    f->Services().Raise(u"SettingSvc", 4, hvr::SvcData::Value(0));
    f->Services().Raise(u"SettingSvc", 5, hvr::SvcData::Value(0));
    f->Pump();
    EXPECT_EQ(Text(*f, 1720), u"FXP ready");
}

TEST_F(FxpPageTest, WithoutALayoutThePageBuildsItsControls)
{
    // An empty layout replaces the page's file of the same name, so any control found below was
    // made in code.
    Open("", {WriteDataFile("SettingFXP.xml", "<layout/>")});
    for (UINT id = 1707; id <= 1720; ++id)
        EXPECT_NE(f->State(id), nullptr) << id;
    EXPECT_EQ(CtrlBox(*f, 1716), (Box{789, 193, 192, 117}));
    EXPECT_EQ(Images(*f, 1707), (std::vector<int>{44, 43, 43, 46, 45}));
    EXPECT_EQ(Text(*f, 1715), u"MODE");
    EXPECT_EQ(Text(*f, 1717), u"Start");
    BOOL common = TRUE;
    EXPECT_EQ(f->Page()->GetPageCtrlKeyID(1712, &common), 33u);
    EXPECT_FALSE(common);
}
