// PhoneLinkSvc reports from a second thread while the window thread switches
// the phone pages and then CommSvc releases them: each page's lock and
// closing flag keep the reports out of pages being switched or deleted (run
// under ThreadSanitizer).

#include "handsfree/tests/HandsfreeTestSupport.h"

#include "host/Messages.h"
#include "host/PhoneLinkBlocks.h"
#include "pagehost/PageAccess.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using namespace hftest;

// The block is zeroed first, so the bytes after the name end it: the five characters of "Storm"
// take bytes 16 to 25, and byte 26 onwards stays zero.
std::vector<BYTE> OneCall()
{
    std::vector<BYTE> block(7368, 0);
    PutInt(block, 0, 1);
    PutInt(block, 4, 1);
    PutInt(block, 8, 5);
    PutInt(block, 12, 1);
    PutText(block, 16, u"Storm");
    return block;
}

// The second thread raises reports without a pause while this thread switches pages 40 times, and
// goes on until the release has been seen through. Between starting and joining the thread there
// is no ASSERT, as an early return would destroy a joinable std::thread and end the process.
TEST(HandsfreeThreads, ReportStormMeetsSwitchingAndTheRelease)
{
    auto f = MakeFixture({.subPage = 2});
    ASSERT_TRUE(f->Ready());
    // This flag is the one variable of the test that both threads touch, and it is atomic so that
    // ThreadSanitizer reports concern the pages and not the test.
    std::atomic<bool> stop{false};
    std::thread storm([&] {
        // Built inside the thread, so the block is not shared with the window thread.
        const std::vector<BYTE> calls = OneCall();
        int round = 0;
        while (!stop.load()) {
            hvr::SvcCore& core = hvr::SvcCore::Instance();
            // The remainders keep the values cycling through small ranges: 0 to 5 here, 0 to 17
            // for code 54, and 0 and 1 in turn for code 10, which shows and hides the keyboard.
            core.Raise(kPhoneLink, 2, hvr::SvcData::Value(round % 6));
            core.Raise(kPhoneLink, 8, hvr::SvcData::Value(round));
            core.Raise(kPhoneLink, 54, hvr::SvcData::Value(round % 18));
            core.Raise(kPhoneLink, 59, hvr::SvcData::Block(calls));
            core.Raise(kPhoneLink, 4, hvr::SvcData::Text(u"0123"));
            core.Raise(kPhoneLink, 10, hvr::SvcData::Value(round % 2));
            core.Raise(kPhoneLink, 62, hvr::SvcData::Value(0));
            ++round;
        }
    });
    const UINT ids[] = {5, 6, 1, 8, 9, 3, 7, 2};
    // Forty steps over eight ids make five full passes, so the later passes meet pages that were
    // already opened once.
    for (int i = 0; i < 40; ++i) {
        f->SwitchSubPage(ids[i % 8]);
        // The result is not checked, since the reports change what is shown and whether the press
        // finds its control depends on timing.
        f->Press(5122, 1);
        // The pop-up's close command as the host hands it on after a tap (the
        // pen's own hit test on a control that a report is showing is the
        // host's, outside the page's lock).
        f->Page()->DefWindowProcW(WM_COMMAND, 5364, 0);
        f->Advance(300);
    }
    // The release comes from yet another thread and while the storm still runs. Stopping the storm
    // first would take away the meeting of reports and deletion that this test is about.
    f->Services().Raise(u"CommSvc", WPARAM_COMM_RELEASEPAGES, hvr::SvcData::Value(0), hvr::SvcThread::Other);
    // Waits in steps of 50 for the pages to go, at most 20 times, so a release that never happens
    // ends in a failed expectation and not in an endless loop.
    for (int i = 0; i < 20 && hvr::host::CHVRPageAccess::LivePageCount() != 0; ++i)
        f->Advance(50);
    // The storm is ended and joined before the event threads are, so no new report can start while
    // those are being waited for.
    stop.store(true);
    storm.join();
    f->Services().JoinEventThreads();
    f->Advance(50);
    EXPECT_EQ(hvr::host::CHVRPageAccess::LivePageCount(), 0u);
    // A registration left behind would let the service call into a page that has been deleted.
    EXPECT_EQ(f->Services().RegistrationCount(kPhoneLink), 0u);
    EXPECT_EQ(f->CloseAndCheck(), "");
}

} // namespace

namespace {

// Code 14 runs through the values 0 to 3, which turns the picture's animation on and off from the
// other thread while its timer fires on this one. The device report is raised in the same loop,
// against the timed device queries.
TEST(HandsfreeThreads, StreamingStateFromAnotherThreadMeetsTheMusicTimers)
{
    auto f = MakeFixture({.subPage = 8});
    ASSERT_TRUE(f->Ready());
    std::atomic<bool> stop{false};
    std::thread storm([&] {
        std::vector<BYTE> device(12, 0);
        PutInt(device, 0, 1);
        int round = 0;
        while (!stop.load()) {
            hvr::SvcCore::Instance().Raise(kPhoneLink, 14, hvr::SvcData::Value(round % 4));
            hvr::SvcCore::Instance().Raise(kPhoneLink, 58, hvr::SvcData::Block(device));
            ++round;
        }
    });
    for (int i = 0; i < 40; ++i) {
        f->Advance(500);
        // Leaves and re-enters the music page every tenth step: i = 9 and 29 switch to page 2, i =
        // 19 and 39 back to page 8. The timers are therefore also met while the page is hidden and
        // when it is opened again.
        if (i % 10 == 9)
            f->SwitchSubPage(i % 20 == 9 ? 2 : 8);
    }
    stop.store(true);
    storm.join();
    EXPECT_EQ(f->CloseAndCheck(), "");
}

} // namespace

