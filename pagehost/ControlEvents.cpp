/*
 * Turns a control's event into one window message for the page that holds the control. OnCtrlEvent
 * takes the page from the callback's parameter, lets Translate fill in message, wParam and lParam,
 * and passes the result to WindowThread::Deliver. An event without control or page, or of an
 * unknown kind, ends in a debug line and delivers nothing.
 */
#include "pagehost/ControlEvents.h"

#include "host/CHVRPage.h"
#include "host/IHVRCtrlBase.h"
#include "host/Messages.h"
#include "pagehost/WindowThread.h"
#include "platform/Debug.h"

namespace hvr::host {

bool ControlEvents::Translate(UINT ctrlId, UINT event, UINT value, UINT& message, WPARAM& wParam, LPARAM& lParam)
{
    const WORD id = LOWORD(ctrlId);
    switch (event) {
    case kCtrlEventPress:
    case kCtrlEventHold:
    case kCtrlEventRelease:
        message = WM_BTNSTATE;
        wParam = ctrlId;
        lParam = event == kCtrlEventPress ? kStatePress : event == kCtrlEventHold ? kStateHold : kStateRelease;
        return true;
    case kCtrlEventClick:
        message = WM_COMMAND;
        // The command id comes from the event's value, not from the control, so ctrlId plays no
        // part in a click.
        wParam = MAKEWPARAM(LOWORD(value), 0);
        lParam = 0;
        return true;
    case kCtrlEventSelect:
        message = WM_LISTSELECT;
        wParam = ctrlId;
        // The step through int keeps the sign where LPARAM is wider: 0xFFFFFFFF arrives as -1.
        lParam = static_cast<LPARAM>(static_cast<int>(value));
        return true;
    case kCtrlEventHScroll:
    case kCtrlEventVScroll:
        message = event == kCtrlEventHScroll ? WM_HSCROLL : WM_VSCROLL;
        // Value 0x0105 from control 1203 gives code 5 in the low word and 1203 in the high word.
        wParam = MAKEWPARAM(LOBYTE(value), id);
        lParam = 0;
        return true;
    default:
        return false;
    }
}

void ControlEvents::OnCtrlEvent(IHVRCtrlBase* control, GUID kind, UINT event, void* parameter, UINT value)
{
    if (!control || !parameter) {
        NKDbgPrintfW(u"PageHost: control event %u without a control or a page\n", event);
        return;
    }
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    if (!Translate(control->GetCtrlID(), event, value, message, wParam, lParam)) {
        NKDbgPrintfW(u"PageHost: unknown control event %u\n", event);
        return;
    }
    WindowThread::Deliver(static_cast<CHVRPage*>(parameter), message, wParam, lParam, false);
}

} // namespace hvr::host
