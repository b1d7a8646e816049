// The picture search's worker against its owner: a walk of a large tree
// held inside one accept check while the owner stops it or lets it go. Once
// Stop or the destructor returns, no code of the worker may run any more,
// also when the walk is held up past the wait (run under ThreadSanitizer and
// AddressSanitizer; label threads).

#include "settings/connect/CPictureSearch.h"

#include "platform/testing/TempSandbox.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFolders = 40;
constexpr int kFilesPerFolder = 100; // 4000 files in all
constexpr int kHeldCall = 150;       // the accept check that holds the walk

// The accept check of the walk: counts its calls and holds the one numbered
// kHeldCall until the test lets it go.
struct HeldAccept {
    std::atomic<int> calls{0};
    std::atomic<bool> inside{false};
    std::mutex mutex;
    std::condition_variable signal;
    bool reached = false;
    bool released = false;

    void Reset()
    {
        calls = 0;
        std::lock_guard lock(mutex);
        reached = released = false;
    }
    bool WaitReached()
    {
        std::unique_lock lock(mutex);
        return signal.wait_for(lock, std::chrono::seconds(20), [this] { return reached; });
    }
    void Release()
    {
        std::lock_guard lock(mutex);
        released = true;
        signal.notify_all();
    }
} g_accept;

bool AcceptHeld(const std::u16string&)
{
    g_accept.inside = true;
    if (++g_accept.calls == kHeldCall) {
        std::unique_lock lock(g_accept.mutex);
        g_accept.reached = true;
        g_accept.signal.notify_all();
        g_accept.signal.wait(lock, [] { return g_accept.released; });
    }
    g_accept.inside = false;
    return true;
}

class PictureSearchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_sandbox.Ready());
        for (int d = 0; d < kFolders; ++d) {
            const fs::path folder = fs::path(m_sandbox.Root()) / "Card" / ("d" + std::to_string(d));
            fs::create_directories(folder);
            for (int i = 0; i < kFilesPerFolder; ++i)
                std::ofstream(folder / ("p" + std::to_string(i) + ".png")) << "x";
        }
        g_accept.Reset();
    }

    static std::shared_ptr<CPictureSearch> StartHeld()
    {
        CPictureSearch::Options options;
        options.root = u"\\Card\\";
        options.accept = &AcceptHeld;
        return CPictureSearch::Start(std::move(options));
    }

    hvr::testing::TempSandbox m_sandbox{"hvr-picsearch"};
};

// The owner stops the walk (with a wait it outlasts or not) or lets it go
// while the worker is held in the middle of the tree; the hold ends a while
// later on another thread, as a slow card's read would.
TEST_F(PictureSearchTest, TheOwnerReturnsOnlyOnceTheWorkerHasEndedAndItStopsAtTheHeldEntry)
{
    enum class End { Stop, LetGo };
    struct Case {
        const char* name;
        End end;
        DWORD waitMs;
        int holdMs;
        bool endedInTime;
    } cases[] = {
        {"stopped within its wait", End::Stop, 2000, 200, true},
        {"held past its wait", End::Stop, 50, 400, false},
        {"let go without a stop", End::LetGo, 0, 200, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_accept.Reset();
        std::shared_ptr<CPictureSearch> search = StartHeld();
        ASSERT_TRUE(search);
        ASSERT_TRUE(g_accept.WaitReached());

        std::thread card([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(c.holdMs));
            g_accept.Release();
        });
        const Clock::time_point before = Clock::now();
        if (c.end == End::Stop) {
            EXPECT_EQ(search->Stop(c.waitMs), c.endedInTime);
            EXPECT_TRUE(search->Ended());
        }
        search.reset();
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - before);
        // Nothing of the walk runs once the owner is through: not the held
        // check, not one entry of the thousands after it.
        EXPECT_FALSE(g_accept.inside);
        EXPECT_EQ(g_accept.calls, kHeldCall);
        card.join();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_EQ(g_accept.calls, kHeldCall);
        // Promptly: the hold, and not the rest of the tree, is what it waited for.
        EXPECT_LT(took.count(), c.holdMs + 1500);
    }
}

} // namespace
