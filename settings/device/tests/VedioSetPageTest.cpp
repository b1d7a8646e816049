// The video settings page through the stand-in host and SettingSvc: the
// picture values and mode it is told, and the slider moves it sends.

#include "settings/device/tests/DeviceTestSupport.h"

#include "host/IHVRCtrlBase.h"
#include "host/Messages.h"
#include "platform/Window.h"

#include <gtest/gtest.h>

using namespace devicetest;

namespace {

constexpr UINT kVideoPage = 4;

// The page is opened in SetUp, so each test starts with InitPage done and its queries already
// recorded. A fatal failure there skips the test body, but TearDown still runs.
class VedioPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        f = MakeFixture();
        ASSERT_TRUE(f->Ready());
        f->SwitchSubPage(kVideoPage);
    }
    void TearDown() override { EXPECT_EQ(f->CloseAndCheck(), ""); }
    // Delivers a SettingSvc block of integers and pumps, so the controls show its effect on
    // return.
    void Report(DWORD code, const std::vector<INT>& words)
    {
        f->Services().Raise(u"SettingSvc", code, hvr::SvcData::Block(Words(words)));
        f->Pump();
    }
    // A slider that does not exist gives -100, outside the 0 to 100 range, so a comparison fails
    // cleanly instead of dereferencing null.
    int Pos(UINT slider) const { return f->State(slider) ? f->State(slider)->slider.nPos : -100; }
    // The low word 4 is SB_THUMBPOSITION. The high word, where Windows puts the position of a
    // standard scroll bar, carries the control id here, so the position has to come from the
    // slider itself.
    void Scroll(UINT id)
    {
        PostMessageW(f->Window().Window(), WM_HSCROLL, MAKEWPARAM(4, id), 0);
        f->Pump();
    }
    std::unique_ptr<hvr::pagetest::PageFixture> f;
};

} // namespace

TEST_F(VedioPageTest, InitPageSetsTheSlidersUpAndAsksValuesAndMode)
{
    for (UINT slider : {1583u, 1588u, 1593u}) {
        SCOPED_TRACE(slider);
        ASSERT_NE(f->State(slider), nullptr);
        EXPECT_FALSE(Enabled(*f, slider));
        EXPECT_EQ(f->State(slider)->slider.nMax, 100);
    }
    // The calls are not cleared after SetUp, so these counts cover the opening too and catch a
    // query sent twice.
    EXPECT_EQ(CountCalls("SettingSvc.QuerySettingInfo(2,0)"), 1u);
    EXPECT_EQ(CountCalls("SettingSvc.QuerySettingInfo(7,0)"), 1u);
    EXPECT_FALSE(Enabled(*f, 1539));
    EXPECT_EQ(Text(*f, 1580), u"Brightness");
    EXPECT_EQ(Text(*f, 1601), u"User");
}

TEST_F(VedioPageTest, ValuesOfMinusOneLeaveTheirSlider)
{
    // The sliders take words 1 to 3; the leading 9 shows in none of them. In the second report the
    // outer values are -1, so 40 and 70 stay while the middle one moves from 55 to 60.
    Report(2, {9, 40, 55, 70});
    Report(2, {9, -1, 60, -1});
    EXPECT_EQ(Pos(1583), 40);
    EXPECT_EQ(Text(*f, 1584), u"40");
    EXPECT_EQ(Pos(1588), 60);
    EXPECT_EQ(Text(*f, 1589), u"60");
    EXPECT_EQ(Pos(1593), 70);
    EXPECT_EQ(Text(*f, 1594), u"70");
    // A null block is ignored.
    f->Services().Raise(u"SettingSvc", 2, hvr::SvcData::Value(0));
    f->Services().Raise(u"SettingSvc", 7, hvr::SvcData::Value(0));
    f->Pump();
    EXPECT_EQ(Pos(1588), 60);
}

// Modes 1 to 4 disable button 1597 + mode, so mode 4 gives 1601. Any other tested value leaves the
// four buttons enabled. The order matters: mode 0 follows mode 2 and shows that 1599 is enabled
// again.
TEST_F(VedioPageTest, ModeDisablesItsButtonOnly)
{
    struct Case {
        INT mode;
        UINT disabled; // 0: none
    } cases[] = {{1, 1598}, {4, 1601}, {2, 1599}, {0, 0}, {5, 0}, {-1, 0}, {3, 1600}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        Report(7, {c.mode});
        for (UINT id : {1598u, 1599u, 1600u, 1601u})
            EXPECT_EQ(Enabled(*f, id), id != c.disabled) << id;
    }
}

TEST_F(VedioPageTest, SliderMoveSendsItsCommandWithThePosition)
{
    struct Case {
        UINT slider;
        int pos;
        const char* call;
    } cases[] = {
        {1583, 35, "SettingSvc.SendSettingCmd(1,0,35)"},
        {1588, 0, "SettingSvc.SendSettingCmd(2,0,0)"},
        {1593, 100, "SettingSvc.SendSettingCmd(3,0,100)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slider);
        // The slider is moved before the scroll message, since the page reads the position from
        // it. Clearing the calls afterwards leaves just what the scroll itself sends.
        f->Ctrl(c.slider)->SendCtrlMsg(0, c.pos, 0);
        f->Services().ClearCalls();
        Scroll(c.slider);
        EXPECT_EQ(CallsOf("SettingSvc"), std::vector<std::string>{c.call});
    }
    // Another id sends nothing; the mode buttons' keys still reach
    // SettingSvc through the base.
    f->Services().ClearCalls();
    // 1584 is the text beside slider 1583 and 1598 a mode button, so neither id belongs to a
    // slider.
    Scroll(1584);
    Scroll(1598);
    EXPECT_TRUE(CallsOf("SettingSvc").empty());
    ASSERT_TRUE(f->Press(1599, 1));
    EXPECT_EQ(f->LastServiceCall(), "SettingSvc.SendKeyState1(35)");
}

// Stands outside the class fixture because it needs its own layout before the page opens. That
// layout holds slider 1588 alone, so the scroll from 1583 names a known slider id that has no
// control.
TEST(VedioPage, WithoutItsSliderAMoveSendsNothing)
{
    const std::string layout = WriteDataFile("SettingVedio.xml", R"(<layout>
  <ctrl id="1588" kind="slider" rect="410,185,870,225"/>
</layout>)");
    auto f = MakeFixture({"", {layout}, false});
    f->SwitchSubPage(kVideoPage);
    f->Services().ClearCalls();
    PostMessageW(f->Window().Window(), WM_HSCROLL, MAKEWPARAM(4, 1583), 0);
    f->Pump();
    EXPECT_TRUE(CallsOf("SettingSvc").empty());
    EXPECT_EQ(f->CloseAndCheck(), "");
}
