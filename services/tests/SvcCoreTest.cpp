/*
 * Tests the shared service core from outside: a test registers an SvcTestPage as callback, sets
 * answers or raises events, then compares the reports the page recorded. Query hands over an
 * at-once answer before it returns and leaves a queued one for DeliverQueued or the delivery
 * window's messages, while Raise calls the pages on the calling thread or on another. The core is
 * a single process-wide instance, so the fixture resets it around a test and checks that nothing
 * is still held. Pages are locals of the tests, so they have to be unregistered before they go out
 * of scope, and event threads joined before a final count.
 */
#include "services/core/SvcCore.h"

#include "host/Messages.h"
#include "platform/Debug.h"
#include "platform/Unicode.h"
#include "platform/Window.h"
#include "services/tests/SvcTestPage.h"
#include "services/tests/WaitFor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

using hvr::SvcCore;
using hvr::SvcData;
using hvr::SvcThread;
using hvr::SvcWhen;
using hvr::testing::WaitFor;

namespace {

// Fails a test that leaves an object, a reference or a registration behind, even when its own
// expectations all held.
class SvcCoreTest : public ::testing::Test {
protected:
    // Answers, stored data and logged calls live in the shared instance, so without this a test
    // could see those of an earlier one.
    void SetUp() override { core.Reset(); }

    void TearDown() override
    {
        // The order matters: a thread still delivering could change the counts that Leftovers
        // reads, and Reset has to come last because it would wipe the evidence.
        core.JoinEventThreads();
        EXPECT_EQ(core.Leftovers(), "");
        core.Reset();
    }

    // The service, the function and the page pointer together name a registration, so Unregister
    // has to be given the same page and service. A failed ASSERT here leaves only this helper; the
    // test body goes on.
    void Register(SvcTestPage& page, std::u16string_view service = u"CommSvc")
    {
        ASSERT_EQ(core.RegisterCallBack(service, &SvcTestPage::OnReport, &page), S_OK);
    }

    // Checks with EXPECT rather than ASSERT, though both record the failure; S_OK means that one
    // registration of this page was found and taken back.
    void Unregister(SvcTestPage& page, std::u16string_view service = u"CommSvc")
    {
        EXPECT_EQ(core.UnRegisterCallBack(service, &SvcTestPage::OnReport, &page), S_OK);
    }

    SvcCore& core = SvcCore::Instance();
};

} // namespace

TEST_F(SvcCoreTest, AnswerAtOnceArrivesInsideTheQueryOnTheCallersThread)
{
    // An empty message stands for the service's own message number, so the first three rows expect
    // three different constants. The last row gives a number itself, which replaces the service's
    // default.
    struct Case {
        const char16_t* service;
        std::optional<UINT> message;
        UINT expected;
    } cases[] = {
        {u"CommSvc", {}, WM_HVRCOMMINFO},
        {u"SettingSvc", {}, WM_HVRSETTINGINFO},
        {u"CarBusSvc", {}, WM_HVRCANBUSINFO},
        {u"PhoneLinkSvc", 0x9123, 0x9123},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(hvr::ToUtf8Lossy(c.service));
        SvcTestPage page;
        Register(page, c.service);
        ASSERT_TRUE(core.SetAnswer(c.service, 243, SvcData::Value(1), SvcWhen::AtOnce, c.message));

        core.Query(c.service, 243);
        core.Query(c.service, 244); // nothing scripted: no answer

        const auto reports = page.Reports();
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].message, c.expected);
        EXPECT_EQ(reports[0].code, 243u);
        EXPECT_EQ(reports[0].lParam, 1);
        // Equal thread ids, together with the report being there right after Query, show that the
        // callback ran inside the call and not through a queue or a helper thread.
        EXPECT_EQ(reports[0].thread, std::this_thread::get_id());
        Unregister(page, c.service);
    }
}

