#pragma once
// ServiceReports: one registration of a page's callback for a service's
// reports, as the host makes it (the page base for CommSvc in RegeditCommMsg,
// the loader for the page it holds). The host keeps its own small form of the
// pages' service holder: a stand-in does not share code with what it stands
// in for.
//
// Register keeps the service's ISvcEvents (one reference) until Drop, which
// unregisters (the service returns only when no callback into the page is
// still running) and releases it. Window thread.

#include "host/ISvcEvents.h"

namespace hvr::host {

class ServiceReports {
public:
    ServiceReports() = default;
    ~ServiceReports() { Drop(); }
    ServiceReports(const ServiceReports&) = delete;
    ServiceReports& operator=(const ServiceReports&) = delete;

    // Drops a registration held before, then registers callback with the
    // context page; false when the service takes no callback or refuses it.
    bool Register(IUnknown* service, SvcCallBackFun callback, void* page);
    // Safe to call when nothing is registered.
    void Drop();
    bool Registered() const { return m_events != nullptr; }

private:
    ISvcEvents* m_events = nullptr;
    SvcCallBackFun m_callback = nullptr;
    void* m_page = nullptr;
};

} // namespace hvr::host
