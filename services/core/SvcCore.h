#pragma once
// The scripting core of the stand-in device services: one state per process,
// shared by every service library and by the tests (it lives in its own
// shared library). Per service (SvcServiceTable) it keeps
//
// - the call log: every operation that a page calls, as text such as
//   "CommSvc.QueryInfo(243)", in calling order;
// - scripted answers per request code: at once (inside the query call, on the
//   caller's thread) or queued (delivered later on the window thread, see
//   below), each with the service's message unless the script names another;
// - data blocks per code for the reads that fill a caller's buffer at once
//   (GetSettingData, GetFactoryData);
// - the callback registrations (SvcChannel), shared by every instance of the
//   service, and events raised on demand through them, on the calling thread
//   or on a second thread;
// - the live instances and their references, which every page must bring
//   back to zero.
//
// Queued answers: the host opens the delivery window on its window thread
// (OpenDeliveryWindow); each queued answer then makes the core post itself a
// message there, and the window procedure delivers what is queued. Without a
// delivery window, queued answers wait for DeliverQueued(), which tests call.
//
// Thread-safe; no callback ever runs while the core's lock is held.

#include "host/ISvcEvents.h"
#include "platform/Types.h"
#include "services/core/SvcChannel.h"
#include "services/core/SvcData.h"
#include "services/core/SvcScript.h"

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace hvr {

enum class SvcWhen { AtOnce, Queued };
enum class SvcThread { Caller, Other };

class SvcCore {
public:
    static SvcCore& Instance();

    SvcCore(const SvcCore&) = delete;
    SvcCore& operator=(const SvcCore&) = delete;

    // --- Called by the service libraries ---------------------------------

    // Appends "<service>.<call>", e.g. LogCall(u"CommSvc", "QueryInfo(243)").
    void LogCall(std::u16string_view service, std::string_view call);
    HRESULT RegisterCallBack(std::u16string_view service, SvcCallBackFun callback, void* page);
    HRESULT UnRegisterCallBack(std::u16string_view service, SvcCallBackFun callback, void* page);
    // Answers the code as scripted (nothing when no answer is scripted).
    void Query(std::u16string_view service, DWORD code);
    // Hands (message, wParam, lParam) back through every registration at once.
    void SendBack(std::u16string_view service, UINT message, WPARAM wParam, LPARAM lParam);
    // Copies the code's data block into buffer, at most size bytes; false
    // (buffer untouched) when no block is scripted or buffer is null.
    bool ReadData(std::u16string_view service, DWORD code, void* buffer, size_t size);
    // The scripted answer of a code, and the data block of a code, for the
    // services that answer by return value rather than by callback
    // (PathStoreSvc, VersionSvc, LogoStoreSvc).
    std::optional<SvcData> FindAnswer(std::u16string_view service, DWORD code) const;
    std::optional<std::vector<BYTE>> FindData(std::u16string_view service, DWORD code) const;

    void ObjectCreated(std::u16string_view service);
    void ObjectDestroyed(std::u16string_view service);
    void ReferenceAdded(std::u16string_view service);
    void ReferenceReleased(std::u16string_view service);

    // --- Scripting, for tests and the host program -----------------------

    // False (with a debug line) for an unknown service, and for a block
    // shorter than the contract of the report it goes out as (see
    // SvcBlockContract; nothing is set or raised then).
    // The answer to a request of `code` reports with replyCode when one is
    // given (a request answered by a report of another code), else with code.
    bool SetAnswer(std::u16string_view service, DWORD code, SvcData data, SvcWhen when = SvcWhen::AtOnce,
                   std::optional<UINT> message = std::nullopt, std::optional<DWORD> replyCode = std::nullopt);
    bool SetData(std::u16string_view service, DWORD code, std::vector<BYTE> block);
    // Raises an event through every registration of the service, on this
    // thread (returns when every callback has returned) or on a second thread
    // (returns at once; JoinEventThreads waits for it).
    bool Raise(std::u16string_view service, DWORD code, SvcData data, SvcThread thread = SvcThread::Caller,
               std::optional<UINT> message = std::nullopt);
    void JoinEventThreads();

    // Applies one parsed line: answer, queue, data or event.
    bool Apply(const SvcScriptLine& line);
    // Parses the whole script first; applies nothing when a line is malformed.
    bool RunScript(std::string_view script, SvcScriptError& error);

    // --- Queued answers ---------------------------------------------------

    // Creates the core's delivery window on the calling thread, which must be
    // the window thread that pumps messages; false when one is open already
    // or the window cannot be made.
    bool OpenDeliveryWindow();
    // On the same thread: destroys it; queued answers then wait again.
    void CloseDeliveryWindow();
    // Delivers every answer queued so far, in order; returns how many.
    size_t DeliverQueued();
    size_t QueuedCount() const;

    // --- Read-outs ----------------------------------------------------------

    std::vector<std::string> Calls() const;
    std::vector<std::string> Calls(std::u16string_view service) const;
    // The last call, or "" when none.
    std::string LastCall() const;
    void ClearCalls();

    size_t RegistrationCount(std::u16string_view service) const;
    long LiveObjects(std::u16string_view service) const;
    long References(std::u16string_view service) const;
    // "" when no service has a live instance, a reference or a registration;
    // else one "<service>: <n> live, <n> references, <n> registrations" per
    // such service, joined by "; ".
    std::string Leftovers() const;

    // Forgets the script (answers, data, queued answers) and the call log,
    // after joining the event threads. Registrations and counts stay: they
    // belong to the pages.
    void Reset();

private:
    struct Answer {
        SvcData data;
        SvcWhen when;
        std::optional<UINT> message;
        std::optional<DWORD> replyCode;
    };
    struct Queued {
        size_t service;
        UINT message;
        DWORD code;
        SvcData data;
    };
    struct ServiceState {
        ServiceState(std::u16string_view name, std::string prefix) : channel(name), callPrefix(std::move(prefix)) {}
        SvcChannel channel;
        std::string callPrefix; // "Name.", put before each logged call when the log is read
        std::map<DWORD, Answer> answers;
        std::map<DWORD, std::vector<BYTE>> data;
        long live = 0;
        long references = 0;
    };

    SvcCore();

    std::optional<size_t> Lookup(std::u16string_view service, const char* operation) const;
    // False (with a debug line) for a block shorter than its report's
    // contract (SvcBlockContract).
    static bool KeepsContract(std::u16string_view service, DWORD code, const SvcData& data,
                              const std::optional<UINT>& message);
    UINT MessageOf(size_t service, const std::optional<UINT>& message) const;
    void Enqueue(Queued entry);
    void AdjustCount(std::u16string_view service, long ServiceState::*counter, long delta, const char* operation);
    static LRESULT CALLBACK DeliveryWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    mutable std::mutex m_mutex;
    std::vector<std::unique_ptr<ServiceState>> m_services;
    // Each call with its service's index, without the service's prefix.
    std::vector<std::pair<size_t, std::string>> m_calls;
    std::vector<Queued> m_queue;
    HWND m_deliveryWindow = nullptr;

    std::mutex m_threadsMutex;
    std::vector<std::thread> m_eventThreads;
};

} // namespace hvr
