#include "platform/Clock.h"

#include <atomic>
#include <chrono>

namespace hvr {
namespace {

std::atomic<bool> g_virtual{false};
std::atomic<DWORD> g_virtualNow{0};

DWORD RealNow()
{
    static const auto start = std::chrono::steady_clock::now();
    const auto elapsed = std::chrono::steady_clock::now() - start;
    return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

} // namespace

DWORD Clock::Now() { return g_virtual.load() ? g_virtualNow.load() : RealNow(); }
bool Clock::IsVirtual() { return g_virtual.load(); }

void Clock::UseVirtual(DWORD start)
{
    g_virtualNow.store(start);
    g_virtual.store(true);
}

void Clock::UseReal() { g_virtual.store(false); }

void Clock::AdvanceVirtual(DWORD milliseconds) { g_virtualNow.fetch_add(milliseconds); }

} // namespace hvr

DWORD GetTickCount() { return hvr::Clock::Now(); }
