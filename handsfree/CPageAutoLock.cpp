/*
 * Locks the page lock on construction and releases it on destruction.
 */
#include "handsfree/CPageAutoLock.h"

#include "handsfree/CPageLock.h"

CPageAutoLock::CPageAutoLock(CPageLock& lock) : m_lock(lock)
{
    m_lock.Lock();
}

CPageAutoLock::~CPageAutoLock()
{
    m_lock.Unlock();
}
