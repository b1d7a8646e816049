/*
 * Routes timer calls to two separate engines: window and thread timers live in the message queue
 * of the thread that owns them, multimedia timers in hvr::MultimediaTimers. The first SetTimer
 * also registers a client with hvr::Clock, through which the clock can ask for the calling
 * thread's next due timer, pump its messages and wake the message loops.
 */
#include "platform/Timer.h"

#include "platform/Clock.h"
#include "platform/Debug.h"
#include "platform/MessageQueue.h"
#include "platform/MultimediaTimers.h"
#include "platform/WindowTable.h"

#include <algorithm>
#include <atomic>
#include <mutex>

namespace {

using hvr::MessageQueue;

// Thread timer ids start well above the small ids that callers pass, so a
// caller that keeps the id it asked for instead of the one returned shows up.
constexpr UINT kFirstThreadTimerId = 0x1000;
// Bits outside this mask make timeSetEvent refuse: 0x0101 passes, while 0x0010 is left over after
// masking and returns 0.
constexpr UINT kSupportedTimeFlags = TIME_PERIODIC | TIME_KILL_SYNCHRONOUS;

// Lets Advance pump the calling thread's window and thread timers, and wakes
// every message loop when the clock moves.
class WindowTimerClock : public hvr::ClockClient {
public:
    // False when the calling thread has no queue or its queue reports no such timer.
    bool NextDueAfter(ULONGLONG after, ULONGLONG& due) override
    {
        auto queue = MessageQueue::CurrentIfAny();
        return queue && queue->NextTimerDueAfter(after, due);
    }

    void RunDue() override
    {
        if (!MessageQueue::CurrentIfAny())
            return;
        MSG msg;
        // Removes and dispatches everything waiting, not just WM_TIMER, so window procedures and
        // timer callbacks run inside this call.
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) { // leave it for the thread's own loop
                // Posted again with the same exit code. The return is needed too, since another
                // peek would find the new WM_QUIT and loop for ever.
                PostQuitMessage(static_cast<int>(msg.wParam));
                return;
            }
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }

    void ClockChanged() override { MessageQueue::WakeAll(); }
};

void UseWindowTimerClock()
{
    static std::once_flag once;
    // Repeated calls and calls from several threads still add one client.
    std::call_once(once, [] { hvr::Clock::AddClient(new WindowTimerClock, hvr::kWindowTimerRank); }); // kept for the process
}

UINT_PTR FreshThreadTimerId()
{
    static std::atomic<UINT> next{kFirstThreadTimerId};
    UINT id = next.fetch_add(1);
    // The 32-bit counter wraps to 0 after 0xFFFFFFFF, and 0 would read as a failed SetTimer.
    while (id == 0)
        id = next.fetch_add(1);
    return id;
}

} // namespace

UINT_PTR SetTimer(HWND window, UINT_PTR timerId, UINT elapse, TIMERPROC timerProc)
{
    UseWindowTimerClock();
    // An elapse of 0 or 5 becomes 10, and 0xFFFFFFFF becomes 0x7FFFFFFF.
    elapse = std::clamp(elapse, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
    if (!window) {
        const UINT_PTR id = FreshThreadTimerId();
        MessageQueue::Current()->SetTimer(nullptr, id, elapse, timerProc);
        return id;
    }
    auto record = hvr::WindowTable::Find(window);
    // Checked before the id, so an unknown window with id 0 reports the window error.
    if (!record || !record->queue) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    if (timerId == 0) {
        OutputDebugStringW(u"SetTimer: a window timer needs a non-zero id\n");
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // The timer goes to the window's own queue, whichever thread makes the call.
    if (!record->queue->SetTimer(window, timerId, elapse, timerProc)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    return timerId;
}

BOOL KillTimer(HWND window, UINT_PTR timerId)
{
    if (!window) { // thread timer ids are unique in the process
        auto own = MessageQueue::CurrentIfAny();
        // The caller's own queue is tried first, as thread timers start there; the search over all
        // queues lets another thread kill the timer by its id alone.
        if (own && own->KillTimer(nullptr, timerId))
            return TRUE;
        for (const auto& queue : MessageQueue::All())
            if (queue->KillTimer(nullptr, timerId))
                return TRUE;
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    auto record = hvr::WindowTable::Find(window);
    if (!record || !record->queue) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    if (!record->queue->KillTimer(window, timerId)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return TRUE;
}

MMRESULT timeSetEvent(UINT delay, UINT, LPTIMECALLBACK callback, DWORD_PTR user, UINT flags)
{
    if (!callback || delay == 0 || (flags & ~kSupportedTimeFlags) != 0) {
        OutputDebugStringW(u"timeSetEvent: refused (no callback, no delay, or not a callback function)\n");
        return 0;
    }
    // Of the flags only the periodic bit is passed on; the resolution is dropped.
    return hvr::MultimediaTimers::Instance().Set(delay, callback, user, (flags & TIME_PERIODIC) != 0);
}

MMRESULT timeKillEvent(UINT timerId)
{
    if (timerId == 0)
        return MMSYSERR_INVALPARAM;
    return hvr::MultimediaTimers::Instance().Kill(timerId) ? TIMERR_NOERROR : MMSYSERR_INVALPARAM;
}
