#pragma once
// Holds a CLock for the lifetime of the guard: locks on construction, unlocks
// on destruction. A null lock is ignored.

#include "common/CLock.h"

class CAutoLock {
public:
    explicit CAutoLock(CLock* lock) : m_pLock(lock)
    {
        if (m_pLock)
            m_pLock->Lock();
    }
    ~CAutoLock()
    {
        if (m_pLock)
            m_pLock->Unlock();
    }
    CAutoLock(const CAutoLock&) = delete;
    CAutoLock& operator=(const CAutoLock&) = delete;

private:
    CLock* m_pLock;
};
