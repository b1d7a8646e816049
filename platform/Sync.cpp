/*
 * Builds critical sections, events, threads and the last-error value on the C++ standard library.
 * Events and threads are kernel objects: creation puts a shared object into hvr::HandleTable and
 * returns its handle, and later calls look it up again by that handle. A Thread is itself made of
 * two Events, one that holds it back until it is resumed and one that reports its end, so
 * WaitForSingleObject serves both kinds through the virtual Wait. Critical sections bypass the
 * table and own a heap mutex through their impl pointer.
 */
#include "platform/Sync.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// One value per thread, so a failure on one thread does not disturb what another reads. The calls
// here write it only on failure and leave an older value in place on success.
thread_local DWORD t_lastError = ERROR_SUCCESS;

// Null for a null section and for one whose impl is null, before InitializeCriticalSection or
// after DeleteCriticalSection. Enter and Leave then do nothing, and TryEnter returns FALSE.
std::recursive_mutex* MutexOf(LPCRITICAL_SECTION section)
{
    return section ? static_cast<std::recursive_mutex*>(section->impl) : nullptr;
}

// A waitable object with a signalled state; auto-reset objects clear it when
// one waiter is released.
class Event : public hvr::KernelObject {
public:
    Event(bool manualReset, bool signalled) : m_manualReset(manualReset), m_signalled(signalled) {}

    bool Waitable() const override { return true; }

    bool Wait(DWORD milliseconds) override
    {
        std::unique_lock lock(m_mutex);
        // Tested under the lock before and after each sleep, so a Set that came before the wait is
        // not lost and a spurious wake-up releases nobody.
        auto ready = [this] { return m_signalled; };
        // INFINITE needs its own branch: taken as a number, 0xFFFFFFFF ms would time out after
        // about 49.7 days. A timeout of 0 just polls the state.
        if (milliseconds == INFINITE)
            m_cv.wait(lock, ready);
        else if (!m_cv.wait_for(lock, std::chrono::milliseconds(milliseconds), ready))
            return false;
        // Still under the lock, so one Set of an auto-reset event releases a single waiter. Two
        // Sets with no wait between them also release just one, as the state is a flag and not a
        // count.
        if (!m_manualReset)
            m_signalled = false;
        return true;
    }

    void Set()
    {
        {
            std::lock_guard lock(m_mutex);
            m_signalled = true;
        }
        // A manual-reset event stays signalled, so all waiters may go. For an auto-reset event one
        // wake-up is enough, since the first waiter to run clears the flag.
        if (m_manualReset)
            m_cv.notify_all();
        else
            m_cv.notify_one();
    }

    void Reset()
    {
        std::lock_guard lock(m_mutex);
        m_signalled = false;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    const bool m_manualReset;
    bool m_signalled;
};

DWORD NextThreadId()
{
    // Starts at 1 because 0 in t_threadId means that no id has been given yet.
    static std::atomic<DWORD> next{1};
    return next.fetch_add(1);
}

thread_local DWORD t_threadId = 0;

// A thread's shared state: the running thread and every handle to it hold it,
// so closing the handle does not stop the thread.
class Thread : public hvr::KernelObject {
public:
    // Both events are manual-reset: once the thread has finished, each later wait on it succeeds
    // at once. Without CREATE_SUSPENDED m_resumed starts signalled, so Run goes straight on.
    Thread(LPTHREAD_START_ROUTINE start, LPVOID parameter, bool suspended)
        : m_start(start), m_parameter(parameter), m_finished(true, false), m_resumed(true, !suspended),
          m_id(NextThreadId()), m_suspended(suspended)
    {
    }

    bool Waitable() const override { return true; }
    bool Wait(DWORD milliseconds) override { return m_finished.Wait(milliseconds); }

    static void Run(std::shared_ptr<Thread> self)
    {
        // A suspended thread already exists as a system thread and is parked here until Resume.
        self->m_resumed.Wait(INFINITE);
        // Set before the start routine runs, so GetCurrentThreadId inside it gives the same id
        // that CreateThread reported.
        t_threadId = self->m_id;
        const DWORD code = self->m_start(self->m_parameter);
        // The order matters: the code is stored before m_running is cleared, so ExitCode cannot
        // return the initial 0 for a thread still finishing, and m_finished is set last, so a
        // released waiter reads the final code.
        self->m_exitCode.store(code);
        self->m_running.store(false);
        self->m_finished.Set();
    }

    // The suspend count before the call: 1 for a thread made suspended and
    // not resumed yet, else 0.
    DWORD Resume()
    {
        // The exchange lets one caller alone see 1, even when two threads resume at once; a second
        // Resume returns 0 and changes nothing.
        const bool wasSuspended = m_suspended.exchange(false);
        m_resumed.Set();
        return wasSuspended ? 1 : 0;
    }
    DWORD Id() const { return m_id; }
    DWORD ExitCode() const { return m_running.load() ? STILL_ACTIVE : m_exitCode.load(); }
    std::atomic<int> priority{THREAD_PRIORITY_NORMAL};

private:
    LPTHREAD_START_ROUTINE m_start;
    LPVOID m_parameter;
    Event m_finished;
    Event m_resumed;
    const DWORD m_id;
    std::atomic<bool> m_suspended;
    std::atomic<bool> m_running{true};
    std::atomic<DWORD> m_exitCode{0};
};

} // namespace

