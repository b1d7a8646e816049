/*
 * Drives buttons through press, hold and release and compares the events their page receives, in
 * order, with an expected list. Time is virtual, so hold times are exact and nothing waits. Most
 * tests use a ControlRef, which sends the messages and logs the events; the one in which the page
 * deletes its button manages the reference itself.
 */
#include "host/CtrlMsgCodes.h"
#include "pagehost/controls/tests/ControlTestSupport.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

namespace hvr::host::test {
namespace {

constexpr UINT kId = 439;
constexpr UINT kHeldId = 437;

// Buttons timed on the virtual clock.
class ButtonInput : public ::testing::Test {
protected:
    void SetUp() override { hvr::Clock::UseVirtual(1000); }
    // The clock is switched through static calls, so without this later tests would go on running
    // on virtual time.
    void TearDown() override { hvr::Clock::UseReal(); }
    EventLog log;
};

const Reported kPress{kId, kCtrlEventPress, 0};
const Reported kHold{kId, kCtrlEventHold, 0};
const Reported kRelease{kId, kCtrlEventRelease, 0};
// The value of a click is the command: the button's own id, or the held command when the press
// lasted long enough.
const Reported kClick{kId, kCtrlEventClick, kId};
const Reported kHeldClick{kId, kCtrlEventClick, kHeldId};

TEST_F(ButtonInput, PressHoldAndReleaseReportStatesAndAClick)
{
    // The press lasts holds * 500 + releaseAfterMs. With a hold time of 800, two holds reach 1000,
    // so the second one sends the held click and the release adds no other. One hold and 10 ms
    // make 510, an ordinary click. A release at exactly 800 already counts as long.
    struct Case {
        const char* name;
        bool heldCommand; // 513 (1, kHeldId) with 514 (800)
        int holds;        // Hold calls, 500 ms apart after the press
        DWORD releaseAfterMs;
        bool inside;
        std::vector<Reported> events;
    } cases[] = {
        {"click", false, 0, 10, true, {kPress, kRelease, kClick}},
        {"released outside", false, 0, 10, false, {kPress, kRelease}},
        {"held", false, 2, 10, true, {kPress, kHold, kHold, kRelease, kClick}},
        {"short press with a held command", true, 0, 100, true, {kPress, kRelease, kClick}},
        {"hold reaching the hold time", true, 2, 10, true, {kPress, kHold, kHold, kHeldClick, kRelease}},
        {"hold short of the hold time", true, 1, 10, true, {kPress, kHold, kRelease, kClick}},
        {"long press released without holds", true, 0, 800, true, {kPress, kRelease, kHeldClick}},
        {"long press released outside", true, 0, 900, false, {kPress, kRelease}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is shared by the cases, while each case makes its own button.
        log.events.clear();
        ControlRef button(CtrlKindButton, kId, RECT{0, 0, 50, 50}, &log);
        if (c.heldCommand) {
            ASSERT_EQ(button.Send(kBtnSetHeldCommand, 1, kHeldId), 1);
            ASSERT_EQ(button.Send(kBtnSetHoldTime, 800), 1);
        }
        ASSERT_TRUE(button.Ctrl().Press());
        for (int i = 0; i < c.holds; ++i) {
            hvr::Clock::AdvanceVirtual(500);
            EXPECT_TRUE(button.Ctrl().Hold());
        }
        hvr::Clock::AdvanceVirtual(c.releaseAfterMs);
        EXPECT_TRUE(button.Ctrl().ReleasePress(c.inside));
        EXPECT_EQ(log.events, c.events);
        EXPECT_FALSE(button.State().button.bPressed);
    }
}

TEST_F(ButtonInput, HiddenOrDisabledButtonsTakeNoPress)
{
    ControlRef hidden(CtrlKindButton, 1, RECT{0, 0, 50, 50}, &log);
    ControlRef disabled(CtrlKindButton, 2, RECT{0, 0, 50, 50}, &log);
    hidden->ShowCtrl(0);
    disabled->EnableCtrl(FALSE);
    for (const ControlRef* button : {&hidden, &disabled}) {
        EXPECT_FALSE(button->Ctrl().Press());
        // The press was refused, so there is none to hold or to end.
        EXPECT_FALSE(button->Ctrl().Hold());
        EXPECT_FALSE(button->Ctrl().ReleasePress());
    }
    EXPECT_TRUE(log.events.empty());
}

TEST_F(ButtonInput, PressTakenBeforeHidingStillEnds)
{
    ControlRef button(CtrlKindButton, kId, RECT{0, 0, 50, 50}, &log);
    ASSERT_TRUE(button.Ctrl().Press());
    // Hiding comes after the press, so unlike a press on a hidden button, this one still reports
    // its release and click.
    button->ShowCtrl(0);
    EXPECT_TRUE(button.Ctrl().ReleasePress(true));
    EXPECT_EQ(log.events, (std::vector<Reported>{kPress, kRelease, kClick}));
}

// A page that deletes the button when its command arrives.
struct DeletingPage {
    IHVRCtrlBase* button = nullptr;
    int clicks = 0;
    static void CallBack(IHVRCtrlBase* control, GUID kind, UINT event, void* parameter, UINT value)
    {
        DeletingPage* page = static_cast<DeletingPage*>(parameter);
        if (event != kCtrlEventClick || !page->button)
            return;
        ++page->clicks;
        // This drops the only reference, so the button is deleted while its own ReleasePress is
        // still running.
        page->button->Release();
        page->button = nullptr;
    }
};

TEST_F(ButtonInput, PageMayDeleteTheButtonFromItsCommand)
{
    DeletingPage page;
    RECT rect = {0, 0, 50, 50};
    // Held by plain pointer: a ControlRef would release the button a second time in its
    // destructor.
    page.button = CreateControl(CtrlKindButton, kId, &rect, nullptr, {}, &DeletingPage::CallBack, &page, nullptr);
    ASSERT_NE(page.button, nullptr);
    Control* control = ControlOf(page.button);
    ASSERT_TRUE(control->Press());
    EXPECT_TRUE(control->ReleasePress(true)); // AddressSanitizer: no use after the delete
    EXPECT_EQ(page.clicks, 1);
    // The old address is used only for a lookup, which must no longer find a control.
    EXPECT_EQ(ControlOf(reinterpret_cast<IHVRCtrlBase*>(control)), nullptr);
}

TEST_F(ButtonInput, HeldCommandIsRemovedWithCodeZero)
{
    ControlRef button(CtrlKindButton, kId, RECT{0, 0, 50, 50}, &log);
    button.Send(kBtnSetHeldCommand, 1, kHeldId);
    button.Send(kBtnSetHeldCommand, 0, 0);
    button.Ctrl().Press();
    hvr::Clock::AdvanceVirtual(2000);
    button.Ctrl().Hold();
    button.Ctrl().ReleasePress(true);
    // The hold is still reported after two seconds, but the click carries the button's own id.
    EXPECT_EQ(log.events, (std::vector<Reported>{kPress, kHold, kRelease, kClick}));
}

TEST(ButtonArea, OwnAreaIsTheHitArea)
{
    ControlRef button(CtrlKindButton, 1, RECT{10, 10, 60, 60});
    EXPECT_TRUE(button->PtInCtrl(10, 10));
    // The right and bottom edges lie outside: (10, 10) hits and (60, 60) does not.
    EXPECT_FALSE(button->PtInCtrl(60, 60));
    const RECT area = {0, 0, 20, 20};
    ASSERT_EQ(button.Send(kBtnSetArea, reinterpret_cast<WPARAM>(&area)), 1);
    // The area replaces the rect for hits: (5, 5) lies outside the rect yet hits, and (30, 30)
    // lies inside it yet misses.
    EXPECT_TRUE(button->PtInCtrl(5, 5));
    EXPECT_FALSE(button->PtInCtrl(30, 30));
    RECT got = {};
    button->GetCtrlArea(&got);
    EXPECT_EQ(got.right, 20);
    button->GetCtrlRect(&got);
    // Setting the area leaves the rect alone.
    EXPECT_EQ(got.right, 60);
    EXPECT_EQ(button.Send(kBtnSetArea, 0), 0);
}

} // namespace
} // namespace hvr::host::test
