// The pair record list page's multimedia timer against the page's message
// handling: connection states, pair indexes and items from a second thread
// while the window thread presses connect and lets the 3 s ticks fire (run
// under ThreadSanitizer).

#include "handsfree/tests/PairRecordTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using namespace pairrecordtest;

TEST(PairRecordThreads, StatesFromAnotherThreadMeetTheTicksAndTheConnectButton)
{
    RecordPage s;
    ASSERT_NE(s.page, nullptr);
    for (int i = 1; i <= 3; ++i)
        s.Add(i, u"Phone");
    ASSERT_TRUE(s.f->PickRow(kList, 1));
    std::atomic<bool> stop{false};
    std::thread storm([&] {
        const LPARAM states[] = {1, 0, 1, 2, 0, 1, 0, 14, 20};
        for (int n = 0; n < 400 && !stop.load(); ++n) {
            const LPARAM state = states[n % 9];
            if (state == 14)
                s.f->Services().Raise(kPhoneLink, 14, hvr::SvcData::Value(1));
            else if (state == 20)
                s.f->Services().Raise(kPhoneLink, 20, hvr::SvcData::Value(n % 2 ? 1 : -1));
            else
                s.f->Services().Raise(kPhoneLink, 2, hvr::SvcData::Value(state));
            if (n % 50 == 0)
                s.f->Services().Raise(kPhoneLink, 9, hvr::SvcData::Block(Item(0, n % 4 + 1, u"Again")));
        }
    });
    for (int n = 0; n < 60; ++n) {
        s.f->Tap(kConnect);
        s.f->Advance(n % 2 ? 3000 : 700);
    }
    stop.store(true);
    storm.join();
    s.f->Pump();
    s.f->Advance(3000);
    EXPECT_EQ(s.f->CloseAndCheck(), "");
}

} // namespace
