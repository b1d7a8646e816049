// CommSvc and PhoneLinkSvc reports on another thread while the window thread
// opens and closes the browser, picks a program and switches the page away
// and back (label threads).

#include "settings/connect/tests/NaviTestSupport.h"

#include "settings/connect/NaviSetIds.h"

#include "services/core/SvcData.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace navitest;
using namespace settings::navi;

namespace {

void RaiseRound(hvr::SvcCore& services, int round)
{
    const std::u16string text = u"V" + std::u16string(1, static_cast<char16_t>(u'0' + round % 10));
    for (UINT code : {kCommMcuVersion, kCommSerial, kCommTconVersion, kCommMediaVersion})
        services.Raise(u"CommSvc", code, hvr::SvcData::Text(text));
    services.Raise(u"PhoneLinkSvc", kBtVersion, hvr::SvcData::Text(text));
}

TEST(NaviThreads, ReportsOnAnotherThreadMeetTheBrowserAndTheSwitches)
{
    auto f = MakeFixture();
    ASSERT_TRUE(f->Ready());
    MakeFiles(*f, {"Storagecard/Navi/Navi.exe"});
    f->SwitchSubPage(kSubPageId);

    std::atomic<bool> stop{false};
    std::thread reporter([&] {
        for (int round = 0; !stop; ++round)
            RaiseRound(f->Services(), round);
    });
    for (int round = 0; round < 20; ++round) {
        f->Tap(kBrowseBtnId);
        f->PickRow(kListId, 0);
        f->PickRow(kListId, 1);
        f->Advance(1000);
        if (round % 4 == 3) {
            f->SwitchSubPage(2);
            f->SwitchSubPage(kSubPageId);
        }
    }
    stop = true;
    reporter.join();
    RaiseRound(f->Services(), 7); // the page open now takes the last round
    f->Pump();
    EXPECT_EQ(Text(*f, kMcuLineId), u"MCUVER: V7");
    EXPECT_EQ(Text(*f, kBluetoothLineId), u"BLUETOOTH: V7");
    EXPECT_EQ(Text(*f, kPathBtnId), u"\\Storagecard\\Navi\\Navi.exe");
    EXPECT_EQ(f->CloseAndCheck(), "");
}

} // namespace
