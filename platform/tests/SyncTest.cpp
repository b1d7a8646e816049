/*
 * Checks the Win32-style critical sections, events, threads and handles, using both std::thread
 * and CreateThread. Short timed waits show that something does not happen; INFINITE waits are used
 * for what must happen, so there a missing wake-up hangs the test. The CreateThread tests share
 * one thread function and a Worker: the thread notes that it ran, then blocks on the worker's
 * event, so the test decides when it may end. A worker must outlive its thread, which is why tests
 * wait for the thread before leaving.
 */
#include "platform/Sync.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

TEST(CriticalSection, ReentersOnOwnerAndExcludesOthers)
{
    CRITICAL_SECTION section;
    InitializeCriticalSection(&section);
    EnterCriticalSection(&section);
    EnterCriticalSection(&section);
    // The owner's try succeeds and counts as a third entry, which needs its own leave.
    EXPECT_TRUE(TryEnterCriticalSection(&section));

    // Starts as TRUE so that a FALSE can only come from the other thread's attempt.
    std::atomic<BOOL> otherGot{TRUE};
    // The attempt needs a thread of its own, since the owner would simply enter again.
    std::thread other([&] {
        otherGot = TryEnterCriticalSection(&section);
        if (otherGot)
            LeaveCriticalSection(&section);
    });
    other.join();
    EXPECT_FALSE(otherGot.load());

    // One leave per entry; after only two the section would still be owned and the next thread
    // refused.
    LeaveCriticalSection(&section);
    LeaveCriticalSection(&section);
    LeaveCriticalSection(&section);
    std::thread after([&] {
        otherGot = TryEnterCriticalSection(&section);
        if (otherGot)
            LeaveCriticalSection(&section);
    });
    after.join();
    EXPECT_TRUE(otherGot.load()); // entered three times, left three times: free
    DeleteCriticalSection(&section);
}

TEST(CriticalSection, GuardsSharedDataAcrossThreads)
{
    CRITICAL_SECTION section;
    InitializeCriticalSection(&section);
    // An unguarded increment could lose updates and end below 4 * 2000 = 8000.
    long total = 0; // plain: only the section orders the writes
    constexpr int kThreads = 4;
    constexpr int kRounds = 2000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < kRounds; ++i) {
                EnterCriticalSection(&section);
                EnterCriticalSection(&section); // nested, as page locks are
                ++total;
                LeaveCriticalSection(&section);
                LeaveCriticalSection(&section);
            }
        });
    // Joining comes first, so that the total is read and the section deleted when no thread uses
    // them.
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(total, kThreads * kRounds);
    DeleteCriticalSection(&section);
}

TEST(Event, ResetModesAndInitialState)
{
    // The two results belong to two polls straight after creation. An auto-reset event that starts
    // signalled satisfies the first, which resets it, so the second times out; a manual one
    // satisfies both.
    struct Case {
        BOOL manual;
        BOOL signalled;
        DWORD first, second;
    } cases[] = {
        {TRUE, TRUE, WAIT_OBJECT_0, WAIT_OBJECT_0},
        {FALSE, TRUE, WAIT_OBJECT_0, WAIT_TIMEOUT},
        {TRUE, FALSE, WAIT_TIMEOUT, WAIT_TIMEOUT},
        {FALSE, FALSE, WAIT_TIMEOUT, WAIT_TIMEOUT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "manual " << c.manual << " signalled " << c.signalled);
        HANDLE event = CreateEventW(nullptr, c.manual, c.signalled, nullptr);
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(WaitForSingleObject(event, 0), c.first);
        EXPECT_EQ(WaitForSingleObject(event, 0), c.second);
        EXPECT_TRUE(SetEvent(event));
        EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
        // For a manual event this call clears the signal; for an auto-reset one the wait above
        // already did, and resetting again still succeeds.
        EXPECT_TRUE(ResetEvent(event));
        EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
        CloseHandle(event);
    }
}

TEST(Event, WaitTimesOutAfterItsTimeAndWakesOnSet)
{
    HANDLE event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    // Taken before the wait starts, so the measured time includes the whole timeout. The steady
    // clock is not moved by changes to the system time.
    const auto start = steady_clock::now();
    EXPECT_EQ(WaitForSingleObject(event, 30), WAIT_TIMEOUT);
    EXPECT_GE(steady_clock::now() - start, milliseconds(30));

    // The pause lets the wait begin first. If the set came earlier, the event would stay signalled
    // and the wait would still return.
    std::thread setter([event] {
        Sleep(10);
        SetEvent(event);
    });
    EXPECT_EQ(WaitForSingleObject(event, INFINITE), WAIT_OBJECT_0);
    // The setter must be done with the handle before it is closed.
    setter.join();
    CloseHandle(event);
}

TEST(Event, AutoResetReleasesOneWaiterPerSet)
{
    HANDLE event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    std::atomic<int> released{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < 2; ++i)
        waiters.emplace_back([&] {
            // The waiter that is not released gives up after 300 ms, so the test ends without a
            // second set.
            if (WaitForSingleObject(event, 300) == WAIT_OBJECT_0)
                ++released;
        });
    // Gives both threads time to block. The count is one even if they are late, because the signal
    // stays until one wait takes it.
    Sleep(20);
    SetEvent(event);
    for (auto& t : waiters)
        t.join();
    EXPECT_EQ(released.load(), 1);
    CloseHandle(event);
}

// State shared between a test and the thread it starts. The event is manual-reset, so it can be
// set before the thread reaches its wait and still lets it through. The destructor closes the
// event, so the thread must be past its wait by then.
struct Worker {
    HANDLE go = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::atomic<DWORD> seenId{0};
    std::atomic<bool> ran{false};
    ~Worker() { CloseHandle(go); }
};

