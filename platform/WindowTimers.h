#pragma once
// The window and thread timers of one thread. Not locked itself: its message
// queue holds it under the queue's lock.

#include "platform/MessageFilter.h"
#include "platform/Timer.h"

#include <vector>

namespace hvr {

class WindowTimers {
public:
    struct Timer {
        HWND window = nullptr;
        UINT_PTR id = 0;
        UINT elapse = 0;
        TIMERPROC proc = nullptr;
        ULONGLONG due = 0;
        ULONGLONG order = 0; // setting order, for timers due on the same tick
    };

    // Sets the (window, id) timer, replacing one already set.
    void Set(HWND window, UINT_PTR id, UINT elapse, TIMERPROC proc, ULONGLONG now);
    bool Kill(HWND window, UINT_PTR id);
    void KillWindow(HWND window);
    void Clear();
    bool Has(HWND window, UINT_PTR id, TIMERPROC proc) const;

    // The earliest due time after `after`, of any timer.
    bool NextDueAfter(ULONGLONG after, ULONGLONG& due) const;
    // The earliest due time of a timer whose WM_TIMER the filter takes.
    bool EarliestFor(const MessageFilter& filter, ULONGLONG& due) const;
    // The first timer due by `now` that the filter takes, earliest due first.
    // When `restart` is set, that timer is due again its elapse after now.
    bool TakeDue(ULONGLONG now, const MessageFilter& filter, bool restart, Timer& taken);

private:
    std::vector<Timer>::iterator FindTimer(HWND window, UINT_PTR id);
    std::vector<Timer>::const_iterator FirstFor(const MessageFilter& filter) const;

    std::vector<Timer> m_timers;
    ULONGLONG m_nextOrder = 0;
};

} // namespace hvr
