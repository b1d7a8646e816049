#pragma once
// Enters a CPageLock for its lifetime.

class CPageLock;

class CPageAutoLock {
public:
    explicit CPageAutoLock(CPageLock& lock);
    ~CPageAutoLock();
    CPageAutoLock(const CPageAutoLock&) = delete;
    CPageAutoLock& operator=(const CPageAutoLock&) = delete;

private:
    CPageLock& m_lock;
};
