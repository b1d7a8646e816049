/*
 * Gives a button a second command for a long press. Press clears m_bHeldCommandSent, and Hold
 * sends the command once the hold time is reached and sets the flag. ClickCommand then answers 0,
 * or gives the held command itself if the time had passed without Hold sending it.
 */
#include "pagehost/controls/ButtonControl.h"

#include "host/CtrlMsgCodes.h"

namespace hvr::host {

ButtonControl::ButtonControl(const GUID& kind, const char* kindName, UINT id, const RECT* rect,
                             CtrlCallBackFun callBack, void* parameter, HWND window)
    : Control(kind, kindName, id, rect, callBack, parameter, window)
{
}

bool ButtonControl::Press()
{
    m_bHeldCommandSent = false;
    return Control::Press();
}

bool ButtonControl::Hold()
{
    // The control may go during the report: take what is needed first.
    const bool sendHeld = State().button.bPressed && HeldCommandDue();
    const UINT command = State().button.uHeldCommand;
    // Set before any report goes out, so a Hold nested in one does not send the command again.
    if (sendHeld)
        m_bHeldCommandSent = true;
    AddRef();
    const bool taken = Control::Hold();
    if (taken && sendHeld)
        Report(kCtrlEventClick, command);
    Release();
    return taken;
}

UINT ButtonControl::ClickCommand() const
{
    const ButtonState& button = State().button;
    if (button.uHeldCommand == 0)
        return State().id;
    if (m_bHeldCommandSent)
        return 0; // the hold already gave its command
    return HeldCommandDue() ? button.uHeldCommand : State().id;
}

bool ButtonControl::HeldCommandDue() const
{
    const ButtonState& button = State().button;
    // With a hold time of 800, a press of 800 is due and one of 799 is not.
    return button.uHeldCommand != 0 && !m_bHeldCommandSent && PressedFor() >= button.dwHoldTimeMs;
}

bool ButtonControl::HandleMsg(UINT code, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    ControlState& state = MutableState();
    switch (code) {
    case kBtnSetHeldCommand:
        // A wParam of 0 turns the held command off whatever lParam holds; a command of 0 does the
        // same.
        state.button.uHeldCommand = wParam != 0 ? static_cast<UINT>(lParam) : 0;
        result = 1;
        return true;
    case kBtnSetHoldTime:
        state.button.dwHoldTimeMs = static_cast<DWORD>(wParam);
        result = 1;
        return true;
    case kBtnSetArea: {
        const RECT* area = reinterpret_cast<const RECT*>(wParam);
        if (!area) {
            DebugLine("button area without a rectangle, refused", 0);
            result = 0;
            return true;
        }
        state.hasArea = true;
        state.area = *area;
        result = 1;
        return true;
    }
    default:
        return false;
    }
}

} // namespace hvr::host
