/*
 * Forwards to the system's critical section, so each nested Lock or Enter needs its own Unlock.
 */
#include "common/CLock.h"

CLock::CLock()
{
    InitializeCriticalSection(&m_cs);
}

CLock::~CLock()
{
    DeleteCriticalSection(&m_cs);
}

int CLock::Lock()
{
    EnterCriticalSection(&m_cs);
    return 1;
}

int CLock::Enter()
{
    return Lock();
}

int CLock::Unlock()
{
    LeaveCriticalSection(&m_cs);
    return 1;
}
