#pragma once
// Shared pieces of the control tests: a callback that records what controls
// report, and a holder that lets go of a control at the end of a test.

#include "host/CtrlKinds.h"
#include "pagehost/controls/Control.h"
#include "pagehost/controls/ControlFactory.h"

#include <vector>

namespace hvr::host::test {

struct Reported {
    UINT id;
    UINT event;
    UINT value;
    bool operator==(const Reported&) const = default;
};

// Collects the reports of every control made with it, in order.
class EventLog {
public:
    static void CallBack(IHVRCtrlBase* control, GUID kind, UINT event, void* parameter, UINT value);
    std::vector<Reported> events;
};

// One control, released when the holder goes.
class ControlRef {
public:
    ControlRef(const GUID& kind, UINT id, RECT rect = {0, 0, 100, 300}, EventLog* log = nullptr);
    ~ControlRef();
    ControlRef(const ControlRef&) = delete;
    ControlRef& operator=(const ControlRef&) = delete;

    IHVRCtrlBase* operator->() const { return m_control; }
    IHVRCtrlBase* Get() const { return m_control; }
    Control& Ctrl() const { return *ControlOf(m_control); }
    const ControlState& State() const { return Ctrl().State(); }
    LRESULT Send(UINT code, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return m_control->SendCtrlMsg(code, wParam, lParam);
    }
    // Gives up the holder's reference without releasing it.
    IHVRCtrlBase* Detach();

private:
    IHVRCtrlBase* m_control;
};

// An int out-slot with guards on both sides, to see that a control writes one
// int and nothing beyond it.
struct GuardedInt {
    static constexpr int kGuard = 0x5A5A5A5A;
    int before = kGuard;
    int value = kGuard;
    int after = kGuard;
    WPARAM Address() { return reinterpret_cast<WPARAM>(&value); }
    bool GuardsIntact() const { return before == kGuard && after == kGuard; }
};

} // namespace hvr::host::test