TEST_F(SvcCoreTest, QueuedAnswerWaitsForDeliverQueuedWithoutADeliveryWindow)
{
    SvcTestPage page;
    // A report carries just a code and an lParam, with no length, so the page must be told how
    // many bytes to read behind the pointer for code 12.
    page.blockSizes[12] = 4;
    Register(page, u"SettingSvc");
    core.SetAnswer(u"SettingSvc", 12, SvcData::Block({1, 2, 3, 4}), SvcWhen::Queued);

    core.Query(u"SettingSvc", 12);
    // With no delivery window open nothing drains the queue by itself: the answer is counted as
    // queued and the page has seen nothing yet.
    EXPECT_EQ(page.ReportCount(), 0u);
    EXPECT_EQ(core.QueuedCount(), 1u);

    // Returns how many reports it delivered. The second call below returns 0, so a delivered
    // answer leaves the queue and is not sent twice.
    EXPECT_EQ(core.DeliverQueued(), 1u);
    const auto reports = page.Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].message, WM_HVRSETTINGINFO);
    EXPECT_EQ(reports[0].code, 12u);
    EXPECT_EQ(reports[0].block, (std::vector<BYTE>{1, 2, 3, 4}));
    EXPECT_EQ(core.DeliverQueued(), 0u);
    Unregister(page, u"SettingSvc");
}

TEST_F(SvcCoreTest, ARequestCanBeAnsweredByAReportOfAnotherCode)
{
    // CommSvc answers QueryInfo(160) with its function block, code 163.
    for (SvcWhen when : {SvcWhen::AtOnce, SvcWhen::Queued}) {
        SCOPED_TRACE(when == SvcWhen::AtOnce ? "at once" : "queued");
        SvcTestPage page;
        // The size is keyed by 163 and not 160, because the page sees only the code the report
        // goes out with.
        page.blockSizes[163] = 17;
        Register(page);
        hvr::SvcScriptError error;
        // The fields add up to 1 + 1 + 15 = 17 bytes, which is the size set for the reply code
        // above.
        ASSERT_TRUE(core.RunScript(std::string(when == SvcWhen::AtOnce ? "answer" : "queue") +
                                       " CommSvc 160 block u8:1 u8:2 zero:15 reply 163",
                                   error))
            << error.Describe();
        core.Query(u"CommSvc", 163); // nothing is scripted for 163 itself
        core.Query(u"CommSvc", 160);
        // In the at-once round the queue is empty and this delivers nothing, so both rounds can
        // share the same steps and still end with one report.
        core.DeliverQueued();
        const auto reports = page.Reports();
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].message, WM_HVRCOMMINFO);
        EXPECT_EQ(reports[0].code, 163u);
        EXPECT_EQ(reports[0].block, (std::vector<BYTE>{1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
        Unregister(page);
        // Starts the queued round without the at-once answer to 160 that the first round set.
        core.Reset();
    }
}

TEST_F(SvcCoreTest, QueuedAnswerAskedOnAnotherThreadArrivesOnTheWindowThread)
{
    SvcTestPage page;
    Register(page);
    core.SetAnswer(u"CommSvc", 17, SvcData::Value(5), SvcWhen::Queued);
    // The window belongs to the thread that opens it, here the test's own, and that decides where
    // queued reports arrive. A second open is refused while the first window is still there.
    ASSERT_TRUE(core.OpenDeliveryWindow());
    EXPECT_FALSE(core.OpenDeliveryWindow());

    std::thread asker([this] { core.Query(u"CommSvc", 17); });
    asker.join();
    // The asking thread has ended, yet no report has arrived: its Query only queued the answer,
    // and this thread has not dispatched a message so far.
    EXPECT_EQ(page.ReportCount(), 0u);

    MSG msg{};
    // PeekMessageW returns false once no message is left, so the loop ends after the waiting ones;
    // GetMessageW would block at that point.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&msg);
    core.CloseDeliveryWindow();

    const auto reports = page.Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].code, 17u);
    EXPECT_EQ(reports[0].lParam, 5);
    EXPECT_EQ(reports[0].thread, std::this_thread::get_id());
    EXPECT_EQ(core.QueuedCount(), 0u);
    Unregister(page);
}

