// SettingSvc and CommSvc reports on other threads while the window thread
// switches ConfigDeck's sub pages and closes the frame: no report may reach a
// page that is being destroyed (run under ThreadSanitizer and
// AddressSanitizer).

#include "settings/frame/tests/SettingFrameTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

constexpr UINT kSystemPage = 2;
constexpr UINT kFactoryPage = 5;
constexpr UINT kLanguagePage = 8;
constexpr UINT kNoPage = 11;
constexpr DWORD kFunctionFlags = 163; // CommSvc's function flags, for the menu

// SettingSvc's switch states and presence words (codes 1 and 32): 16 words
// and 4 tail bytes, every word `word`.
std::vector<BYTE> SwitchWords(BYTE word)
{
    std::vector<BYTE> block(68, 0);
    for (size_t i = 0; i < 16; ++i)
        block[i * 4] = word;
    return block;
}

void RaiseRound(hvr::SvcCore& services, int round, hvr::SvcThread thread)
{
    const BYTE word = static_cast<BYTE>(round % 2);
    services.Raise(u"SettingSvc", 1, hvr::SvcData::Block(SwitchWords(word)), thread);
    services.Raise(u"SettingSvc", 32, hvr::SvcData::Block(SwitchWords(1)), thread);
    services.Raise(u"CommSvc", 192, hvr::SvcData::Value(round % 360), thread);
}

// What the menu reads: CommSvc's function flags (every other flag block
// valid), and the SettingSvc reports that the frame hands to the menu before
// the sub page.
void RaiseMenuRound(hvr::SvcCore& services, int round)
{
    const BYTE valid = static_cast<BYTE>(round % 2);
    services.Raise(u"CommSvc", kFunctionFlags,
                   hvr::SvcData::Block(settingtest::FunctionBlock(0xC0, 0xFE, 0x0F, 0x20, 0x04, 0x02, valid)));
    services.Raise(u"SettingSvc", 1, hvr::SvcData::Block(SwitchWords(static_cast<BYTE>(round % 2))));
}

} // namespace

TEST(ConfigDeckThreads, ReportsOnAnotherThreadMeetSubPageSwitchesAndTheClose)
{
    auto f = settingtest::MakeFixture({.subPage = kSystemPage});
    ASSERT_TRUE(f->Ready());

    std::atomic<bool> stop{false};
    std::thread reporter([&] {
        for (int round = 0; !stop; ++round)
            RaiseRound(f->Services(), round, hvr::SvcThread::Caller);
    });
    const UINT order[] = {kSystemPage, kFactoryPage, kSystemPage, kLanguagePage, kNoPage, kSystemPage, kSystemPage};
    for (int round = 0; round < 30; ++round) {
        for (UINT id : order)
            f->SwitchSubPage(id);
        f->Advance(10);
    }
    stop = true;
    reporter.join();

    // Reports still on their way while the frame closes its pages.
    f->SwitchSubPage(kSystemPage);
    for (int round = 0; round < 8; ++round)
        RaiseRound(f->Services(), round, hvr::SvcThread::Other);
    EXPECT_EQ(f->CloseAndCheck(), "");
}

// Fresh frames make their menu and close it again while the menu's reports
// come on a second thread the whole time, up to and through the close.
TEST(ConfigDeckThreads, ReportsForTheMenuOnAnotherThreadMeetItsMakingAndTheClose)
{
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        auto f = settingtest::MakeFixture();
        ASSERT_TRUE(f->Ready());
        std::atomic<bool> stop{false};
        std::thread reporter([&] {
            for (int n = 0; !stop; ++n)
                RaiseMenuRound(f->Services(), n);
        });
        f->SwitchSubPage(kSystemPage);
        f->SwitchSubPage(kNoPage);
        f->Advance(10);
        EXPECT_EQ(f->CloseAndCheck(), "");
        stop = true;
        reporter.join();
    }
}
