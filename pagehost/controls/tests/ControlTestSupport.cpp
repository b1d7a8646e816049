/*
 * Test helpers: a page callback that logs events, and a holder that releases its control.
 */
#include "pagehost/controls/tests/ControlTestSupport.h"

namespace hvr::host::test {

void EventLog::CallBack(IHVRCtrlBase* control, GUID kind, UINT event, void* parameter, UINT value)
{
    EventLog* log = static_cast<EventLog*>(parameter);
    if (!log || !control)
        return;
    log->events.push_back(Reported{control->GetCtrlID(), event, value});
}

// Without a log the control is made with no callback.
ControlRef::ControlRef(const GUID& kind, UINT id, RECT rect, EventLog* log)
    : m_control(CreateControl(kind, id, &rect, u"Test.qskin", {}, log ? &EventLog::CallBack : nullptr, log, nullptr))
{
}

ControlRef::~ControlRef()
{
    if (m_control)
        m_control->Release();
}

// The caller takes over the reference; with the pointer cleared, the destructor releases nothing.
IHVRCtrlBase* ControlRef::Detach()
{
    IHVRCtrlBase* control = m_control;
    m_control = nullptr;
    return control;
}

} // namespace hvr::host::test
