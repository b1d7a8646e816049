#include "handsfree/CPageLock.h"

CPageLock::CPageLock()
{
    InitializeCriticalSection(&m_section);
}

CPageLock::~CPageLock()
{
    DeleteCriticalSection(&m_section);
}

void CPageLock::Lock()
{
    EnterCriticalSection(&m_section);
}

void CPageLock::Unlock()
{
    LeaveCriticalSection(&m_section);
}
