#pragma once
// Waiting in the services' tests for another thread to reach a point.

#include <atomic>
#include <chrono>
#include <thread>

namespace hvr::testing {

inline constexpr auto kWaitPatience = std::chrono::seconds(10);

// Spins until the flag is set or the patience runs out; false on time-out.
inline bool WaitFor(const std::atomic<bool>& flag)
{
    const auto deadline = std::chrono::steady_clock::now() + kWaitPatience;
    while (!flag.load()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace hvr::testing