TEST_F(SvcCoreTest, EachCallbackGetsItsOwnCopyOfTheBlock)
{
    const std::vector<BYTE> block = {0x10, 0x20, 0x30, 0x40, 0x50};
    SvcTestPage scribbler;
    SvcTestPage reader;
    // Both pages read five bytes for code 77, the full length of the block, so a change to any
    // byte would show.
    scribbler.blockSizes[77] = reader.blockSizes[77] = block.size();
    // A page that writes over its block must not change what the next
    // callback, or the next delivery, sees.
    scribbler.onReport = [](const SvcTestPage::Report& r) {
        std::memset(reinterpret_cast<void*>(r.lParam), 0xEE, 5);
    };
    // The scribbler is registered first, so that its overwriting can come before the reader's
    // turn. Its own records are compared too, which works because the page records a report's
    // bytes before it runs onReport.
    Register(scribbler, u"CarBusSvc");
    Register(reader, u"CarBusSvc");

    core.Raise(u"CarBusSvc", 77, SvcData::Block(block));
    core.Raise(u"CarBusSvc", 77, SvcData::Block(block));

    std::vector<SvcTestPage::Report> all = scribbler.Reports();
    const auto more = reader.Reports();
    all.insert(all.end(), more.begin(), more.end());
    // Two events to two pages make four reports, and all of them must hold the original bytes.
    ASSERT_EQ(all.size(), 4u);
    for (const auto& report : all) {
        EXPECT_EQ(report.message, WM_HVRCANBUSINFO);
        EXPECT_EQ(report.block, block);
    }
    Unregister(scribbler, u"CarBusSvc");
    Unregister(reader, u"CarBusSvc");
}

// A report hands a page only a pointer, so a block shorter than the size the
// contract fixes for its code is refused when it is handed to the core
// directly, whether to answer at once, queued (under its reply code) or
// raised: nothing is set, nothing reaches the page. The exact size, a longer
// block, a plain value and a code without a contract pass as they are.
TEST_F(SvcCoreTest, ShortBlocksAreRefusedAndTheRestPassAsGiven)
{
    SvcTestPage page;
    // These are the lengths the page reads per code. They match the fixed sizes of codes 255 and
    // 2, while 77 has no fixed size and its 2 is just what this test sends.
    page.blockSizes[255] = 16;
    page.blockSizes[2] = 8;
    page.blockSizes[77] = 2;
    Register(page, u"CarBusSvc");

    EXPECT_FALSE(core.SetAnswer(u"CarBusSvc", 2, SvcData::Block({0x01, 0x02})));
    EXPECT_FALSE(core.FindAnswer(u"CarBusSvc", 2).has_value());
    // The block is judged by the reply code: one byte would pass for 77, but the report would go
    // out as 255, which needs 16.
    EXPECT_FALSE(core.SetAnswer(u"CarBusSvc", 77, SvcData::Block({0xFF}), SvcWhen::Queued, std::nullopt, 255u));
    // One byte short of the 16 that code 255 needs, the nearest length that has to be refused.
    EXPECT_FALSE(core.Raise(u"CarBusSvc", 255, SvcData::Block(std::vector<BYTE>(15, 0xFF))));
    EXPECT_EQ(page.ReportCount(), 0u);

    EXPECT_TRUE(core.SetAnswer(u"CarBusSvc", 2, SvcData::Block(std::vector<BYTE>(8, 0x01))));
    core.Query(u"CarBusSvc", 2);
    EXPECT_TRUE(core.SetAnswer(u"CarBusSvc", 255, SvcData::Block(std::vector<BYTE>(17, 0xFF)), SvcWhen::Queued));
    core.Query(u"CarBusSvc", 255);
    core.DeliverQueued();
    EXPECT_TRUE(core.Raise(u"CarBusSvc", 77, SvcData::Block({0x07, 0x08})));
    // A plain number has no length to check, so it passes even for code 255, whose blocks must
    // have 16 bytes.
    EXPECT_TRUE(core.Raise(u"CarBusSvc", 255, SvcData::Value(0)));

    const auto reports = page.Reports();
    // The reports come in the order of the accepted calls: the at-once answer to 2, the queued
    // 255, then the two raised events.
    ASSERT_EQ(reports.size(), 4u);
    EXPECT_EQ(reports[0].block, std::vector<BYTE>(8, 0x01));
    EXPECT_EQ(reports[1].block, std::vector<BYTE>(16, 0xFF)) << "the page reads its 16 of the 17 bytes";
    EXPECT_EQ(reports[2].block, (std::vector<BYTE>{0x07, 0x08}));
    EXPECT_EQ(reports[3].lParam, 0);
    Unregister(page, u"CarBusSvc");
}

