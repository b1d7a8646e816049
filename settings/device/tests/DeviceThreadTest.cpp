// AudioSvc's and SettingSvc's reports on another thread while the window
// thread switches among the device pages, presses their controls and lets
// their timers run: each page takes its lock, and no report reaches a page
// being destroyed (run under ThreadSanitizer and AddressSanitizer).

#include "settings/device/tests/DeviceTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace devicetest;

namespace {

// Every value derives from the round number, so successive reports differ and the page has
// something to change: the byte at 4 runs through 2, 3 and 4, and the nine words from byte 8
// alternate between 0 and 1.
std::vector<BYTE> AudioItems(int round)
{
    std::vector<BYTE> block(56, 0);
    block[0] = 20;
    block[1] = 14;
    block[4] = static_cast<BYTE>(2 + round % 3);
    for (size_t word = 0; word < 9; ++word)
        block[8 + 4 * word] = static_cast<BYTE>((round + word) % 2);
    block[44] = static_cast<BYTE>(round % 2);
    block[48] = 1;
    return block;
}

void RaiseRound(hvr::SvcCore& services, int round)
{
    services.Raise(u"AudioSvc", 224, hvr::SvcData::Block(AudioItems(round)));
    services.Raise(u"AudioSvc", static_cast<DWORD>(round % 18), hvr::SvcData::Value(round % 7));
    // Same size as the sound processor's info block; 255 at byte 44 asks for all items, and the
    // step count at byte 75 cycles through 0 to 3, so 0xE003 keeps changing the grid's size.
    std::vector<BYTE> dsp(4766, 0);
    dsp[44] = 255;
    dsp[75] = static_cast<BYTE>(round % 4);
    services.Raise(u"AudioSvc", 0xE002, hvr::SvcData::Block(dsp));
    services.Raise(u"AudioSvc", 0xE003, hvr::SvcData::Block(dsp));
    services.Raise(u"SettingSvc", 2, hvr::SvcData::Block(Words({0, round % 100, -1, 50})));
    services.Raise(u"SettingSvc", 7, hvr::SvcData::Block(Words({round % 5})));
    services.Raise(u"SettingSvc", 3, hvr::SvcData::Block(Words({round % 100, 20, -1})));
    services.Raise(u"SettingSvc", 10, hvr::SvcData::Block(Words({round % 9, 2})));
    services.Raise(u"SettingSvc", 4, hvr::SvcData::Block(Words(std::vector<INT>(11, round % 2))));
    services.Raise(u"SettingSvc", 239, hvr::SvcData::Block({static_cast<BYTE>(round % 12)}));
    services.Raise(u"SettingSvc", 11, hvr::SvcData::Block(Words({round % 2})));
    services.Raise(u"SettingSvc", 16, hvr::SvcData::Value(round % 2));
}

} // namespace

TEST(DeviceThreads, ReportsOnAnotherThreadMeetTheDevicePages)
{
    auto f = MakeFixture();
    ASSERT_TRUE(f->Ready());
    f->Processor().SetTimeZones({u"(GMT) London", u"(GMT+1:00) Berlin"}, u"(GMT) London", 1);
    // Atomic because the window thread writes it while the reporter reads it before each round.
    std::atomic<bool> stop{false};
    std::thread reporter([&] {
        for (int round = 0; !stop; ++round)
            RaiseRound(f->Services(), round);
    });
    const UINT pages[] = {15, 22, 7, 4, 9, 10, 6, 14};
    for (int round = 0; round < 6; ++round) {
        for (UINT page : pages) {
            f->SwitchSubPage(page);
            // The results of the taps are ignored, since the same four ids are tried on every page
            // whether or not it has them.
            f->Tap(4832);
            f->Tap(8245);
            f->Tap(1646);
            f->Tap(1742);
            f->Advance(450);
        }
    }
    // The reporter uses the fixture by reference, so it must be stopped and joined before the
    // fixture closes; destroying a thread that is still joinable would also end the program.
    stop = true;
    reporter.join();
    EXPECT_EQ(f->CloseAndCheck(), "");
}
