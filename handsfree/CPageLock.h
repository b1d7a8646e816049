#pragma once
// The phone pages' page lock: one critical section, re-entrant for the thread
// that holds it. CPageAutoLock is its scoped guard.

#include "platform/Sync.h"

#include <atomic>
#include <thread>

class CPageLock {
public:
    CPageLock();
    ~CPageLock();
    CPageLock(const CPageLock&) = delete;
    CPageLock& operator=(const CPageLock&) = delete;

    void Lock();
    void Unlock();
    // True when the calling thread holds the lock: it must then not wait for
    // another thread that may be waiting for this lock.
    bool HeldByCaller() const;

private:
    CRITICAL_SECTION m_section;
    std::atomic<std::thread::id> m_owner{};
    int m_depth = 0; // under the lock
};