#if defined(__SANITIZE_ADDRESS__)
// The block handed to a callback is freed once the delivery is over, so an lParam kept after Raise
// returns points to freed memory. The test exists only in AddressSanitizer builds, since without
// it such a read need not end the process.
TEST_F(SvcCoreTest, APageKeepingTheBlockPointerIsCaught)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The faulty read happens in a child process, whose death and message are checked here.
    // Reading through a volatile pointer keeps the otherwise unused access from being optimized
    // away.
    EXPECT_DEATH(
        {
            SvcTestPage page;
            core.RegisterCallBack(u"CommSvc", &SvcTestPage::OnReport, &page);
            core.Raise(u"CommSvc", 5, SvcData::Block({1, 2, 3, 4}));
            const auto* kept = reinterpret_cast<const volatile BYTE*>(page.Reports().at(0).lParam);
            (void)kept[0];
        },
        "heap-use-after-free");
}
#endif

TEST_F(SvcCoreTest, EveryRegisteredPageIsCalledUntilItUnregisters)
{
    SvcTestPage first;
    SvcTestPage second;
    Register(first);
    Register(second);
    Register(second); // twice: one report per event all the same, two unregistrations

    core.Raise(u"CommSvc", 250, SvcData::Value(2));
    EXPECT_EQ(first.ReportCount(), 1u);
    EXPECT_EQ(second.ReportCount(), 1u);
    // The count is 2 although three registrations were made: the repeated one is kept as a second
    // hold on the same entry, not as a new entry.
    EXPECT_EQ(core.RegistrationCount(u"CommSvc"), 2u);

    Unregister(first);
    Unregister(second);
    // One Unregister has undone only one of the second page's two registrations, so it still gets
    // this event while the first page does not.
    core.Raise(u"CommSvc", 250, SvcData::Value(3));
    EXPECT_EQ(first.ReportCount(), 1u);
    EXPECT_EQ(second.ReportCount(), 2u);

    Unregister(second);
    // Both registrations are used up, so a further call finds no entry and returns an error
    // instead of S_OK.
    EXPECT_EQ(core.UnRegisterCallBack(u"CommSvc", &SvcTestPage::OnReport, &second), E_INVALIDARG);
    core.Raise(u"CommSvc", 250, SvcData::Value(4));
    EXPECT_EQ(second.ReportCount(), 2u);
    EXPECT_EQ(core.RegisterCallBack(u"CommSvc", nullptr, &first), E_POINTER);
}

