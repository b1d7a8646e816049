/*
 * Holds the scripted behaviour of all services in one process-wide object and routes their reports
 * to the pages. Script lines or direct calls store answers and data blocks per service and code;
 * Query then delivers a stored answer at once or queues it for the delivery window, while Raise
 * sends an event without a query. Reports leave through the service's SvcChannel, with m_mutex
 * released so that callbacks may call back into the core. The same object logs calls and counts
 * objects and references, which Leftovers sums up. Event threads have a list and mutex of their
 * own.
 */
#include "services/core/SvcCore.h"

#include "platform/Debug.h"
#include "platform/Unicode.h"
#include "platform/Window.h"
#include "services/core/SvcBlockContract.h"
#include "services/core/SvcServiceTable.h"

#include <algorithm>
#include <cstring>

namespace hvr {

namespace {

constexpr LPCWSTR kDeliveryClassName = u"HvrSvcDelivery";
// The core's own message on its own window: deliver what is queued.
constexpr UINT kDeliverQueuedMessage = WM_APP + 1;

} // namespace

SvcCore& SvcCore::Instance()
{
    // Never destroyed: event threads and late releases may still reach it
    // while the process ends.
    static SvcCore* core = new SvcCore;
    return *core;
}

SvcCore::SvcCore()
{
    // The order follows SvcServiceTable::All(), so an index from Lookup fits both lists. Each
    // state is allocated separately and keeps its address, which the event threads started by
    // Raise rely on. The vector is not changed after this, so it is indexed without m_mutex.
    for (const SvcServiceInfo& info : SvcServiceTable::All())
        m_services.push_back(std::make_unique<ServiceState>(info.name, ToUtf8Lossy(info.name) + "."));
}

std::optional<size_t> SvcCore::Lookup(std::u16string_view service, const char* operation) const
{
    // The name is resolved here for the public calls, and an unknown one is logged and gives no
    // index, on which the callers return without effect.
    std::optional<size_t> index = SvcServiceTable::IndexOf(service);
    if (!index) {
        // A string_view need not end in a zero, which %s requires, hence the copy.
        const std::u16string name(service);
        const std::u16string op = FromUtf8Lossy(operation);
        NKDbgPrintfW(u"SvcCore: %s for unknown service \"%s\" ignored\n", op.c_str(), name.c_str());
    }
    return index;
}

bool SvcCore::KeepsContract(std::u16string_view service, DWORD code, const SvcData& data,
                            const std::optional<UINT>& message)
{
    // Shared by SetAnswer and Raise, so a block that is too short is turned away before it is
    // stored or sent, with the reason in the debug output.
    const std::optional<std::string> refusal = SvcBlockContract::Refusal(service, code, data, message);
    if (!refusal)
        return true;
    const std::u16string reason = FromUtf8Lossy(*refusal);
    NKDbgPrintfW(u"SvcCore: refused: %s\n", reason.c_str());
    return false;
}

UINT SvcCore::MessageOf(size_t service, const std::optional<UINT>& message) const
{
    // A message given with the answer or event takes precedence over the service's own one from
    // the table.
    return message ? *message : SvcServiceTable::All()[service].message;
}

void SvcCore::LogCall(std::u16string_view service, std::string_view call)
{
    std::optional<size_t> index = Lookup(service, "LogCall");
    if (!index)
        return;
    // The service's name is put before the call when the log is read.
    std::lock_guard lock(m_mutex);
    // The index is stored instead of the name; it also lets Calls(service) filter by comparing
    // numbers.
    m_calls.emplace_back(*index, std::string(call));
}

HRESULT SvcCore::RegisterCallBack(std::u16string_view service, SvcCallBackFun callback, void* page)
{
    std::optional<size_t> index = Lookup(service, "RegisterCallBack");
    if (!index)
        return E_INVALIDARG;
    return m_services[*index]->channel.Register(callback, page);
}

HRESULT SvcCore::UnRegisterCallBack(std::u16string_view service, SvcCallBackFun callback, void* page)
{
    std::optional<size_t> index = Lookup(service, "UnRegisterCallBack");
    if (!index)
        return E_INVALIDARG;
    // Runs without m_mutex because Unregister may wait for a running callback, and that callback
    // may itself need the core's lock to finish.
    return m_services[*index]->channel.Unregister(callback, page);
}

void SvcCore::Query(std::u16string_view service, DWORD code)
{
    std::optional<size_t> index = Lookup(service, "Query");
    if (!index)
        return;
    // The answer is copied out under the lock and used after it. Delivering with m_mutex held
    // would block a callback that queries or logs in turn.
    std::optional<Answer> answer;
    {
        std::lock_guard lock(m_mutex);
        const auto& answers = m_services[*index]->answers;
        auto it = answers.find(code);
        if (it != answers.end())
            answer = it->second;
    }
    // A code without an answer stays silent: no report goes out and nothing is logged.
    if (!answer)
        return;
    const UINT message = MessageOf(*index, answer->message);
    // The report may carry another code than the query: with a replyCode of 6, Query(5) is
    // answered as code 6. Without one the query's code is used.
    const DWORD reported = answer->replyCode.value_or(code);
    if (answer->when == SvcWhen::Queued) {
        // Moves from the local copy only; the stored answer stays in place and serves the next
        // query of this code too.
        Enqueue({*index, message, reported, std::move(answer->data)});
        return;
    }
    m_services[*index]->channel.Deliver(message, reported, answer->data);
}

void SvcCore::SendBack(std::u16string_view service, UINT message, WPARAM wParam, LPARAM lParam)
{
    std::optional<size_t> index = Lookup(service, "SendBack");
    if (!index)
        return;
    // The parameters pass through unchecked and uncopied, so whatever lParam points to must stay
    // valid until this call returns.
    m_services[*index]->channel.DeliverRaw(message, wParam, lParam);
}

bool SvcCore::ReadData(std::u16string_view service, DWORD code, void* buffer, size_t size)
{
    std::optional<size_t> index = Lookup(service, "ReadData");
    if (!index)
        return false;
    if (!buffer) {
        const std::u16string name(service);
        NKDbgPrintfW(u"%s: data read of code %u into a null buffer refused\n", name.c_str(), code);
        return false;
    }
    std::lock_guard lock(m_mutex);
    const auto& data = m_services[*index]->data;
    auto it = data.find(code);
    if (it == data.end())
        return false;
    // The shorter length decides: a 10-byte block read into 16 bytes fills the first 10 and leaves
    // the other 6 untouched, while a longer block is cut off. The result is true in both cases, so
    // the caller does not learn the length copied.
    std::memcpy(buffer, it->second.data(), std::min(size, it->second.size()));
    return true;
}

std::optional<SvcData> SvcCore::FindAnswer(std::u16string_view service, DWORD code) const
{
    std::optional<size_t> index = Lookup(service, "FindAnswer");
    if (!index)
        return std::nullopt;
    std::lock_guard lock(m_mutex);
    const auto& answers = m_services[*index]->answers;
    auto it = answers.find(code);
    if (it == answers.end())
        return std::nullopt;
    // Returns a copy of the data alone, without the answer's message, reply code or timing, and
    // reports nothing to the pages.
    return it->second.data;
}

std::optional<std::vector<BYTE>> SvcCore::FindData(std::u16string_view service, DWORD code) const
{
    std::optional<size_t> index = Lookup(service, "FindData");
    if (!index)
        return std::nullopt;
    std::lock_guard lock(m_mutex);
    const auto& data = m_services[*index]->data;
    auto it = data.find(code);
    if (it == data.end())
        return std::nullopt;
    return it->second;
}

void SvcCore::AdjustCount(std::u16string_view service, long ServiceState::*counter, long delta,
                          const char* operation)
{
    std::optional<size_t> index = Lookup(service, operation);
    if (!index)
        return;
    std::lock_guard lock(m_mutex);
    // The member pointer selects the live or the references counter, so both share the lock and
    // the check below.
    long& value = (*m_services[*index]).*counter;
    // A release without a matching add is logged and dropped; the counter stays at 0 instead of
    // going negative and hiding a later leak.
    if (value + delta < 0) {
        const std::u16string name(service);
        const std::u16string op = FromUtf8Lossy(operation);
        NKDbgPrintfW(u"SvcCore: %s of %s below zero ignored\n", op.c_str(), name.c_str());
        return;
    }
    value += delta;
}

void SvcCore::ObjectCreated(std::u16string_view service)
{
    AdjustCount(service, &ServiceState::live, 1, "ObjectCreated");
}

void SvcCore::ObjectDestroyed(std::u16string_view service)
{
    AdjustCount(service, &ServiceState::live, -1, "ObjectDestroyed");
}

void SvcCore::ReferenceAdded(std::u16string_view service)
{
    AdjustCount(service, &ServiceState::references, 1, "ReferenceAdded");
}

void SvcCore::ReferenceReleased(std::u16string_view service)
{
    AdjustCount(service, &ServiceState::references, -1, "ReferenceReleased");
}

bool SvcCore::SetAnswer(std::u16string_view service, DWORD code, SvcData data, SvcWhen when,
                        std::optional<UINT> message, std::optional<DWORD> replyCode)
{
    std::optional<size_t> index = Lookup(service, "SetAnswer");
    // The contract is checked for the code that the page will see, so the reply code counts when
    // there is one. A refused answer leaves an earlier one for this code in place.
    if (!index || !KeepsContract(service, replyCode.value_or(code), data, message))
        return false;
    std::lock_guard lock(m_mutex);
    // Stored under the queried code, as Query looks it up by that; a second answer for the same
    // code replaces the first.
    m_services[*index]->answers[code] = Answer{std::move(data), when, message, replyCode};
    return true;
}

bool SvcCore::SetData(std::u16string_view service, DWORD code, std::vector<BYTE> block)
{
    std::optional<size_t> index = Lookup(service, "SetData");
    if (!index)
        return false;
    std::lock_guard lock(m_mutex);
    // No contract check applies here: the block is not sent as a report, and ReadData limits the
    // copy to the reader's buffer.
    m_services[*index]->data[code] = std::move(block);
    return true;
}

bool SvcCore::Raise(std::u16string_view service, DWORD code, SvcData data, SvcThread thread,
                    std::optional<UINT> message)
{
    std::optional<size_t> index = Lookup(service, "Raise");
    if (!index || !KeepsContract(service, code, data, message))
        return false;
    SvcChannel& channel = m_services[*index]->channel;
    const UINT reportMessage = MessageOf(*index, message);
    // On the caller's thread the callbacks have finished when Raise returns; with another thread
    // they may still be running, and JoinEventThreads is the way to wait for them.
    if (thread == SvcThread::Caller) {
        channel.Deliver(reportMessage, code, data);
        return true;
    }
    std::lock_guard lock(m_threadsMutex);
    // The thread owns its data by move, since the argument is gone once Raise returns. The channel
    // is held by reference and outlives the thread because the core is never destroyed.
    m_eventThreads.emplace_back(
        [&channel, reportMessage, code, data = std::move(data)] { channel.Deliver(reportMessage, code, data); });
    return true;
}

void SvcCore::JoinEventThreads()
{
    // Events may raise further events on threads of their own: join until
    // none is left.
    for (;;) {
        // The list is swapped out so that the joins run without m_threadsMutex; a callback that
        // raises another threaded event needs that mutex, and the join would otherwise wait for it
        // forever.
        std::vector<std::thread> threads;
        {
            std::lock_guard lock(m_threadsMutex);
            threads.swap(m_eventThreads);
        }
        if (threads.empty())
            return;
        for (std::thread& t : threads) {
            if (t.get_id() == std::this_thread::get_id())
                t.detach(); // called from inside that event: the thread ends on its own
            else
                t.join();
        }
    }
}

bool SvcCore::Apply(const SvcScriptLine& line)
{
    // Answer and Queue lines differ only in when the report goes out. The result is that of the
    // call made, so a line with an unknown service gives false.
    switch (line.kind) {
    case SvcScriptKind::Answer:
        return SetAnswer(line.service, line.code, line.data, SvcWhen::AtOnce, line.message, line.replyCode);
    case SvcScriptKind::Queue:
        return SetAnswer(line.service, line.code, line.data, SvcWhen::Queued, line.message, line.replyCode);
    case SvcScriptKind::Data:
        return SetData(line.service, line.code, line.data.Bytes());
    case SvcScriptKind::Event:
        return Raise(line.service, line.code, line.data, line.otherThread ? SvcThread::Other : SvcThread::Caller,
                     line.message);
    }
    return false;
}

bool SvcCore::RunScript(std::string_view script, SvcScriptError& error)
{
    std::vector<SvcScriptLine> lines;
    // The whole script is parsed before any line is applied, so a syntax error leaves the core as
    // it was.
    if (!SvcScript::Parse(script, lines, error))
        return false;
    // Lines take effect in script order, so an event sees the answers set above it. Results of
    // single lines are not passed on: true means that the script parsed.
    for (const SvcScriptLine& line : lines)
        Apply(line);
    return true;
}

void SvcCore::Enqueue(Queued entry)
{
    HWND window = nullptr;
    {
        // Adding the entry and reading the window share one lock, as do storing the window and
        // testing the queue in OpenDeliveryWindow. Whichever comes second sees the other's change,
        // so no entry is left without a message.
        std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(entry));
        window = m_deliveryWindow;
    }
    // Without a window the entry just waits for one to open or for a direct DeliverQueued. With
    // one, each entry posts its own message; the first to arrive may deliver several entries, and
    // the rest then find the queue empty.
    if (window)
        PostMessageW(window, kDeliverQueuedMessage, 0, 0);
}

