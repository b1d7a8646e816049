/*
 * Keeps the (callback, page) pairs of one service and calls them for each report. A delivery works
 * on a snapshot of the pairs and brackets each call with BeginCall and EndCall, which note the
 * page and thread in m_running. Unregister erases the pair and then waits on that list, so a page
 * can be torn down once it returns. One mutex guards both lists and is free while a callback runs.
 */
#include "services/core/SvcChannel.h"

#include "platform/Debug.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace hvr {

SvcChannel::SvcChannel(std::u16string_view service) : m_service(service) {}

HRESULT SvcChannel::Register(SvcCallBackFun callback, void* page)
{
    if (!callback) {
        NKDbgPrintfW(u"%s: RegisterCallBack without a callback refused\n", m_service.c_str());
        return E_POINTER;
    }
    std::lock_guard lock(m_mutex);
    auto it = Find(callback, page);
    if (it != m_registrations.end())
        ++it->count;
    else
        m_registrations.push_back({callback, page, 1});
    return S_OK;
}

HRESULT SvcChannel::Unregister(SvcCallBackFun callback, void* page)
{
    // A unique_lock, because the wait below has to release the mutex; otherwise EndCall could
    // never remove the entry being waited for.
    std::unique_lock lock(m_mutex);
    auto it = Find(callback, page);
    if (it == m_registrations.end()) {
        NKDbgPrintfW(u"%s: UnRegisterCallBack of a callback that is not registered\n", m_service.c_str());
        return E_INVALIDARG;
    }
    // Only the last of several matching registrations goes on to erase the pair and wait; the
    // earlier ones leave it active.
    if (--it->count > 0)
        return S_OK;
    m_registrations.erase(it);
    // The pair is already gone, so BeginCall admits no new call for it. The wait goes by page
    // alone and thus also covers calls running through another callback of the same page.
    m_callEnded.wait(lock, [&] { return !RunningElsewhere(page); });
    return S_OK;
}

void SvcChannel::Deliver(UINT message, WPARAM code, const SvcData& data)
{
    if (!data.IsBlock()) {
        DeliverRaw(message, code, data.GetValue());
        return;
    }
    const std::vector<BYTE>& bytes = data.Bytes();
    ForEachTarget([&](const Registration& target) {
        // A fresh allocation per callback, sized exactly and freed as soon as
        // the callback returns, so that a page that keeps the pointer or reads
        // past the block is caught.
        auto copy = std::make_unique<BYTE[]>(bytes.size());
        if (!bytes.empty())
            std::memcpy(copy.get(), bytes.data(), bytes.size());
        // Done on the copy and after the memcpy, since the pointer fields must refer to this
        // allocation, whose address differs per callback.
        data.FixPointers(copy.get());
        target.callback(message, code, reinterpret_cast<LPARAM>(copy.get()), target.page);
    });
}

void SvcChannel::DeliverRaw(UINT message, WPARAM wParam, LPARAM lParam)
{
    ForEachTarget([&](const Registration& target) { target.callback(message, wParam, lParam, target.page); });
}

template <class Call>
void SvcChannel::ForEachTarget(Call call)
{
    // A copy lets callbacks register and unregister without disturbing the loop. A pair added
    // during the delivery does not get this report.
    std::vector<Registration> targets;
    {
        std::lock_guard lock(m_mutex);
        targets = m_registrations;
    }
    for (const Registration& target : targets) {
        if (!BeginCall(target))
            continue;
        call(target);
        EndCall(target.page);
    }
}

bool SvcChannel::BeginCall(const Registration& target)
{
    // Looking up the pair and marking it as running share one lock. Unregister therefore either
    // erases first, and the call is skipped, or finds the entry and waits for it.
    std::lock_guard lock(m_mutex);
    if (Find(target.callback, target.page) == m_registrations.end())
        return false; // unregistered since the delivery started
    m_running.push_back({target.page, std::this_thread::get_id()});
    return true;
}

void SvcChannel::EndCall(void* page)
{
    {
        std::lock_guard lock(m_mutex);
        const std::thread::id self = std::this_thread::get_id();
        // Removes a single entry: a callback that triggers another report to its own page on the
        // same thread has two, and the outer call must stay marked.
        auto it = std::find_if(m_running.begin(), m_running.end(),
                               [&](const Running& r) { return r.page == page && r.thread == self; });
        if (it != m_running.end())
            m_running.erase(it);
    }
    // Wakes all waiters, since several Unregister calls may be waiting for different pages and
    // each has to test its own condition.
    m_callEnded.notify_all();
}

bool SvcChannel::RunningElsewhere(void* page) const
{
    const std::thread::id self = std::this_thread::get_id();
    return std::any_of(m_running.begin(), m_running.end(),
                       [&](const Running& r) { return r.page == page && r.thread != self; });
}

size_t SvcChannel::RegistrationCount() const
{
    std::lock_guard lock(m_mutex);
    return m_registrations.size();
}

std::vector<SvcChannel::Registration>::iterator SvcChannel::Find(SvcCallBackFun callback, void* page)
{
    return std::find_if(m_registrations.begin(), m_registrations.end(),
                        [&](const Registration& r) { return r.callback == callback && r.page == page; });
}

} // namespace hvr
