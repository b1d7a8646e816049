/*
 * Checks that timers from SetTimer and timeSetEvent fire on the right tick, in the right order and
 * on the right thread, and stop when killed. Callbacks write into the shared Journal, and the
 * tests read it back through filters. The fixture's tests run on a virtual clock that starts at 0
 * and is moved with Advance, so exact ticks can be expected. The later tests do without the
 * fixture, and those that wait for a timer bound the wait, so a timer that never fires gives a
 * failure and not a hang.
 */
#include "platform/tests/WindowTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

using namespace hvr::test;

namespace {

// Both numbers lie in the range left to applications, so they cannot be mistaken for WM_TIMER when
// the journal is filtered by message.
constexpr UINT kTimerProcCall = WM_APP + 10; // journal entry of a TIMERPROC call
constexpr UINT kMultimediaCall = WM_APP + 11; // journal entry of a multimedia callback

// The timer id goes where WM_TIMER carries it, in wParam, so CountOf and TimerEvents treat a
// callback and a message alike.
void CALLBACK RecordingTimerProc(HWND window, UINT, UINT_PTR id, DWORD)
{
    Journal::Add(window, kTimerProcCall, id, 0);
}

void CALLBACK RecordingMultimediaProc(UINT id, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR)
{
    // A multimedia timer belongs to no window, so the entry has a null one.
    Journal::Add(nullptr, kMultimediaCall, id, static_cast<LPARAM>(user));
}

// Who fired, and on which tick.
struct Fired {
    UINT message;
    HWND window;
    WPARAM id;
    DWORD tick;
    // Comparing whole vectors checks order, window, id and tick together, and an extra or missing
    // event fails too.
    bool operator==(const Fired&) const = default;
};

// Journal order is kept, and other recorded messages, such as the echo one, are dropped.
std::vector<Fired> TimerEvents()
{
    std::vector<Fired> fired;
    for (const Event& e : Journal::All())
        if (e.message == WM_TIMER || e.message == kTimerProcCall || e.message == kMultimediaCall)
            fired.push_back({e.message, e.window, e.wParam, e.tick});
    return fired;
}

size_t CountOf(UINT message, WPARAM id)
{
    size_t n = 0;
    for (const Event& e : Journal::Of(message))
        n += e.wParam == id ? 1 : 0;
    return n;
}

class VirtualClockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The clock is switched before any timer is set, so that every due time in a test counts
        // from tick 0.
        hvr::Clock::UseVirtual(0);
        m_window = MakeWindow(u"Timers");
        // Clearing comes after the window is made, so nothing recorded during its creation reaches
        // a test.
        Journal::Clear();
    }

    // Destroying the window ends its own timers, so just the ids of the other two kinds need to be
    // remembered. Some have already ended by now, and the results of killing them again are
    // ignored. The real clock comes back last, when no timer of the test is left.
    void TearDown() override
    {
        DestroyWindow(m_window);
        for (UINT_PTR id : m_threadTimers)
            KillTimer(nullptr, id);
        for (UINT id : m_multimedia)
            timeKillEvent(id);
        hvr::Clock::UseReal();
    }

    UINT_PTR ThreadTimer(UINT elapse, TIMERPROC proc)
    {
        // With a null window the id comes back from SetTimer, and it is the one handle by which
        // the timer can be killed later.
        const UINT_PTR id = SetTimer(nullptr, 0, elapse, proc);
        m_threadTimers.push_back(id);
        return id;
    }

    UINT Multimedia(UINT delay, LPTIMECALLBACK callback, DWORD_PTR user, UINT flags)
    {
        const UINT id = timeSetEvent(delay, 1, callback, user, flags);
        m_multimedia.push_back(id);
        return id;
    }

    HWND m_window = nullptr;
    std::vector<UINT_PTR> m_threadTimers;
    std::vector<UINT> m_multimedia;
};

