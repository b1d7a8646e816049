#pragma once
// CPageTimer: one window-less timer of a page (SetTimer without a window, so
// its callback finds the page through a pointer the page keeps). Start kills
// the timer it holds before it sets a new one; Stop kills it; the destructor
// stops it, so no timer outlives its page.

#include "platform/Timer.h"
#include "platform/Types.h"

class CPageTimer {
public:
    CPageTimer() = default;
    ~CPageTimer();
    CPageTimer(const CPageTimer&) = delete;
    CPageTimer& operator=(const CPageTimer&) = delete;

    void Start(UINT_PTR timerId, UINT elapse, TIMERPROC callBack);
    // True when a timer was running.
    bool Stop();
    bool Running() const { return m_uTimer != 0; }
    // Whether a callback's timer id is the timer held.
    bool Is(UINT_PTR timerId) const { return m_uTimer != 0 && timerId == m_uTimer; }

private:
    UINT m_uTimer = 0;
};
