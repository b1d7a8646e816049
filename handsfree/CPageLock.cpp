/*
 * Wraps a critical section and records which thread holds it; nested entries are counted, so the
 * owner is set on the first and cleared on the last.
 */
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
    if (m_depth++ == 0)
        m_owner.store(std::this_thread::get_id());
}

void CPageLock::Unlock()
{
    // The owner is cleared before leaving; afterwards this could erase the id of the next holder.
    if (--m_depth == 0)
        m_owner.store(std::thread::id());
    LeaveCriticalSection(&m_section);
}

bool CPageLock::HeldByCaller() const
{
    return m_owner.load() == std::this_thread::get_id();
}