TEST_F(VirtualClockTest, DueTimersFireInOrderOfDueTime)
{
    // This timer is set first but is expected last on tick 200, which shows that the kind of timer
    // outranks the setting order.
    const UINT sameTick = Multimedia(200, RecordingMultimediaProc, 0, TIME_ONESHOT);
    ASSERT_EQ(SetTimer(m_window, 1, 300, nullptr), 1u);
    ASSERT_EQ(SetTimer(m_window, 2, 100, nullptr), 2u);
    const UINT_PTR thread = ThreadTimer(200, RecordingTimerProc);
    const UINT mm = Multimedia(250, RecordingMultimediaProc, 0, TIME_ONESHOT);
    ASSERT_EQ(SetTimer(m_window, 3, 100, nullptr), 3u);

    // One step crosses several due times, and each event must carry its own tick, not 350.
    hvr::Clock::Advance(350);

    // window timers repeat; on one tick they go in setting order, and before
    // the multimedia timers of that tick
    const HWND w = m_window;
    // Timer 2 comes round at 100, 200 and 300; its next turn at 400 is out of reach. On tick 200
    // the thread timer stands between 2 and 3 because it was set between them.
    const std::vector<Fired> expected = {
        {WM_TIMER, w, 2, 100},
        {WM_TIMER, w, 3, 100},
        {WM_TIMER, w, 2, 200},
        {kTimerProcCall, nullptr, thread, 200},
        {WM_TIMER, w, 3, 200},
        {kMultimediaCall, nullptr, sameTick, 200},
        {kMultimediaCall, nullptr, mm, 250},
        {WM_TIMER, w, 1, 300},
        {WM_TIMER, w, 2, 300},
        {WM_TIMER, w, 3, 300},
    };
    EXPECT_EQ(TimerEvents(), expected);
    EXPECT_EQ(GetTickCount(), 350u);
}

TEST_F(VirtualClockTest, SameWindowAndIdReplacesTheTimer)
{
    HWND other = MakeWindow(u"Other");
    ASSERT_EQ(SetTimer(m_window, 5, 100, nullptr), 5u);
    hvr::Clock::Advance(50);
    EXPECT_EQ(SetTimer(m_window, 5, 300, RecordingTimerProc), 5u); // now due at 350, through the TIMERPROC
    EXPECT_EQ(SetTimer(other, 5, 100, nullptr), 5u);                 // another window's timer 5 stands apart

    hvr::Clock::Advance(300);

    // The first setting would have fired at 100 and must leave no entry. The other window's timer
    // counts from tick 50, so it fires at 150, 250 and 350. On 350 the replaced timer goes first,
    // having been set before it.
    const std::vector<Fired> expected = {
        {WM_TIMER, other, 5, 150},
        {WM_TIMER, other, 5, 250},
        {kTimerProcCall, m_window, 5, 350},
        {WM_TIMER, other, 5, 350},
    };
    EXPECT_EQ(TimerEvents(), expected);
    DestroyWindow(other);
}

TEST_F(VirtualClockTest, TimersWithoutWindowGetFreshIds)
{
    const UINT_PTR a = SetTimer(nullptr, 1, 100, RecordingTimerProc);
    const UINT_PTR b = SetTimer(nullptr, 1, 100, RecordingTimerProc);
    // These timers bypass ThreadTimer, so they are listed here for TearDown, which ends b.
    m_threadTimers = {a, b};
    EXPECT_NE(a, 0u);
    EXPECT_NE(b, 0u);
    EXPECT_NE(a, b);
    EXPECT_NE(a, 1u); // the id asked for is not used
    EXPECT_NE(b, 1u);

    hvr::Clock::Advance(100);
    EXPECT_EQ(TimerEvents(), (std::vector<Fired>{{kTimerProcCall, nullptr, a, 100}, {kTimerProcCall, nullptr, b, 100}}));

    EXPECT_TRUE(KillTimer(nullptr, a));
    // A second kill finds nothing, which shows that the first one removed the timer.
    EXPECT_FALSE(KillTimer(nullptr, a));
    Journal::Clear();
    hvr::Clock::Advance(100);
    EXPECT_EQ(TimerEvents(), (std::vector<Fired>{{kTimerProcCall, nullptr, b, 200}}));
}