TEST_F(SvcCoreTest, EventOnAnotherThreadRunsThereAndRaiseReturnsAtOnce)
{
    SvcTestPage page;
    std::atomic<bool> release{false};
    // Holds the event thread inside the callback until the test sets the flag, which it does only
    // after Raise has returned.
    page.onReport = [&](const SvcTestPage::Report&) { WaitFor(release); };
    Register(page, u"PhoneLinkSvc");

    ASSERT_TRUE(core.Raise(u"PhoneLinkSvc", 4, SvcData::Text(u"0123"), SvcThread::Other));
    release = true; // reached only because Raise did not wait for the callback
    // The report is recorded on the other thread, so it can be counted reliably only after the
    // join.
    core.JoinEventThreads();

    const auto reports = page.Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].message, WM_HVRBLUETOOTHINFO);
    EXPECT_NE(reports[0].thread, std::this_thread::get_id());
    Unregister(page, u"PhoneLinkSvc");
}

// An unregister that waited for running callbacks to finish would here wait for the very callback
// it was called from. Both delivery threads are tried, because one re-enters the core from within
// Raise and the other comes in from an event thread.
TEST_F(SvcCoreTest, UnregisterFromInsideItsOwnCallbackDoesNotDeadlock)
{
    for (SvcThread thread : {SvcThread::Caller, SvcThread::Other}) {
        SvcTestPage page;
        // Starts as a failure, so a callback that never ran cannot pass for a successful
        // unregister.
        HRESULT result = E_FAIL;
        page.onReport = [&](const SvcTestPage::Report&) {
            result = core.UnRegisterCallBack(u"CommSvc", &SvcTestPage::OnReport, &page);
        };
        Register(page);
        core.Raise(u"CommSvc", 0xFA01, SvcData::Value(0), thread);
        // In the second round an event thread writes result, a plain variable; the join makes
        // reading it below well defined. No Unregister follows, as the callback has already done
        // it.
        core.JoinEventThreads();
        EXPECT_EQ(result, S_OK);
        EXPECT_EQ(core.RegistrationCount(u"CommSvc"), 0u);
    }
}

TEST_F(SvcCoreTest, NoCallbackStartsOnceUnregisterHasReturned)
{
    SvcTestPage page;
    std::atomic<bool> started{false};
    page.onReport = [&](const SvcTestPage::Report&) { started = true; };
    Register(page);
    // Enough events that many are likely to be pending when the page unregisters. The test needs
    // no exact number of them to arrive.
    constexpr int kEvents = 200;
    for (int i = 0; i < kEvents; ++i)
        core.Raise(u"CommSvc", 17, SvcData::Value(i), SvcThread::Other);

    // Waits for a first callback, so that Unregister falls into the middle of the deliveries and
    // not before them.
    ASSERT_TRUE(WaitFor(started));
    Unregister(page);
    // Taken right after Unregister returned and compared again once all threads have ended; a
    // callback that started late would make the two counts differ.
    const size_t atUnregister = page.ReportCount();
    core.JoinEventThreads();
    EXPECT_EQ(page.ReportCount(), atUnregister);
}

TEST_F(SvcCoreTest, SendBackHandsTheMessageThroughUnchanged)
{
    SvcTestPage page;
    Register(page);
    core.SendBack(u"CommSvc", WM_HVRCOMMINFO, WPARAM_COMM_NETSTATE, 0);
    // Neither 13 nor the negative lParam fits the service's usual reports. They still arrive as
    // given, so SendBack does not put in the service's own message number.
    core.SendBack(u"CommSvc", 13, 0x1234, -5);
    const auto reports = page.Reports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].message, WM_HVRCOMMINFO);
    EXPECT_EQ(reports[0].code, WPARAM_COMM_NETSTATE);
    EXPECT_EQ(reports[0].lParam, 0);
    EXPECT_EQ(reports[1].message, 13u);
    EXPECT_EQ(reports[1].code, 0x1234u);
    EXPECT_EQ(reports[1].lParam, -5);
    Unregister(page);
}

