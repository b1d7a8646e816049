#pragma once
// The callback registrations of one service, shared by every instance of it,
// and the delivery of reports through them. A callback is never invoked while
// the channel's lock is held; UnRegisterCallBack returns only when no callback
// into that page is running, except one running on the calling thread itself
// (a page that unregisters from inside its own callback does not deadlock).

#include "host/ISvcEvents.h"
#include "services/core/SvcData.h"

#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace hvr {

class SvcChannel {
public:
    explicit SvcChannel(std::u16string_view service);
    SvcChannel(const SvcChannel&) = delete;
    SvcChannel& operator=(const SvcChannel&) = delete;

    // A pair registered twice must be unregistered twice; it is called once
    // per report all the same.
    HRESULT Register(SvcCallBackFun callback, void* page);
    HRESULT Unregister(SvcCallBackFun callback, void* page);

    // Calls every registered callback with (message, code, lParam, page). A
    // value goes as it is; a block is copied into a fresh allocation for each
    // callback and freed as soon as that callback returns.
    void Deliver(UINT message, WPARAM code, const SvcData& data);
    // The same with wParam and lParam handed through unchanged.
    void DeliverRaw(UINT message, WPARAM wParam, LPARAM lParam);

    // Registered pairs (each counted once).
    size_t RegistrationCount() const;

private:
    struct Registration {
        SvcCallBackFun callback;
        void* page;
        int count;
    };
    struct Running {
        void* page;
        std::thread::id thread;
    };

    template <class Call>
    void ForEachTarget(Call call);
    bool BeginCall(const Registration& target);
    void EndCall(void* page);
    bool RunningElsewhere(void* page) const;
    std::vector<Registration>::iterator Find(SvcCallBackFun callback, void* page);

    const std::u16string m_service;
    mutable std::mutex m_mutex;
    std::condition_variable m_callEnded;
    std::vector<Registration> m_registrations;
    std::vector<Running> m_running;
};

} // namespace hvr
