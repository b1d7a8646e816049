/*
 * Holds at most one callback registration with a service: Register drops the previous one, then
 * keeps the ISvcEvents reference until Drop gives it back.
 */
#include "pagehost/ServiceReports.h"

#include "host/ServiceIds.h"

#include <utility>

namespace hvr::host {

bool ServiceReports::Register(IUnknown* service, SvcCallBackFun callback, void* page)
{
    Drop();
    if (!service || !callback)
        return false;
    void* events = nullptr;
    if (service->QueryInterface(IID_ISvcEvents, &events) != S_OK || !events)
        return false;
    ISvcEvents* registered = static_cast<ISvcEvents*>(events);
    if (FAILED(registered->RegisterCallBack(0, callback, page))) {
        // A refusal returns the reference QueryInterface gave; m_events stays null.
        registered->Release();
        return false;
    }
    m_events = registered;
    m_callback = callback;
    m_page = page;
    return true;
}

void ServiceReports::Drop()
{
    ISvcEvents* events = std::exchange(m_events, nullptr);
    if (!events)
        return;
    events->UnRegisterCallBack(0, m_callback, m_page);
    events->Release();
}

} // namespace hvr::host
