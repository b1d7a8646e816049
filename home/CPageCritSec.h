#pragma once
// The launcher's page lock: a critical section, re-entrant on the owning
// thread, that behaves as CLock (CPageCritSecLock is its scoped guard).

#include "platform/Sync.h"

class CPageCritSec {
public:
    CPageCritSec();
    ~CPageCritSec();
    CPageCritSec(const CPageCritSec&) = delete;
    CPageCritSec& operator=(const CPageCritSec&) = delete;

    void Lock();
    void Unlock();

private:
    CRITICAL_SECTION m_section;
};