// Atomic because multimedia callbacks run on a thread other than the test's.
std::atomic<int> g_selfKills{0};

void CALLBACK KillSelfTimerProc(HWND window, UINT, UINT_PTR id, DWORD)
{
    ++g_selfKills;
    // The window is passed on as received: null for a thread timer, the real one for a window
    // timer. That lets one callback serve both kinds.
    KillTimer(window, id);
}

void CALLBACK KillSelfMultimediaProc(UINT id, UINT, DWORD_PTR, DWORD_PTR, DWORD_PTR)
{
    ++g_selfKills;
    // Elsewhere timeKillEvent waits for a running callback. Called from inside that callback it
    // must not, or it would wait for itself.
    EXPECT_EQ(timeKillEvent(id), TIMERR_NOERROR);
}

TEST_F(VirtualClockTest, TimerKilledInsideItsOwnCallbackDoesNotFireAgain)
{
    struct Case {
        const char* kind;
        std::function<void()> set;
    } cases[] = {
        {"window timer", [this] { SetTimer(m_window, 9, 50, KillSelfTimerProc); }},
        {"thread timer", [this] { ThreadTimer(50, KillSelfTimerProc); }},
        {"multimedia timer", [this] { Multimedia(50, KillSelfMultimediaProc, 0, TIME_PERIODIC); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The counter is shared by the three cases and must start afresh. Without the kill, a
        // period of 50 would give 20 calls in 1000 ticks.
        g_selfKills = 0;
        c.set();
        hvr::Clock::Advance(1000);
        EXPECT_EQ(g_selfKills.load(), 1);
    }
}

// A TIMERPROC has no user parameter, so the id to kill travels through this global.
UINT_PTR g_victim = 0;

void CALLBACK KillVictimTimerProc(HWND window, UINT, UINT_PTR id, DWORD)
{
    Journal::Add(window, kTimerProcCall, id, 0);
    KillTimer(window, g_victim);
}

TEST_F(VirtualClockTest, TimerKilledByAnotherDueOnTheSameTickDoesNotFire)
{
    // The killer is set first so that it runs first when both fall due on tick 100. It fires again
    // at 200 and finds its victim already gone, hence two calls against none.
    SetTimer(m_window, 1, 100, KillVictimTimerProc);
    g_victim = 2;
    SetTimer(m_window, 2, 100, RecordingTimerProc);
    hvr::Clock::Advance(250);
    EXPECT_EQ(CountOf(kTimerProcCall, 1), 2u);
    EXPECT_EQ(CountOf(kTimerProcCall, 2), 0u);
}

TEST_F(VirtualClockTest, PeriodicTimersFireAsOftenAsTheyFallDue)
{
    SetTimer(m_window, 1, 100, nullptr);
    const UINT_PTR thread = ThreadTimer(30, RecordingTimerProc);
    const UINT periodic = Multimedia(70, RecordingMultimediaProc, 0, TIME_PERIODIC);
    const UINT oneShot = Multimedia(70, RecordingMultimediaProc, 0, TIME_ONESHOT);

    struct Expect {
        // The counts are running totals, as the journal is not cleared between steps. After 1000
        // ticks a period of 30 has come round 33 times and one of 70 has 14; after 2000 they stand
        // at 66 and 28.
        size_t window, thread, periodic, oneShot;
    } afterEach[] = {{10, 33, 14, 1}, {20, 66, 28, 1}};
    for (const Expect& e : afterEach) {
        hvr::Clock::Advance(1000);
        EXPECT_EQ(CountOf(WM_TIMER, 1), e.window);
        EXPECT_EQ(CountOf(kTimerProcCall, thread), e.thread);
        EXPECT_EQ(CountOf(kMultimediaCall, periodic), e.periodic);
        EXPECT_EQ(CountOf(kMultimediaCall, oneShot), e.oneShot);
    }
    EXPECT_EQ(timeKillEvent(oneShot), MMSYSERR_INVALPARAM); // gone once it fired
    EXPECT_EQ(timeKillEvent(periodic), TIMERR_NOERROR);
}

std::atomic<DWORD> g_callbackThread{0};
int g_callbackWork = 0; // plain on purpose: Advance must order it before the test reads it

void CALLBACK SlowMultimediaProc(UINT, UINT, DWORD_PTR, DWORD_PTR, DWORD_PTR)
{
    // The pause widens the gap in which an Advance that did not wait would return with
    // g_callbackWork still 0.
    Sleep(30);
    g_callbackWork = 1;
    g_callbackThread = GetCurrentThreadId();
}

TEST_F(VirtualClockTest, AdvanceWaitsForMultimediaCallbackOnItsOwnThread)
{
    g_callbackWork = 0;
    Multimedia(10, SlowMultimediaProc, 0, TIME_ONESHOT);
    hvr::Clock::Advance(10);
    EXPECT_EQ(g_callbackWork, 1);
    EXPECT_NE(g_callbackThread.load(), GetCurrentThreadId());
}

std::atomic<LRESULT> g_sendResult{0};

void CALLBACK SendingMultimediaProc(UINT, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR)
{
    // This blocks the timer's thread until the window's thread answers.
    g_sendResult = SendMessageW(reinterpret_cast<HWND>(user), kEchoMessage, 3, 0);
}

TEST_F(VirtualClockTest, MultimediaCallbackMaySendToTheAdvancingThread)
{
    // The window belongs to the thread that is inside Advance, so Advance has to handle sent
    // messages while it waits for the callback. Otherwise each thread would wait for the other for
    // ever.
    Multimedia(10, SendingMultimediaProc, reinterpret_cast<DWORD_PTR>(m_window), TIME_ONESHOT);
    hvr::Clock::Advance(10);
    EXPECT_EQ(g_sendResult.load(), 3 + kEchoOffset);
    const auto echoes = Journal::Of(kEchoMessage);
    ASSERT_EQ(echoes.size(), 1u);
    EXPECT_EQ(echoes[0].thread, GetCurrentThreadId());
}

TEST_F(VirtualClockTest, DestroyingWindowKillsItsTimers)
{
    HWND doomed = MakeWindow(u"Doomed");
    SetTimer(doomed, 1, 100, nullptr);
    SetTimer(doomed, 2, 100, RecordingTimerProc);
    DestroyWindow(doomed);
    // Each of the two timers would have fired five times by tick 500.
    hvr::Clock::Advance(500);
    EXPECT_TRUE(TimerEvents().empty());
}

TEST_F(VirtualClockTest, DispatchRefusesTimerProcThatNamesNoTimer)
{
    // The message carries a callback address in lParam although no timer 4 exists. Dispatch must
    // look for a matching timer before it calls through that address.
    PostMessageW(m_window, WM_TIMER, 4, reinterpret_cast<LPARAM>(&RecordingTimerProc));
    MSG msg;
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(DispatchMessageW(&msg), 0);
    EXPECT_TRUE(Journal::Of(kTimerProcCall).empty());

    SetTimer(m_window, 4, 100, RecordingTimerProc);
    // The very same message is now honoured because timer 4 exists with this callback. The clock
    // has not moved, so the one entry comes from the dispatch.
    EXPECT_EQ(DispatchMessageW(&msg), 0);
    EXPECT_EQ(Journal::Of(kTimerProcCall).size(), 1u);
}

TEST(MultimediaTimer, RefusesWhatItCannotRun)
{
    EXPECT_EQ(timeSetEvent(10, 1, nullptr, 0, TIME_ONESHOT), 0u);
    // A periodic timer with no delay would be due again at once, without end.
    EXPECT_EQ(timeSetEvent(0, 1, RecordingMultimediaProc, 0, TIME_PERIODIC), 0u);
    // This flag asks for an event to be signalled instead of a function call.
    EXPECT_EQ(timeSetEvent(10, 1, RecordingMultimediaProc, 0, TIME_CALLBACK_EVENT_SET), 0u);
    // timeSetEvent returns 0 for failure, so 0 is never a timer's id.
    EXPECT_EQ(timeKillEvent(0), MMSYSERR_INVALPARAM);
    EXPECT_EQ(timeKillEvent(0x7FFFFFF0), MMSYSERR_INVALPARAM);
}

struct RunningCallback {
    // Manual reset, so the event stays set even if the callback gets there before the test starts
    // waiting.
    HANDLE entered = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::atomic<int> calls{0};
    int work = 0; // plain on purpose: timeKillEvent must order it before the test reads it
};

void CALLBACK HoldingMultimediaProc(UINT, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR)
{
    auto* state = reinterpret_cast<RunningCallback*>(user);
    // The first call alone signals, sleeps and writes work; later ones are just counted.
    if (++state->calls != 1)
        return;
    SetEvent(state->entered);
    Sleep(100);
    state->work = 1;
}

TEST(MultimediaTimer, KillWaitsForRunningCallbackOnRealClock)
{
    RunningCallback state;
    const UINT id = timeSetEvent(5, 1, HoldingMultimediaProc, reinterpret_cast<DWORD_PTR>(&state), TIME_PERIODIC);
    ASSERT_NE(id, 0u);
    ASSERT_EQ(WaitForSingleObject(state.entered, 5000), WAIT_OBJECT_0);
    // The first callback is still in its sleep at this point, so a kill that did not wait would
    // leave work at 0. The wait also matters because state lives on this stack frame and the
    // callback writes to it.
    EXPECT_EQ(timeKillEvent(id), TIMERR_NOERROR);
    EXPECT_EQ(state.work, 1);
    const int callsAtKill = state.calls.load();
    // Six periods of 5 ms pass here, enough for a timer that was still alive to show itself.
    Sleep(30);
    EXPECT_EQ(state.calls.load(), callsAtKill);
    CloseHandle(state.entered);
}

void CALLBACK QuitMultimediaProc(UINT, UINT, DWORD_PTR thread, DWORD_PTR, DWORD_PTR)
{
    PostThreadMessageW(static_cast<DWORD>(thread), WM_QUIT, 0, 0);
}

TEST(RealClockTimer, WindowTimerFiresFromTheMessageLoop)
{
    Journal::Clear();
    HWND window = MakeWindow(u"Real");
    constexpr UINT kElapse = 20;
    constexpr size_t kTicks = 3;
    // If the window timer never fires, WM_QUIT arrives after five seconds and makes GetMessageW
    // return 0, which ends the loop.
    const UINT watchdog = timeSetEvent(5000, 1, QuitMultimediaProc, GetCurrentThreadId(), TIME_ONESHOT);
    const auto start = std::chrono::steady_clock::now();
    SetTimer(window, 1, kElapse, nullptr);
    MSG msg;
    // The count is tested before waiting, so the loop ends on the third tick without blocking for
    // a fourth.
    while (CountOf(WM_TIMER, 1) < kTicks && GetMessageW(&msg, nullptr, 0, 0) > 0)
        DispatchMessageW(&msg);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    timeKillEvent(watchdog);
    EXPECT_EQ(CountOf(WM_TIMER, 1), kTicks);
    // Three ticks of 20 ms may each come up to 1 ms early by this clock, so the floor is 57 ms.
    EXPECT_GE(elapsed, std::chrono::milliseconds(kTicks * kElapse - kTicks)); // ticks are whole milliseconds
    DestroyWindow(window);
}

TEST(RealClockTimer, TimerOfAnotherThreadsWindowFiresOnThatThread)
{
    Journal::Clear();
    WindowThread owner(u"Owner");
    ASSERT_EQ(SetTimer(owner.Window(), 1, USER_TIMER_MINIMUM, nullptr), 1u);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // This thread sleeps and takes no messages, so a recorded tick must have been handled
    // elsewhere.
    while (Journal::Of(WM_TIMER).empty() && std::chrono::steady_clock::now() < deadline)
        Sleep(1);
    KillTimer(owner.Window(), 1);
    const auto ticks = Journal::Of(WM_TIMER);
    ASSERT_FALSE(ticks.empty());
    EXPECT_EQ(ticks[0].thread, owner.ThreadId());
}

} // namespace