TEST_F(SvcCoreTest, DataReadCopiesAtMostTheSizeGiven)
{
    // Differs from all the stored bytes, so a write past the allowed end shows up in the
    // comparison.
    constexpr BYTE kGuard = 0xEE;
    core.SetData(u"SettingSvc", 5, {1, 2, 3, 4, 5, 6});
    // Six bytes are stored. Asking for 4 copies 4, asking for 8 copies the 6 there are, and asking
    // for 0 succeeds without touching the buffer. Code 6 has no data, so the read fails and leaves
    // the buffer as it was.
    struct Case {
        DWORD code;
        size_t size;
        bool read;
        std::vector<BYTE> expected; // the first 8 bytes of the buffer afterwards
    } cases[] = {
        {5, 4, true, {1, 2, 3, 4, kGuard, kGuard, kGuard, kGuard}},
        {5, 8, true, {1, 2, 3, 4, 5, 6, kGuard, kGuard}},
        {5, 0, true, std::vector<BYTE>(8, kGuard)},
        {6, 8, false, std::vector<BYTE>(8, kGuard)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        std::vector<BYTE> buffer(8, kGuard);
        EXPECT_EQ(core.ReadData(u"SettingSvc", c.code, buffer.data(), c.size), c.read);
        EXPECT_EQ(buffer, c.expected);
    }
    // Has to exist before the call whose debug line it should catch.
    hvr::DebugCapture capture;
    EXPECT_FALSE(core.ReadData(u"SettingSvc", 5, nullptr, 4));
    EXPECT_TRUE(capture.Contains(u"null buffer"));
}

TEST_F(SvcCoreTest, RunScriptAppliesEveryLineOrNone)
{
    SvcTestPage page;
    page.blockSizes[8] = 2;
    Register(page);
    hvr::SvcScriptError error;
    // The first line is valid, but the second has a misspelled payload word. The Query for 243
    // below gets no answer, so no line takes effect before all have been parsed.
    EXPECT_FALSE(core.RunScript("answer CommSvc 243 value 1\nanswer CommSvc 244 valu 1\n", error));
    EXPECT_EQ(error.line, 2u);
    core.Query(u"CommSvc", 243);
    EXPECT_EQ(page.ReportCount(), 0u);

    ASSERT_TRUE(core.RunScript("answer CommSvc 243 value 1\n"
                               "queue CommSvc 8 block u16:2024\n"
                               "data SettingSvc 9 block i32:1\n"
                               "event CommSvc 17 value 3\n",
                               error))
        << error.Describe();
    // The event goes out while RunScript is still running; the answer and the queued block wait
    // for their Query.
    ASSERT_EQ(page.ReportCount(), 1u); // the event
    core.Query(u"CommSvc", 243);
    core.Query(u"CommSvc", 8);
    core.DeliverQueued();
    const auto reports = page.Reports();
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[0].code, 17u);
    EXPECT_EQ(reports[1].code, 243u);
    // 2024 is 0x07E8, stored low byte first as E8 07.
    EXPECT_EQ(reports[2].block, (std::vector<BYTE>{0xE8, 0x07}));
    int value = 0;
    EXPECT_TRUE(core.ReadData(u"SettingSvc", 9, &value, sizeof(value)));
    EXPECT_EQ(value, 1);
    Unregister(page);
}

TEST_F(SvcCoreTest, UnknownServiceIsRefusedWithADebugLine)
{
    hvr::DebugCapture capture;
    EXPECT_FALSE(core.SetAnswer(u"NoSuchSvc", 1, SvcData::Value(1)));
    EXPECT_FALSE(core.Raise(u"NoSuchSvc", 1, SvcData::Value(1)));
    // The unknown service is refused on its own account, with the same result code as for
    // unregistering a page that is not registered.
    EXPECT_EQ(core.RegisterCallBack(u"NoSuchSvc", &SvcTestPage::OnReport, nullptr), E_INVALIDARG);
    EXPECT_TRUE(capture.Contains(u"unknown service \"NoSuchSvc\""));
}

