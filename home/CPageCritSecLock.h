#pragma once
// The scoped guard of the launcher's page lock: enters it on construction
// and leaves it on destruction, as CAutoLock does for CLock.

#include "home/CPageCritSec.h"

class CPageCritSecLock {
public:
    explicit CPageCritSecLock(CPageCritSec& lock);
    ~CPageCritSecLock();
    CPageCritSecLock(const CPageCritSecLock&) = delete;
    CPageCritSecLock& operator=(const CPageCritSecLock&) = delete;

private:
    CPageCritSec& m_lock;
};
