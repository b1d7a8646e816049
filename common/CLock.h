#pragma once
// A critical section owned by an object: initialised with it, deleted with it.
// Re-entrant for the thread that holds it, like the system's critical section.

#include "platform/Sync.h"

class CLock {
public:
    CLock();
    ~CLock();
    CLock(const CLock&) = delete;
    CLock& operator=(const CLock&) = delete;

    // Enters the critical section; returns 1.
    int Lock();
    // The same as Lock, under the second name the library exports.
    int Enter();
    // Leaves the critical section; returns 1.
    int Unlock();

private:
    CRITICAL_SECTION m_cs;
};
