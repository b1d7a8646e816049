#include "platform/Clock.h"

#include "platform/Debug.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <vector>

namespace hvr {
namespace {

std::atomic<bool> g_virtual{false};
std::atomic<ULONGLONG> g_virtualNow{0};

ULONGLONG RealNow()
{
    static const auto start = std::chrono::steady_clock::now();
    const auto elapsed = std::chrono::steady_clock::now() - start;
    return static_cast<ULONGLONG>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

struct Client {
    ClockClient* client;
    int rank;
};

struct Clients {
    std::mutex mutex;
    std::vector<Client> list; // by rank
};

Clients& TheClients()
{
    static Clients* clients = new Clients; // lives until exit; timer threads may still ask
    return *clients;
}

std::vector<ClockClient*> CopyClients()
{
    std::vector<ClockClient*> copy;
    Clients& c = TheClients();
    std::lock_guard lock(c.mutex);
    for (const Client& entry : c.list)
        copy.push_back(entry.client);
    return copy;
}

void TellClientsClockChanged()
{
    for (ClockClient* client : CopyClients())
        client->ClockChanged();
}

// The next tick to stop at on the way to `target`: the earliest due time of
// any client after now, never beyond the target.
ULONGLONG NextStop(const std::vector<ClockClient*>& clients, ULONGLONG now, ULONGLONG target)
{
    ULONGLONG stop = target;
    for (ClockClient* client : clients) {
        ULONGLONG due = 0;
        if (client->NextDueAfter(now, due))
            stop = std::min(stop, due);
    }
    return stop;
}

void RunDueAt(const std::vector<ClockClient*>& clients)
{
    for (ClockClient* client : clients)
        client->RunDue();
    for (ClockClient* client : clients)
        client->ClockChanged();
}

} // namespace

DWORD Clock::Now() { return static_cast<DWORD>(Now64()); }
ULONGLONG Clock::Now64() { return g_virtual.load() ? g_virtualNow.load() : RealNow(); }
bool Clock::IsVirtual() { return g_virtual.load(); }

void Clock::UseVirtual(DWORD start)
{
    g_virtualNow.store(start);
    g_virtual.store(true);
    TellClientsClockChanged();
}

void Clock::UseReal()
{
    g_virtual.store(false);
    TellClientsClockChanged();
}

void Clock::AdvanceVirtual(DWORD milliseconds)
{
    g_virtualNow.fetch_add(milliseconds);
    TellClientsClockChanged();
}

void Clock::Advance(DWORD milliseconds)
{
    if (!IsVirtual()) {
        OutputDebugStringW(u"Clock::Advance: the real clock cannot be advanced\n");
        return;
    }
    // What is due already runs first; then each stop runs what falls due by
    // it. Stops only move forwards, so the walk ends even when something due
    // cannot be fired from this thread.
    ULONGLONG now = g_virtualNow.load();
    const ULONGLONG target = now + milliseconds;
    RunDueAt(CopyClients());
    while (now < target) {
        const std::vector<ClockClient*> clients = CopyClients();
        now = NextStop(clients, now, target);
        g_virtualNow.store(now);
        RunDueAt(clients);
    }
}

void Clock::AddClient(ClockClient* client, int rank)
{
    if (!client)
        return;
    Clients& c = TheClients();
    std::lock_guard lock(c.mutex);
    if (std::any_of(c.list.begin(), c.list.end(), [client](const Client& e) { return e.client == client; }))
        return;
    auto at = std::find_if(c.list.begin(), c.list.end(), [rank](const Client& e) { return e.rank > rank; });
    c.list.insert(at, Client{client, rank});
}

} // namespace hvr

DWORD GetTickCount() { return hvr::Clock::Now(); }
