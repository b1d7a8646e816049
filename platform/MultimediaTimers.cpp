/*
 * Runs timer callbacks on one detached thread and keeps clock advances in step with them. Run
 * sleeps until the earliest entry is due; Fire calls it with the lock released, then re-arms or
 * removes it. RunDue publishes the current tick in m_released and waits on the calling thread's
 * message queue until IdleAt finds nothing left that is due by then. Kill and Fire both wake that
 * queue, because either can be what ends the wait.
 */
#include "platform/MultimediaTimers.h"

#include "platform/Debug.h"
#include "platform/MessageQueue.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace hvr {
namespace {

thread_local bool t_onTimerThread = false;

} // namespace

MultimediaTimers& MultimediaTimers::Instance()
{
    static MultimediaTimers* instance = new MultimediaTimers; // its thread runs until exit
    return *instance;
}

MultimediaTimers::MultimediaTimers()
{
    std::thread([this] { Run(); }).detach();
    Clock::AddClient(this, kMultimediaTimerRank);
}

UINT MultimediaTimers::Set(UINT delay, LPTIMECALLBACK callback, DWORD_PTR user, bool periodic)
{
    std::lock_guard lock(m_mutex);
    const UINT id = NextId();
    // The order number settles ties: of two timers due on the same tick, Earliest picks the one
    // set first.
    m_timers.push_back(Entry{id, delay, callback, user, periodic, Clock::Now64() + delay, m_nextOrder++});
    m_wake.notify_all();
    return id;
}

bool MultimediaTimers::Kill(UINT id)
{
    std::unique_lock lock(m_mutex);
    auto it = FindEntry(id);
    if (it == m_timers.end())
        return false;
    // Erased before the wait, because Fire looks the id up again after the callback and would
    // re-arm a periodic timer that is still listed.
    m_timers.erase(it);
    if (!t_onTimerThread)
        m_done.wait(lock, [this, id] { return m_running != id; });
    m_wake.notify_all();
    // A clock advance may be waiting for this timer's due tick, which now
    // never runs: it must look again, or it waits for ever.
    auto advancer = m_advancer.lock();
    lock.unlock();
    if (advancer)
        advancer->Wake();
    return true;
}

bool MultimediaTimers::NextDueAfter(ULONGLONG after, ULONGLONG& due)
{
    std::lock_guard lock(m_mutex);
    bool found = false;
    for (const Entry& e : m_timers) {
        if (e.due <= after || (found && e.due >= due))
            continue;
        due = e.due;
        found = true;
    }
    return found;
}

void MultimediaTimers::RunDue()
{
    // Waiting here would deadlock: the wait needs m_running to clear, which happens after this
    // callback returns.
    if (t_onTimerThread) {
        OutputDebugStringW(u"MultimediaTimers: the clock advanced from a timer callback; its timers run later\n");
        return;
    }
    auto queue = MessageQueue::Current();
    const ULONGLONG now = Clock::Now64();
    {
        std::lock_guard lock(m_mutex);
        m_released = now;
        m_advancer = queue;
        m_wake.notify_all();
    }
    // m_mutex must be free here, as the predicate takes it and the timer thread needs it to fire.
    // Waiting through the queue keeps sent messages served, so a callback that sends one to this
    // thread can finish.
    queue->WaitUntil([this, now] {
        std::lock_guard lock(m_mutex);
        return IdleAt(now);
    });
    std::lock_guard lock(m_mutex);
    m_advancer.reset();
}

void MultimediaTimers::ClockChanged()
{
    std::lock_guard lock(m_mutex);
    m_released = Clock::Now64();
    m_wake.notify_all();
}

void MultimediaTimers::Run()
{
    t_onTimerThread = true;
    std::unique_lock lock(m_mutex);
    for (;;) {
        auto next = Earliest();
        const ULONGLONG now = Clock::Now64();
        // With the virtual clock at 120 but m_released at 100, a timer due at 110 stays pending
        // until its tick is released.
        const ULONGLONG limit = Clock::IsVirtual() ? std::min(now, m_released) : now;
        if (next != m_timers.end() && next->due <= limit) {
            Fire(lock, *next);
            continue;
        }
        if (next != m_timers.end() && !Clock::IsVirtual())
            m_wake.wait_for(lock, std::chrono::milliseconds(next->due - now));
        else
            m_wake.wait(lock);
    }
}

// Runs one callback without the lock; then the timer, when still set, is due
// again (periodic) or gone (one-shot).
void MultimediaTimers::Fire(std::unique_lock<std::mutex>& lock, Entry entry)
{
    m_running = entry.id;
    lock.unlock();
    entry.callback(entry.id, 0, entry.user, 0, 0);
    lock.lock();
    m_running = 0;
    auto it = FindEntry(entry.id);
    if (it != m_timers.end()) {
        if (entry.periodic) {
            const ULONGLONG now = Clock::Now64();
            // Due 100 with delay 10 becomes 110, however long the callback took; if now is already
            // 125, the next due tick is 135 instead.
            it->due = entry.due + entry.delay;
            if (it->due <= now) // fell behind: skip the ticks already missed
                it->due = now + entry.delay;
        } else {
            m_timers.erase(it);
        }
    }
    m_done.notify_all();
    auto advancer = m_advancer.lock();
    if (!advancer)
        return;
    lock.unlock();
    advancer->Wake();
    lock.lock();
}

std::vector<MultimediaTimers::Entry>::iterator MultimediaTimers::Earliest()
{
    return std::min_element(m_timers.begin(), m_timers.end(), [](const Entry& a, const Entry& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
}

std::vector<MultimediaTimers::Entry>::iterator MultimediaTimers::FindEntry(UINT id)
{
    return std::find_if(m_timers.begin(), m_timers.end(), [id](const Entry& e) { return e.id == id; });
}

bool MultimediaTimers::IdleAt(ULONGLONG now) const
{
    if (m_running != 0)
        return false;
    return std::none_of(m_timers.begin(), m_timers.end(), [now](const Entry& e) { return e.due <= now; });
}

UINT MultimediaTimers::NextId()
{
    // After the counter wraps it passes over 0 and over ids still in use.
    do {
        ++m_lastId;
    } while (m_lastId == 0 || FindEntry(m_lastId) != m_timers.end());
    return m_lastId;
}

} // namespace hvr
