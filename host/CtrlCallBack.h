#pragma once
// CtrlCallBackFun: the control callback that the host hands to a page with
// SetCallBackFunAndHWnd. Pages never implement one; they pass the host's
// m_pfnCtrlCallBack and m_pCallBackParam unchanged to every CreateCtrl, and
// the control calls it for every input event it takes.
//
// Arguments, in order:
//   control    the control that took the input (valid during the call)
//   kind       its control kind (host/CtrlKinds.h)
//   event      one of the CtrlEvent values below
//   parameter  the parameter given to CreateCtrl with the callback
//   value      the event's value (below)
//
// What the host makes of each event (the page's DefWindowProcW receives it):
//   kCtrlEventPress    value 0          WM_BTNSTATE (control id, 1)
//   kCtrlEventHold     value 0          WM_BTNSTATE (control id, 2)
//   kCtrlEventRelease  value 0          WM_BTNSTATE (control id, 0)
//   kCtrlEventClick    value command id WM_COMMAND (command id in the low word
//                                       of wParam); the command id is the
//                                       control's own, or the second id a
//                                       held button was given (code 513)
//   kCtrlEventSelect   value row        WM_LISTSELECT (list control id, row)
//   kCtrlEventHScroll  value scroll code WM_HSCROLL, wParam = scroll code in
//   kCtrlEventVScroll                    the low byte, slider control id in
//                                        the high word (WM_VSCROLL alike)
//
// A control reports press, then any number of holds, then release; a release
// inside the control follows with one click carrying its own id. A button
// given a held command (code 513) reports that command instead once the press
// has lasted the hold time (code 514): at the first hold after that time, or
// at a release inside after it; once it went, the release sends no click of
// the button's own. A press released sooner clicks as usual.
//
// A pick on a list reports one select. A slider moved by the pen reports one
// scroll with kSliderThumbPosition after its position changed (pages read the
// position with code 1): WM_VSCROLL for a slider taller than wide, else
// WM_HSCROLL.
//
// Hidden or disabled controls take no new press; a press already taken is
// always ended. Events come on the thread that drives the input (the host's
// window thread); the control stays alive through the call even when the
// page deletes it from there.

#include "platform/Types.h"

struct IHVRCtrlBase;

using CtrlCallBackFun = void (*)(IHVRCtrlBase* control, GUID kind, UINT event, void* parameter, UINT value);

enum CtrlEvent : UINT {
    kCtrlEventPress = 1,
    kCtrlEventHold = 2,
    kCtrlEventRelease = 3,
    kCtrlEventClick = 4,
    kCtrlEventSelect = 5,
    kCtrlEventHScroll = 6,
    kCtrlEventVScroll = 7,
};

// Scroll code of a slider moved by the pen (the value of the scroll events).
inline constexpr UINT kSliderThumbPosition = 4; // SB_THUMBPOSITION
