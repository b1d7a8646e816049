/*
 * Ties holding the page lock to a scope; the lock must outlive the guard.
 */
#include "home/CPageCritSecLock.h"

CPageCritSecLock::CPageCritSecLock(CPageCritSec& lock) : m_lock(lock)
{
    m_lock.Lock();
}

CPageCritSecLock::~CPageCritSecLock()
{
    m_lock.Unlock();
}
