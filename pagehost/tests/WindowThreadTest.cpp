// The host window on a thread of its own: calls and deliveries run there, and
// a page's messages reach it from another thread.

#include "pagehost/WindowThread.h"

#include "host/CHVRPage.h"
#include "host/Messages.h"
#include "pagehost/HostFrameState.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

class ThreadProbePage : public CHVRPage {
public:
    LRESULT DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        thread = std::this_thread::get_id();
        seen = message;
        return 11;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        thread = std::this_thread::get_id();
        seen = message;
        return 12;
    }
    std::thread::id thread;
    UINT seen = 0;
};

TEST(WindowThread, PageMessagesRunOnTheWindowThread)
{
    hvr::host::WindowThread window;
    ASSERT_TRUE(window.Start());
    ASSERT_NE(window.Window(), nullptr);
    EXPECT_FALSE(window.Start());

    std::thread::id windowThread;
    window.Call([&] { windowThread = std::this_thread::get_id(); });
    EXPECT_NE(windowThread, std::this_thread::get_id());

    ThreadProbePage page;
    page.SetCallBackFunAndHWnd(nullptr, nullptr, window.Window());
    EXPECT_EQ(hvr::host::WindowThread::Deliver(&page, WM_BTNSTATE, 5, 1, false), 11);
    EXPECT_EQ(page.seen, WM_BTNSTATE);
    EXPECT_EQ(page.thread, windowThread);
    EXPECT_EQ(hvr::host::WindowThread::Deliver(&page, WM_HVRCOMMINFO, 6, 0, true), 12);
    EXPECT_EQ(page.seen, WM_HVRCOMMINFO);

    window.Stop();
    EXPECT_EQ(window.Window(), nullptr);
    // Without its window the delivery runs at once, on the caller's thread.
    page.SetCallBackFunAndHWnd(nullptr, nullptr, nullptr);
    EXPECT_EQ(hvr::host::WindowThread::Deliver(&page, WM_BTNSTATE, 5, 0, false), 11);
    EXPECT_EQ(page.thread, std::this_thread::get_id());
}

TEST(WindowThread, DeliveryToAPageThatIsGoneIsRefused)
{
    hvr::host::WindowThread window;
    ASSERT_TRUE(window.OpenHere());
    ThreadProbePage* page = new ThreadProbePage;
    page->SetCallBackFunAndHWnd(nullptr, nullptr, window.Window());
    delete page;
    EXPECT_EQ(hvr::host::WindowThread::Deliver(page, WM_BTNSTATE, 5, 1, false), 0);
    window.Stop();
}

// The current page gets what reaches the host window for it (WM_COMMAND,
// timers); the private messages that pages post to the host window itself are
// the host's and never reach a page.
TEST(WindowThread, HostWindowPassesPageMessagesOnAndKeepsItsOwn)
{
    hvr::host::HostFrameState::Instance().Reset();
    hvr::host::WindowThread window;
    ASSERT_TRUE(window.OpenHere());
    ThreadProbePage page;
    window.SetCurrentPage(&page);
    PostMessageW(window.Window(), WM_COMMAND, 0x55, 0);
    window.Pump();
    EXPECT_EQ(page.seen, WM_COMMAND);

    page.seen = 0;
    PostMessageW(window.Window(), WM_HVRWALLPAPERCHANGED, 1, 0);
    PostMessageW(window.Window(), WM_HVRTIPUPDATE, 0, 0);
    window.Pump();
    EXPECT_EQ(page.seen, 0u);
    EXPECT_EQ(hvr::host::HostFrameState::Instance().HostMessages(),
              (std::vector<UINT>{WM_HVRWALLPAPERCHANGED, WM_HVRTIPUPDATE}));
    window.SetCurrentPage(nullptr);
    window.Stop();
}

// A pen page that keeps the pen-downs left of x 100 and records what it got.
class PenProbePage : public CHVRPage {
public:
    LRESULT OnLButtonDown(UINT flags, POINT point) override { return Record(point); }
    LRESULT OnLButtonUp(UINT flags, POINT point) override { return Record(point); }
    LRESULT OnMouseMove(UINT flags, POINT point) override { return Record(point); }
    LRESULT Record(POINT point)
    {
        ++events;
        return point.x < keepBelowX ? 0 : 1;
    }
    int keepBelowX = 0;
    int events = 0;
};

TEST(WindowThread, TheOverlayGetsThePenFirstAndKeepsWhatItTakes)
{
    hvr::host::WindowThread window;
    ASSERT_TRUE(window.OpenHere());
    PenProbePage page;
    PenProbePage overlay;
    overlay.keepBelowX = 100;
    window.SetCurrentPage(&page);
    window.SetOverlayPage(&overlay);
    EXPECT_EQ(SendMessageW(window.Window(), WM_LBUTTONDOWN, 0, MAKELPARAM(50, 10)), 0);
    EXPECT_EQ(overlay.events, 1);
    EXPECT_EQ(page.events, 0);
    EXPECT_EQ(SendMessageW(window.Window(), WM_LBUTTONDOWN, 0, MAKELPARAM(500, 10)), 1);
    EXPECT_EQ(SendMessageW(window.Window(), WM_MOUSEMOVE, 0, MAKELPARAM(500, 10)), 1);
    EXPECT_EQ(overlay.events, 3);
    EXPECT_EQ(page.events, 2);
    window.SetOverlayPage(nullptr);
    window.SetCurrentPage(nullptr);
    window.Stop();
}

} // namespace
