// CPageTimer: one window-less timer of a page.

#include "settings/frame/CPageTimer.h"

CPageTimer::~CPageTimer()
{
    Stop();
}

void CPageTimer::Start(UINT_PTR timerId, UINT elapse, TIMERPROC callBack)
{
    Stop();
    // Without a window, SetTimer chooses the id itself, so its result is kept for KillTimer; 0
    // means no timer was set.
    m_uTimer = static_cast<UINT>(SetTimer(nullptr, timerId, elapse, callBack));
}

bool CPageTimer::Stop()
{
    if (m_uTimer == 0)
        return false;
    KillTimer(nullptr, m_uTimer);
    m_uTimer = 0;
    return true;
}
