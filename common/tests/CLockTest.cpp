#include "common/CAutoLock.h"
#include "common/CLock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

TEST(CLock, ReentersOnTheOwningThreadAndReturnsOne)
{
    CLock lock;
    EXPECT_EQ(lock.Lock(), 1);
    EXPECT_EQ(lock.Enter(), 1);
    {
        CAutoLock guard(&lock);
        EXPECT_EQ(lock.Lock(), 1);
        EXPECT_EQ(lock.Unlock(), 1);
    }
    EXPECT_EQ(lock.Unlock(), 1);
    EXPECT_EQ(lock.Unlock(), 1);
}

// While one thread holds the lock (entered twice), another cannot enter until
// every entry has been left; the guard releases on scope exit.
TEST(CLock, ExcludesASecondThreadUntilFullyReleased)
{
    CLock lock;
    std::atomic<bool> entered{false};
    std::atomic<int> shared{0};

    lock.Lock();
    lock.Enter();
    std::thread other([&] {
        CAutoLock guard(&lock);
        entered = true;
        shared += 1;
    });

    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(entered.load());
    lock.Unlock();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(entered.load()) << "one entry is still held";
    shared = 10;
    lock.Unlock();
    other.join();
    EXPECT_TRUE(entered.load());
    EXPECT_EQ(shared.load(), 11);

    // The guard left the lock: this thread can take it again at once.
    std::thread again([&] { CAutoLock guard(&lock); });
    again.join();
}

TEST(CAutoLock, NullLockIsIgnored)
{
    CAutoLock guard(nullptr);
    SUCCEED();
}

} // namespace
