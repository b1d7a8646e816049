#pragma once
// The phone pages' page lock: one critical section, re-entrant for the thread
// that holds it. CPageAutoLock is its scoped guard.

#include "platform/Sync.h"

class CPageLock {
public:
    CPageLock();
    ~CPageLock();
    CPageLock(const CPageLock&) = delete;
    CPageLock& operator=(const CPageLock&) = delete;

    void Lock();
    void Unlock();

private:
    CRITICAL_SECTION m_section;
};