namespace {

// List items are added by the second thread while this one works the list buttons, so the list is
// read and changed at the same moment from both sides.
TEST(HandsfreeThreads, CallLogItemsFromAnotherThreadMeetTheListButtons)
{
    auto f = MakeFixture({.subPage = 6});
    ASSERT_TRUE(f->Ready());
    std::atomic<bool> stop{false};
    std::thread storm([&] {
        std::vector<BYTE> item(936, 0);
        int round = 0;
        while (!stop.load()) {
            // The first number runs from 3 to 5 and the next from 1 to 7. Their cycles have no
            // common factor, so all 21 pairs come up.
            PutInt(item, 0, 3 + round % 3);
            PutInt(item, 8, 1 + round % 7);
            PutInt(item, 12, 4);
            PutText(item, 152, u"0123");
            hvr::SvcCore::Instance().Raise(kPhoneLink, 9, hvr::SvcData::Block(item));
            // Holds for round 0 as well, so this report is raised right at the start and then once
            // in 50 rounds.
            if (round % 50 == 0)
                hvr::SvcCore::Instance().Raise(kPhoneLink, 2, hvr::SvcData::Value(1));
            hvr::SvcCore::Instance().Raise(kPhoneLink, 25, hvr::SvcData::Value(0));
            ++round;
        }
    });
    // The list buttons and the dial key as the host hands them on.
    CHVRPage* frame = f->Page();
    for (int i = 0; i < 300; ++i) {
        // Even passes send 5192 and 5247, odd ones 5193 and 5245, so both buttons of each pair are
        // used in turn.
        frame->DefWindowProcW(WM_COMMAND, 5192 + static_cast<UINT>(i % 2), 0);
        frame->DefWindowProcW(WM_COMMAND, 5191, 0);
        frame->DefWindowProcW(WM_COMMAND, i % 2 ? 5245 : 5247, 0);
        frame->DefWindowProcW(WM_BTNSTATE, 5190, 1);
        f->Pump();
    }
    stop.store(true);
    storm.join();
    EXPECT_EQ(f->CloseAndCheck(), "");
}

} // namespace

namespace {

TEST(HandsfreeThreads, PhoneBookReportsFromAnotherThreadMeetTypingAndScrolling)
{
    auto f = MakeFixture({.subPage = 5});
    ASSERT_TRUE(f->Ready());
    std::atomic<bool> stop{false};
    std::thread storm([&] {
        std::vector<BYTE> contact(936, 0);
        // Report 61 carries the address of this object and not its contents. It is filled before
        // the loop, left unchanged afterwards and outlives the loop, so no raise hands out an
        // address that is already gone.
        BTPBALLINFO all{};
        all.m_nCount = 1;
        all.m_vtContacts.resize(1);
        all.m_vtContacts[0].m_szName[0] = u'A';
        all.m_vtContacts[0].m_szNumbers[0][0] = u'1';
        int round = 0;
        while (!stop.load()) {
            PutInt(contact, 0, 1);
            // Twenty numbers are used in rotation, so after the first twenty rounds the reports
            // repeat numbers that were sent before.
            PutInt(contact, 8, 1 + round % 20);
            PutInt(contact, 12, 4);
            PutText(contact, 152, u"0123");
            PutText(contact, 416, round % 2 ? u"Alan" : u"Bea");
            hvr::SvcCore::Instance().Raise(kPhoneLink, 60, hvr::SvcData::Block(contact));
            if (round % 40 == 0)
                hvr::SvcCore::Instance().Raise(kPhoneLink, 61, hvr::SvcData::Value(reinterpret_cast<LPARAM>(&all)));
            if (round % 25 == 0)
                hvr::SvcCore::Instance().Raise(kPhoneLink, 25, hvr::SvcData::Value(0));
            ++round;
        }
    });
    // Keys, list buttons and scrolling as the host hands them on.
    CHVRPage* frame = f->Page();
    // The list has eleven entries and 400 passes are made, so the whole sequence runs 36 times and
    // part of it once more, with reports arriving between different keys each time.
    const UINT keys[] = {5293, 5251, 5252, 5287, 5288, 5277, 5291, 5242, 5244, 5287, 5287};
    for (int i = 0; i < 400; ++i) {
        frame->DefWindowProcW(WM_COMMAND, keys[i % std::size(keys)], 0);
        // True for i = 49, 99 and so on up to 399, which gives eight presses spread over the run.
        if (i % 50 == 49)
            frame->DefWindowProcW(WM_BTNSTATE, 5184, 1);
        f->Pump();
    }
    stop.store(true);
    storm.join();
    EXPECT_EQ(f->CloseAndCheck(), "");
}

} // namespace