TEST_F(SvcCoreTest, CallLogKeepsCallingOrderAndFiltersByService)
{
    core.LogCall(u"CommSvc", "QueryInfo(243)");
    core.LogCall(u"CarBusSvc", "SendKeyState1(7,42)");
    core.LogCall(u"CommSvc", "QueryInfo(163)");
    // The core joins the service and the call text with a dot. Filtering by service keeps the
    // calling order of what remains.
    EXPECT_EQ(core.Calls(), (std::vector<std::string>{"CommSvc.QueryInfo(243)", "CarBusSvc.SendKeyState1(7,42)",
                                                      "CommSvc.QueryInfo(163)"}));
    EXPECT_EQ(core.Calls(u"CommSvc"), (std::vector<std::string>{"CommSvc.QueryInfo(243)", "CommSvc.QueryInfo(163)"}));
    EXPECT_EQ(core.LastCall(), "CommSvc.QueryInfo(163)");
    core.ClearCalls();
    EXPECT_TRUE(core.Calls().empty());
    EXPECT_EQ(core.LastCall(), "");
}

TEST_F(SvcCoreTest, LeftoversNameWhatIsStillHeld)
{
    SvcTestPage page;
    core.ObjectCreated(u"AudioSvc");
    core.ReferenceAdded(u"AudioSvc");
    core.ReferenceAdded(u"AudioSvc");
    Register(page, u"WlanSvc");
    // Only services that still hold something are named, so an empty string means that nothing is
    // left; TearDown relies on this.
    EXPECT_EQ(core.Leftovers(),
              "AudioSvc: 1 live, 2 references, 0 registrations; WlanSvc: 0 live, 0 references, 1 registrations");

    core.ReferenceReleased(u"AudioSvc");
    core.ReferenceReleased(u"AudioSvc");
    core.ObjectDestroyed(u"AudioSvc");
    Unregister(page, u"WlanSvc");
    EXPECT_EQ(core.Leftovers(), "");

    hvr::DebugCapture capture;
    // One release too many leaves the count at zero and writes a debug line. A count of -1 would
    // also upset the Leftovers check in TearDown.
    core.ReferenceReleased(u"AudioSvc");
    EXPECT_EQ(core.References(u"AudioSvc"), 0);
    EXPECT_TRUE(capture.Contains(u"below zero"));
}

TEST_F(SvcCoreTest, ABlockPointerFieldPointsIntoEachCallbacksCopy)
{
    SvcTestPage page;
    std::u16string seen;
    bool insideCopy = false;
    // The checks have to run inside the callback, because the copy that both pointers refer to
    // does not outlive it.
    page.onReport = [&](const SvcTestPage::Report& report) {
        const BYTE* block = reinterpret_cast<const BYTE*>(report.lParam);
        const WCHAR* name = nullptr;
        // Two i32 fields take 8 bytes, so the pointer field starts at offset 8. It is copied out
        // with memcpy because the block is only a run of bytes.
        std::memcpy(&name, block + 8, sizeof(name));
        // The text has to lie right behind the pointer field, at offset 16 with 8-byte pointers,
        // in this same copy. A pointer into the script's own block would fail here.
        insideCopy = name == reinterpret_cast<const WCHAR*>(block + 8 + sizeof(name));
        seen = name ? std::u16string(name) : u"<null>";
    };
    Register(page, u"SatTunerSvc");
    hvr::SvcScriptError error;
    ASSERT_TRUE(core.RunScript("event SatTunerSvc 9 block i32:1 i32:2 textptr:\"Jazz\"", error)) << error.Describe();
    EXPECT_TRUE(insideCopy);
    EXPECT_EQ(seen, u"Jazz");
    // The null form stores a null pointer in the field, so a page can tell a missing text from an
    // empty one.
    ASSERT_TRUE(core.RunScript("event SatTunerSvc 9 block i32:1 i32:2 textptr:null", error)) << error.Describe();
    EXPECT_EQ(seen, u"<null>");
    // A malformed text is refused with its place.
    EXPECT_FALSE(core.RunScript("event SatTunerSvc 9 block i32:1 textptr:Jazz", error));
    Unregister(page, u"SatTunerSvc");
}
