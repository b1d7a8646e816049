// Input: button states to keys, the volume slider, and pen sequences
// against the slot rectangles.

#include "notice/tests/NoticeTestSupport.h"

#include "host/IHVRCtrlBase.h"

#include <gtest/gtest.h>

using namespace noticetest;

// Key 14 on 4902 goes to CommSvc and key 7 on 4904, bound with false, to PhoneLinkSvc. CommSvc
// gets all three states, the phone link only 0 and 1.
TEST(NoticeInput, ButtonStatesGoToCommSvcOrThePhoneLink)
{
    struct Case {
        UINT ctrl;
        int state;
        std::string call; // "" when nothing is sent
    } cases[] = {
        {4902, 1, "CommSvc.SendKeyState1(14)"},
        {4902, 2, "CommSvc.SendKeyState2(14)"},
        {4902, 0, "CommSvc.SendKeyState0(14)"},
        {4904, 1, "PhoneLinkSvc.SendKeyState1(7)"},
        {4904, 0, "PhoneLinkSvc.SendKeyState0(7)"},
        {4904, 2, ""},
        {4905, 1, ""}, // no key
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ctrl) + "/" + std::to_string(c.state));
        auto f = MakeNotice();
        f->BindKey(4904, 7, false);
        IHVRCtrlBase* control = f->Ctrl(c.ctrl);
        ASSERT_NE(control, nullptr);
        // The conditional applies to the whole && expression. 4904 with state 2 therefore expects
        // 0 although nothing is sent, because the control has a key; only 4905, which has none,
        // expects 1.
        EXPECT_EQ(f->Page()->DefWindowProcW(WM_BTNSTATE, c.ctrl, c.state), c.call.empty() && c.ctrl == 4905 ? 1 : 0);
        const std::vector<std::string> calls = f->ServiceCalls();
        // Set-up already records queries, so the list being non-empty proves nothing. Only a last
        // call containing SendKeyState counts as sent; otherwise the compared text is empty.
        const bool sent = !calls.empty() && calls.back().find("SendKeyState") != std::string::npos;
        EXPECT_EQ(sent ? calls.back() : "", c.call);
        EXPECT_EQ(f->CloseAndCheck(), "");
    }
}

TEST(NoticeInput, APressOnTheEnabledPanelKeyReachesCommSvc)
{
    auto f = MakeNotice();
    // Set-up leaves 4902 disabled, so it is enabled before the press is simulated.
    f->Ctrl(4902)->EnableCtrl(TRUE);
    ASSERT_TRUE(f->Press(4902, 1));
    EXPECT_EQ(f->LastServiceCall(), "CommSvc.SendKeyState1(14)");
    // State 3 lies outside the handled 0 to 2, so the message is reported as not handled even
    // though the control has a key.
    EXPECT_EQ(f->Page()->DefWindowProcW(WM_BTNSTATE, 4902, 3), 1);
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(NoticeInput, TheVolumeSliderSetsAudioValue14)
{
    auto f = MakeNotice();
    // No slider yet: nothing is set.
    SendMessageW(f->Window().Window(), WM_HSCROLL, MAKEWPARAM(5, 4888), 0);
    EXPECT_EQ(f->LastServiceCall().find("SetAudioValue"), std::string::npos);

    Maximums(*f, 14, 40, 9);
    ShowInSlot0(*f, 1);
    f->Ctrl(4888)->EnableCtrl(TRUE);
    ASSERT_TRUE(f->MoveSlider(4888, 9));
    EXPECT_EQ(f->LastServiceCall(), "AudioSvc.SetAudioValue(14,9)");
    // Another control's scroll does nothing.
    const size_t calls = CallCount();
    // The high word of wParam names the control. 4887 belongs to the same volume bar, so this
    // shows that only 4888 sets the value.
    SendMessageW(f->Window().Window(), WM_HSCROLL, MAKEWPARAM(5, 4887), 0);
    EXPECT_EQ(CallCount(), calls);
    EXPECT_EQ(f->CloseAndCheck(), "");
}

// A result of 0 means the page keeps the message. The pen goes down at (300,10) inside the bar's
// rectangle (282,0,781,67), so the moves and the release outside still give 0, until the pen down
// at (10,500) gives 1 and ends it. From then on the position alone decides. The last two steps
// test the right edge, which is exclusive: x 781 gives 1 and x 780 gives 0.
TEST(NoticeInput, APressStartedInASlotIsKeptUntilTheNextPenDownOutside)
{
    auto f = MakeNotice();
    ShowInSlot0(*f, 1);
    struct Step {
        UINT message;
        int x, y;
        LRESULT result;
    } steps[] = {
        {WM_LBUTTONDOWN, 300, 10, 0}, {WM_MOUSEMOVE, 600, 300, 0}, {WM_LBUTTONUP, 600, 300, 0},
        {WM_MOUSEMOVE, 10, 500, 0},   {WM_LBUTTONDOWN, 10, 500, 1}, {WM_MOUSEMOVE, 300, 10, 0},
        {WM_MOUSEMOVE, 600, 300, 1},  {WM_LBUTTONUP, 600, 300, 1},  {WM_LBUTTONUP, 781, 66, 1},
        {WM_LBUTTONUP, 780, 66, 0},
    };
    int index = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(index++);
        // Each step goes through the helper for its message; anything that is neither a pen down
        // nor a pen up is taken as a move.
        const LRESULT result = s.message == WM_LBUTTONDOWN ? PenDown(*f, s.x, s.y)
                               : s.message == WM_LBUTTONUP ? PenUp(*f, s.x, s.y)
                                                           : PenMove(*f, s.x, s.y);
        EXPECT_EQ(result, s.result);
    }
    EXPECT_EQ(f->CloseAndCheck(), "");
}
