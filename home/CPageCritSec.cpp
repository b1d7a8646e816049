/*
 * Wraps a system critical section; each Lock needs its own Unlock on the same thread.
 */
#include "home/CPageCritSec.h"

CPageCritSec::CPageCritSec()
{
    InitializeCriticalSection(&m_section);
}

CPageCritSec::~CPageCritSec()
{
    DeleteCriticalSection(&m_section);
}

void CPageCritSec::Lock()
{
    EnterCriticalSection(&m_section);
}

void CPageCritSec::Unlock()
{
    LeaveCriticalSection(&m_section);
}