// Differs from 0, which the test's variable starts with, and from STILL_ACTIVE, so neither can
// pass for a real exit code.
constexpr DWORD kExitCode = 42;

// Notes its start before it blocks, so a test can tell a thread that never began from one that is
// waiting. The parameter must point to a live Worker.
DWORD WaitThenExit(LPVOID parameter)
{
    auto* worker = static_cast<Worker*>(parameter);
    worker->ran = true;
    worker->seenId = GetCurrentThreadId();
    WaitForSingleObject(worker->go, INFINITE);
    return kExitCode;
}

TEST(Thread, RunsWaitsAndReportsItsExitCode)
{
    Worker worker;
    DWORD id = 0;
    HANDLE thread = CreateThread(nullptr, 0, WaitThenExit, &worker, 0, &id);
    ASSERT_NE(thread, nullptr);
    EXPECT_NE(id, 0u);
    EXPECT_NE(id, GetCurrentThreadId());

    // The thread is held by its event, so its handle cannot be signalled yet and the exit code
    // still reads as active.
    EXPECT_EQ(WaitForSingleObject(thread, 20), WAIT_TIMEOUT);
    DWORD code = 0;
    ASSERT_TRUE(GetExitCodeThread(thread, &code));
    EXPECT_EQ(code, STILL_ACTIVE);

    SetEvent(worker.go);
    EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    ASSERT_TRUE(GetExitCodeThread(thread, &code));
    EXPECT_EQ(code, kExitCode);
    // Compared only after the thread has ended; earlier the field could still be 0.
    EXPECT_EQ(worker.seenId.load(), id);
    EXPECT_TRUE(CloseHandle(thread));
}

TEST(Thread, SuspendedThreadRunsOnlyAfterResume)
{
    Worker worker;
    // Set in advance, so that only the suspension can hold the thread back.
    SetEvent(worker.go);
    HANDLE thread = CreateThread(nullptr, 0, WaitThenExit, &worker, CREATE_SUSPENDED, nullptr);
    ASSERT_NE(thread, nullptr);
    EXPECT_EQ(WaitForSingleObject(thread, 30), WAIT_TIMEOUT);
    EXPECT_FALSE(worker.ran.load());

    EXPECT_EQ(ResumeThread(thread), 1u); // the suspend count before the call
    EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    EXPECT_TRUE(worker.ran.load());
    // The thread has ended but its handle is still open, so the call returns a count instead of
    // failing.
    EXPECT_EQ(ResumeThread(thread), 0u); // was not suspended
    CloseHandle(thread);
}

TEST(Thread, PriorityIsKept)
{
    Worker worker;
    // The thread stays blocked while its priority is read and changed, so the calls act on a live
    // thread.
    HANDLE thread = CreateThread(nullptr, 0, WaitThenExit, &worker, 0, nullptr);
    EXPECT_EQ(GetThreadPriority(thread), THREAD_PRIORITY_NORMAL);
    EXPECT_TRUE(SetThreadPriority(thread, THREAD_PRIORITY_ABOVE_NORMAL));
    EXPECT_EQ(GetThreadPriority(thread), THREAD_PRIORITY_ABOVE_NORMAL);
    SetEvent(worker.go);
    // The worker is a local, so the thread must finish before it is destroyed.
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
}

TEST(Handles, ClosedOrWrongKindHandlesAreRefused)
{
    // with its handle closed nothing tells when the thread is done with its
    // worker, so the worker lives as long as the process
    static Worker worker;
    // A static worker keeps its state if the test runs again in the same process, so both fields
    // are put back first.
    ResetEvent(worker.go);
    worker.ran = false;
    HANDLE thread = CreateThread(nullptr, 0, WaitThenExit, &worker, 0, nullptr);
    // Created signalled, so a wait on it would succeed if closing had no effect.
    HANDLE event = CreateEventW(nullptr, TRUE, TRUE, nullptr);

    // a handle of the other kind
    SetLastError(0);
    EXPECT_FALSE(SetEvent(thread));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    // ResumeThread returns a count, so failure is -1 and not 0, which means "was not suspended".
    EXPECT_EQ(ResumeThread(event), static_cast<DWORD>(-1));
    EXPECT_FALSE(SetThreadPriority(event, THREAD_PRIORITY_HIGHEST));

    // closing the thread's handle does not stop the thread
    EXPECT_TRUE(CloseHandle(thread));
    EXPECT_TRUE(CloseHandle(event));
    // The worker's own event is still open, so the thread can be released although its handle is
    // gone.
    SetEvent(worker.go);
    const HANDLE closed[] = {thread, event};
    for (HANDLE handle : closed) {
        // Cleared for each handle, so the error read below comes from this wait and not from an
        // earlier call.
        SetLastError(0);
        EXPECT_EQ(WaitForSingleObject(handle, 0), WAIT_FAILED);
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
        EXPECT_FALSE(SetEvent(handle));
        EXPECT_FALSE(ResetEvent(handle));
        DWORD code = 0;
        EXPECT_FALSE(GetExitCodeThread(handle, &code));
        EXPECT_EQ(GetThreadPriority(handle), THREAD_PRIORITY_ERROR_RETURN);
        // A second close of the same handle is refused as well.
        EXPECT_FALSE(CloseHandle(handle));
    }
    // There is no thread handle left to wait on, so the flag is polled. The five-second limit
    // makes a thread that never runs a failure instead of a hang.
    const auto deadline = steady_clock::now() + std::chrono::seconds(5);
    while (!worker.ran.load() && steady_clock::now() < deadline)
        Sleep(1);
    EXPECT_TRUE(worker.ran.load());
}

} // namespace
