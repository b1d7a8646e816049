// The device search page's multimedia timer against the page's message
// handling: connection states from a second thread while the window thread
// presses connect and lets the 3 s ticks fire; and the page
// released while a tick is held inside a list call (run under
// ThreadSanitizer).

#include "handsfree/tests/HandsfreeTestSupport.h"

#include "host/PhoneLinkBlocks.h"
#include "pagehost/controls/Control.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

using namespace hftest;

constexpr UINT kList = 5321;
constexpr UINT kConnect = 5322;
constexpr UINT kListSetItem = 272;

std::vector<BYTE> Found(int index, const std::u16string& name)
{
    std::vector<BYTE> block(sizeof(BTLISTITEMINFO), 0);
    PutInt(block, 0, 6);
    PutInt(block, 8, index);
    PutText(block, 20, name);
    return block;
}

TEST(DeviceSearchThreads, StatesFromAnotherThreadMeetTheTicksAndTheConnectButton)
{
    auto f = MakeFixture({.subPage = 9});
    ASSERT_TRUE(f->Ready());
    for (int i = 1; i <= 3; ++i)
        Report(*f, 34, hvr::SvcData::Block(Found(i, u"Phone")));
    // The pen's pick is the host's own list state: made before the storm.
    ASSERT_TRUE(f->PickRow(kList, 1));
    std::atomic<bool> stop{false};
    std::thread storm([&] {
        const LPARAM states[] = {1, 0, 1, 2, 0, 1, 0, 14};
        for (int n = 0; n < 400 && !stop.load(); ++n) {
            const LPARAM state = states[n % 8];
            if (state == 14)
                f->Services().Raise(kPhoneLink, 14, hvr::SvcData::Value(1));
            else
                f->Services().Raise(kPhoneLink, 2, hvr::SvcData::Value(state));
            if (n % 50 == 0)
                f->Services().Raise(kPhoneLink, 34, hvr::SvcData::Block(Found(n % 4 + 1, u"Again")));
        }
    });
    for (int n = 0; n < 60; ++n) {
        f->Tap(kConnect);
        f->Advance(n % 2 ? 3000 : 700);
    }
    stop.store(true);
    storm.join();
    f->Pump();
    f->Advance(3000);
    EXPECT_EQ(f->CloseAndCheck(), "");
}

// Holds the first status write of the timer's thread until released.
struct TickGate {
    static inline std::mutex lock;
    static inline std::condition_variable changed;
    static inline bool entered = false;
    static inline bool released = false;
    static inline std::thread::id windowThread;

    static void Gate(UINT ctrlId, UINT code)
    {
        if (ctrlId != kList || code != kListSetItem || std::this_thread::get_id() == windowThread)
            return;
        std::unique_lock<std::mutex> hold(lock);
        if (entered)
            return;
        entered = true;
        changed.notify_all();
        changed.wait_for(hold, std::chrono::seconds(10), [] { return released; });
    }
};

TEST(DeviceSearchThreads, ReleasingThePagesWaitsForATickHeldInsideAListCall)
{
    auto f = MakeFixture({.subPage = 9});
    ASSERT_TRUE(f->Ready());
    Report(*f, 34, hvr::SvcData::Block(Found(1, u"Phone A")));
    ASSERT_TRUE(f->PickRow(kList, 0));
    ASSERT_TRUE(f->Tap(kConnect));
    ReportValue(*f, 2, 1);
    ReportValue(*f, 2, 0);
    TickGate::windowThread = std::this_thread::get_id();
    hvr::host::Control::SetMsgGate(&TickGate::Gate);
    // The clock moves without waiting for the timer's thread: the tick runs
    // there on its own and stops inside its status write.
    hvr::Clock::AdvanceVirtual(3000);
    {
        std::unique_lock<std::mutex> hold(TickGate::lock);
        ASSERT_TRUE(TickGate::changed.wait_for(hold, std::chrono::seconds(10), [] { return TickGate::entered; }));
    }
    std::thread opener([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const std::lock_guard<std::mutex> hold(TickGate::lock);
        TickGate::released = true;
        TickGate::changed.notify_all();
    });
    ReleasePages(*f); // the release waits for the tick, then deletes the page
    opener.join();
    hvr::host::Control::SetMsgGate(nullptr);
    EXPECT_TRUE(PagesOfClass("CDeviceSearchPage").empty());
    f->Advance(3000);
    EXPECT_EQ(f->CloseAndCheck(), "");
}

} // namespace
