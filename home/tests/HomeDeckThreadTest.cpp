// Service reports on another thread while the window thread presses the
// launcher's buttons: the page lock keeps the permission flags, the tip and
// the clock texts whole (run under ThreadSanitizer too).

#include "home/tests/HomeDeckTestSupport.h"

#include "host/Messages.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include <gtest/gtest.h>

using namespace hometest;

namespace {

constexpr int kRounds = 200;

std::vector<BYTE> DateBlock(int hour, int minute)
{
    std::vector<BYTE> block;
    for (int value : {2014, 3, 2, hour, minute})
        for (int i = 0; i < 4; ++i)
            block.push_back(static_cast<BYTE>((static_cast<unsigned>(value) >> (8 * i)) & 0xFF));
    return block;
}

size_t CountOf(const std::string& call)
{
    const std::vector<std::string> calls = hvr::SvcCore::Instance().Calls();
    return static_cast<size_t>(std::count(calls.begin(), calls.end(), call));
}

} // namespace

TEST(HomeDeckThreads, ServiceReportsFromAnotherThreadMeetButtonPresses)
{
    auto f = MakeFixture(OrderAnswer(OrderBlock({5, 7, 6, 10, 9, 19})) + FunctionsAnswer(AllFunctions()));
    ASSERT_TRUE(f->Ready());
    ASSERT_TRUE(Shown(*f, 267));
    f->Services().ClearCalls();

    std::atomic<bool> done{false};
    std::thread service([&] {
        for (int round = 0; round < kRounds; ++round) {
            // The permission flags flip between "267 allowed" and "denied".
            const BYTE flags = round % 2 == 0 ? 0x00 : 0x80;
            f->Services().Raise(u"CommSvc", 7, hvr::SvcData::Block({flags, 2}), hvr::SvcThread::Caller);
            f->Services().Raise(u"CommSvc", 6, hvr::SvcData::Block(DateBlock(round % 24, round % 60)),
                                hvr::SvcThread::Caller);
            f->Services().Raise(u"CommSvc", 17, hvr::SvcData::Value(round % 35), hvr::SvcThread::Caller);
        }
        // The last word: 267 is allowed.
        f->Services().Raise(u"CommSvc", 7, hvr::SvcData::Block({0x80, 2}), hvr::SvcThread::Caller);
        done = true;
    });
    int taps = 0;
    while (!done || taps < kRounds) {
        if (f->Tap(267))
            ++taps;
        f->Advance(10);
    }
    service.join();

    EXPECT_EQ(CountOf("CommSvc.SendKeyState1(5)"), static_cast<size_t>(taps));
    EXPECT_EQ(CountOf("CommSvc.SendKeyState0(5)"), static_cast<size_t>(taps));
    // After the last report a tap opens no tip, and a tip left open closes
    // on its timer.
    f->Advance(3000);
    ASSERT_TRUE(f->Tap(267));
    EXPECT_FALSE(Shown(*f, 498));
    EXPECT_EQ(f->State(500)->text.size(), 5u);
    EXPECT_EQ(f->CloseAndCheck(), "");
}

// Skin rebuilds on a service thread while the window thread turns tabs and
// taps the grid: the grid is whole afterwards.
TEST(HomeDeckThreads, SkinRebuildOnAServiceThreadIsWholeAfterwards)
{
    auto f = MakeFixture();
    ASSERT_TRUE(f->Ready());
    RaiseBlock(*f, 162, OrderBlock(OrderableKeys(19)));
    RaiseBlock(*f, 163, AllFunctions());
    const std::vector<UINT> grid = OrderableCtrls(19);

    std::atomic<bool> done{false};
    std::thread service([&] {
        for (int round = 0; round < 40; ++round) {
            f->Services().Raise(u"CommSvc", 250, hvr::SvcData::Value(round % 2), hvr::SvcThread::Caller);
            f->Services().Raise(u"CommSvc", 163, hvr::SvcData::Block(AllFunctions()), hvr::SvcThread::Caller);
        }
        done = true;
    });
    // The taps go to the page as the host's window thread delivers them
    // (the fixture's own Tap reads the controls, which the rebuild on the
    // other thread replaces).
    CHVRPage* page = f->Page();
    auto tap = [page](UINT ctrlId) {
        page->DefWindowProcW(WM_BTNSTATE, ctrlId, kBtnState1);
        page->DefWindowProcW(WM_BTNSTATE, ctrlId, kBtnState0);
        page->DefWindowProcW(WM_COMMAND, ctrlId, 0);
    };
    while (!done) {
        tap(291);
        tap(grid[0]);
        tap(290);
        f->Advance(10);
    }
    service.join();
    f->Advance(3000); // a tip opened by a tap closes

    // A last rebuild on the window thread: the first tab, nine buttons.
    f->Services().Raise(u"CommSvc", 250, hvr::SvcData::Value(1), hvr::SvcThread::Caller);
    RaiseBlock(*f, 163, AllFunctions());
    for (size_t i = 0; i < grid.size(); ++i)
        EXPECT_EQ(Shown(*f, grid[i]), i < 9) << grid[i];
    ASSERT_TRUE(f->Tap(291));
    EXPECT_TRUE(Shown(*f, grid[9]));
    EXPECT_EQ(f->CloseAndCheck(), "");
}