LRESULT CALLBACK SvcCore::DeliveryWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != kDeliverQueuedMessage)
        return DefWindowProcW(window, message, wParam, lParam);
    Instance().DeliverQueued();
    return 0;
}

bool SvcCore::OpenDeliveryWindow()
{
    {
        std::lock_guard lock(m_mutex);
        if (m_deliveryWindow) {
            NKDbgPrintfW(u"SvcCore: the delivery window is open already\n");
            return false;
        }
    }
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = &SvcCore::DeliveryWindowProc;
    windowClass.lpszClassName = kDeliveryClassName;
    // CloseDeliveryWindow leaves the class registered, so on a second opening the call fails with
    // ERROR_CLASS_ALREADY_EXISTS, which is as good as success.
    if (!RegisterClassW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        NKDbgPrintfW(u"SvcCore: delivery window class not registered (%u)\n", GetLastError());
        return false;
    }
    // The window belongs to the calling thread. That thread has to pump messages, and queued
    // reports run their callbacks on it.
    HWND window = CreateWindowW(kDeliveryClassName, u"", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    if (!window) {
        NKDbgPrintfW(u"SvcCore: delivery window not created (%u)\n", GetLastError());
        return false;
    }
    bool pending = false;
    {
        std::lock_guard lock(m_mutex);
        m_deliveryWindow = window;
        // Entries queued before the window existed posted no message, so one is posted for them
        // below.
        pending = !m_queue.empty();
    }
    if (pending)
        PostMessageW(window, kDeliverQueuedMessage, 0, 0);
    return true;
}

void SvcCore::CloseDeliveryWindow()
{
    HWND window = nullptr;
    {
        std::lock_guard lock(m_mutex);
        // Cleared under the lock before the window is destroyed, so that a later Enqueue does not
        // pick up the dying handle. Entries still queued are kept for the next window.
        window = m_deliveryWindow;
        m_deliveryWindow = nullptr;
    }
    // Windows lets only the thread that created a window destroy it, so this must run on the
    // thread that called OpenDeliveryWindow.
    if (window)
        DestroyWindow(window);
}

size_t SvcCore::DeliverQueued()
{
    std::vector<Queued> due;
    {
        std::lock_guard lock(m_mutex);
        // Taking the whole queue frees the lock for the callbacks. An answer that they queue
        // meanwhile lands in the emptied queue and waits for the next round, so a page that
        // queries again from its callback cannot keep this loop going.
        due.swap(m_queue);
    }
    for (const Queued& entry : due)
        m_services[entry.service]->channel.Deliver(entry.message, entry.code, entry.data);
    // Counts the entries taken, even those whose service has no registered callback.
    return due.size();
}

size_t SvcCore::QueuedCount() const
{
    std::lock_guard lock(m_mutex);
    return m_queue.size();
}

std::vector<std::string> SvcCore::Calls() const
{
    std::lock_guard lock(m_mutex);
    std::vector<std::string> calls;
    calls.reserve(m_calls.size());
    // Prefix and text are joined only now, in the order logged: "CommSvc." and a call "Open()"
    // give "CommSvc.Open()".
    for (const auto& call : m_calls)
        calls.push_back(m_services[call.first]->callPrefix + call.second);
    return calls;
}

std::vector<std::string> SvcCore::Calls(std::u16string_view service) const
{
    std::optional<size_t> index = Lookup(service, "Calls");
    if (!index)
        return {};
    std::lock_guard lock(m_mutex);
    std::vector<std::string> calls;
    for (const auto& call : m_calls) {
        if (call.first == *index)
            calls.push_back(m_services[call.first]->callPrefix + call.second);
    }
    return calls;
}

std::string SvcCore::LastCall() const
{
    std::lock_guard lock(m_mutex);
    // An empty string stands for an empty log, which also keeps back() from being used on an empty
    // list.
    return m_calls.empty() ? std::string() : m_services[m_calls.back().first]->callPrefix + m_calls.back().second;
}

void SvcCore::ClearCalls()
{
    std::lock_guard lock(m_mutex);
    m_calls.clear();
}

size_t SvcCore::RegistrationCount(std::u16string_view service) const
{
    std::optional<size_t> index = Lookup(service, "RegistrationCount");
    return index ? m_services[*index]->channel.RegistrationCount() : 0;
}

long SvcCore::LiveObjects(std::u16string_view service) const
{
    std::optional<size_t> index = Lookup(service, "LiveObjects");
    if (!index)
        return 0;
    std::lock_guard lock(m_mutex);
    return m_services[*index]->live;
}

long SvcCore::References(std::u16string_view service) const
{
    std::optional<size_t> index = Lookup(service, "References");
    if (!index)
        return 0;
    std::lock_guard lock(m_mutex);
    return m_services[*index]->references;
}

std::string SvcCore::Leftovers() const
{
    std::string text;
    const auto services = SvcServiceTable::All();
    for (size_t i = 0; i < services.size(); ++i) {
        // Read before m_mutex is taken, since the channel has its own lock and the two are thus
        // not nested.
        const size_t registrations = m_services[i]->channel.RegistrationCount();
        long live = 0;
        long references = 0;
        {
            std::lock_guard lock(m_mutex);
            live = m_services[i]->live;
            references = m_services[i]->references;
        }
        // Services with nothing left are skipped, so an empty result means that all is released.
        // One with a single leaked object reads "CommSvc: 1 live, 0 references, 0 registrations".
        if (live == 0 && references == 0 && registrations == 0)
            continue;
        if (!text.empty())
            text += "; ";
        text += ToUtf8Lossy(services[i].name) + ": " + std::to_string(live) + " live, " +
                std::to_string(references) + " references, " + std::to_string(registrations) + " registrations";
    }
    return text;
}

void SvcCore::Reset()
{
    // Joined before the lock is taken: a callback on an event thread may need m_mutex, and joining
    // while holding it would deadlock. It also keeps those events from logging calls or queuing
    // answers after the clearing.
    JoinEventThreads();
    std::lock_guard lock(m_mutex);
    // Only scripted content, queue and log are cleared. Registrations, object and reference counts
    // and the delivery window belong to pages that may still be alive, so they stay.
    for (auto& service : m_services) {
        service->answers.clear();
        service->data.clear();
    }
    m_queue.clear();
    m_calls.clear();
}

} // namespace hvr
