#pragma once
// The multimedia timers: one timer thread, started on first use, runs every
// callback. Killing a timer waits for its running callback unless the kill
// comes from the timer thread itself. On the real clock the thread fires each
// timer when it falls due; on the virtual clock it fires only what the clock
// has handed it: up to the tick of each stop of Advance, or up to the new tick
// after any other move.

#include "platform/Clock.h"
#include "platform/Timer.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace hvr {

class MessageQueue;

// On a tick where both fall due, window timers fire before multimedia ones.
constexpr int kWindowTimerRank = 0;
constexpr int kMultimediaTimerRank = 1;

class MultimediaTimers : public ClockClient {
public:
    static MultimediaTimers& Instance();

    // The new timer's id, never 0.
    UINT Set(UINT delay, LPTIMECALLBACK callback, DWORD_PTR user, bool periodic);
    // False when the id names no timer.
    bool Kill(UINT id);

    bool NextDueAfter(ULONGLONG after, ULONGLONG& due) override;
    void RunDue() override;
    void ClockChanged() override;

private:
    struct Entry {
        UINT id = 0;
        UINT delay = 0;
        LPTIMECALLBACK callback = nullptr;
        DWORD_PTR user = 0;
        bool periodic = false;
        ULONGLONG due = 0;
        ULONGLONG order = 0;
    };

    MultimediaTimers();
    void Run();
    void Fire(std::unique_lock<std::mutex>& lock, Entry entry);
    std::vector<Entry>::iterator Earliest();
    std::vector<Entry>::iterator FindEntry(UINT id);
    bool IdleAt(ULONGLONG now) const;
    UINT NextId();

    std::mutex m_mutex;
    std::condition_variable m_wake; // the timer thread looks again
    std::condition_variable m_done; // a callback returned
    std::vector<Entry> m_timers;
    UINT m_running = 0; // id whose callback runs now
    UINT m_lastId = 0;
    ULONGLONG m_released = 0; // virtual clock: fire what is due by this tick
    ULONGLONG m_nextOrder = 0;
    std::weak_ptr<MessageQueue> m_advancer; // woken after each callback while it advances the clock
};

} // namespace hvr
