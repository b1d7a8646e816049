// Notice blocks and reports raised on a service's own thread while the
// window thread runs: the host hands each to the page on the window thread,
// so the slots end whole (run under ThreadSanitizer too).

#include "notice/tests/NoticeTestSupport.h"

#include <atomic>
#include <cstring>
#include <thread>

#include <gtest/gtest.h>

using namespace noticetest;

namespace {

constexpr int kRounds = 100;

hvr::SvcData NoticeBlock(std::array<int, 3> show, std::array<int, 3> style)
{
    std::vector<BYTE> block(24);
    std::memcpy(block.data(), show.data(), 12);
    std::memcpy(block.data() + 12, style.data(), 12);
    return hvr::SvcData::Block(std::move(block));
}

} // namespace

TEST(NoticeThreads, BlocksAndReportsFromAServiceThreadLeaveWholeSlots)
{
    auto f = MakeNotice();
    ASSERT_TRUE(f->Ready());
    std::atomic<bool> done{false};
    std::thread service([&] {
        for (int round = 0; round < kRounds; ++round) {
            const int style = round % 2 == 0 ? 1 : 24;
            f->Services().Raise(u"CommSvc", 1, NoticeBlock({1, round % 3 == 0, 0}, {style, 1, 0}),
                                hvr::SvcThread::Caller, WM_HVRTIPNOTICE);
            f->Services().Raise(u"AudioSvc", 14, hvr::SvcData::Value(round), hvr::SvcThread::Caller);
            f->Services().Raise(u"CommSvc", 17, hvr::SvcData::Value(round % 12), hvr::SvcThread::Caller);
        }
        // The last word: the volume bar in slot 0, the others hidden.
        f->Services().Raise(u"CommSvc", 1, NoticeBlock({1, 0, 0}, {1, 0, 0}), hvr::SvcThread::Caller,
                            WM_HVRTIPNOTICE);
        f->Services().Raise(u"AudioSvc", 14, hvr::SvcData::Value(33), hvr::SvcThread::Caller);
        done = true;
    });
    while (!done)
        f->Advance(1);
    service.join();
    f->Pump();

    for (UINT id : {4887u, 4880u, 4891u, 4890u, 4888u, 4889u})
        EXPECT_TRUE(Attached(id)) << id;
    EXPECT_FALSE(Attached(4908));
    EXPECT_EQ(f->State(4880)->text, u"33");
    EXPECT_TRUE(KeepsExactly(*f, RECT{282, 0, 781, 67}));
    EXPECT_EQ(f->CloseAndCheck(), "");
}