DWORD GetLastError() { return t_lastError; }
void SetLastError(DWORD error) { t_lastError = error; }

void InitializeCriticalSection(LPCRITICAL_SECTION section)
{
    if (section)
        section->impl = new std::recursive_mutex;
}

void DeleteCriticalSection(LPCRITICAL_SECTION section)
{
    if (!section)
        return;
    // The section must not be held or in use by another thread here. Clearing impl afterwards
    // makes a second delete harmless.
    delete MutexOf(section);
    section->impl = nullptr;
}

void EnterCriticalSection(LPCRITICAL_SECTION section)
{
    if (auto* m = MutexOf(section))
        m->lock();
}

BOOL TryEnterCriticalSection(LPCRITICAL_SECTION section)
{
    auto* m = MutexOf(section);
    // Succeeds again on the thread that already owns the section; each success needs its own
    // Leave.
    return m && m->try_lock() ? TRUE : FALSE;
}

void LeaveCriticalSection(LPCRITICAL_SECTION section)
{
    if (auto* m = MutexOf(section))
        m->unlock();
}

HANDLE CreateEventW(LPSECURITY_ATTRIBUTES, BOOL manualReset, BOOL initialState, LPCWSTR)
{
    // The security attributes and the name are ignored, so two calls with the same name make two
    // separate events.
    return hvr::HandleTable::Insert(std::make_shared<Event>(manualReset != FALSE, initialState != FALSE));
}

BOOL SetEvent(HANDLE event)
{
    auto e = hvr::HandleTable::Get<Event>(event);
    if (!e) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    e->Set();
    return TRUE;
}

BOOL ResetEvent(HANDLE event)
{
    auto e = hvr::HandleTable::Get<Event>(event);
    if (!e) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    e->Reset();
    return TRUE;
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds)
{
    auto object = hvr::HandleTable::Lookup(handle);
    if (!object || !object->Waitable()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return WAIT_FAILED;
    }
    return object->Wait(milliseconds) ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
}

HANDLE CreateThread(LPSECURITY_ATTRIBUTES, SIZE_T, LPTHREAD_START_ROUTINE start, LPVOID parameter, DWORD flags,
                    LPDWORD threadId)
{
    if (!start) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto thread = std::make_shared<Thread>(start, parameter, (flags & CREATE_SUSPENDED) != 0);
    try {
        // Detached because the Thread object, not the std::thread, carries the lifetime and the
        // result; a joinable std::thread destroyed here would end the process. The constructor
        // throws when the system cannot start a thread.
        std::thread(Thread::Run, thread).detach();
    } catch (const std::system_error&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    if (threadId)
        *threadId = thread->Id();
    return hvr::HandleTable::Insert(thread);
}

DWORD ResumeThread(HANDLE handle)
{
    auto thread = hvr::HandleTable::Get<Thread>(handle);
    if (!thread) {
        SetLastError(ERROR_INVALID_HANDLE);
        return static_cast<DWORD>(-1);
    }
    return thread->Resume();
}

BOOL SetThreadPriority(HANDLE handle, int priority)
{
    auto thread = hvr::HandleTable::Get<Thread>(handle);
    if (!thread) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // Only recorded for GetThreadPriority to read back; the system's scheduling is not changed.
    thread->priority.store(priority);
    return TRUE;
}

int GetThreadPriority(HANDLE handle)
{
    auto thread = hvr::HandleTable::Get<Thread>(handle);
    return thread ? thread->priority.load() : THREAD_PRIORITY_ERROR_RETURN;
}

BOOL GetExitCodeThread(HANDLE handle, LPDWORD exitCode)
{
    auto thread = hvr::HandleTable::Get<Thread>(handle);
    if (!thread || !exitCode) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    *exitCode = thread->ExitCode();
    return TRUE;
}

DWORD GetCurrentThreadId()
{
    // Gives an id on first use to threads that CreateThread did not start, such as the main
    // thread.
    if (t_threadId == 0)
        t_threadId = NextThreadId();
    return t_threadId;
}

void Sleep(DWORD milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

// Sequentially consistent, and the result is the value after the change: when two threads
// decrement 2, one gets 1 and the other 0, which suits reference counts.
LONG InterlockedIncrement(LONG volatile* value) { return __atomic_add_fetch(value, 1, __ATOMIC_SEQ_CST); }
LONG InterlockedDecrement(LONG volatile* value) { return __atomic_sub_fetch(value, 1, __ATOMIC_SEQ_CST); }
LONG InterlockedExchange(LONG volatile* target, LONG value)
{
    return __atomic_exchange_n(target, value, __ATOMIC_SEQ_CST);
}
