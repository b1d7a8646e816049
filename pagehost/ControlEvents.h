#pragma once
// The host's control callback, handed to every page with
// SetCallBackFunAndHWnd (its parameter is the page the host holds for the
// plug-in). Each control event becomes a message to that page's
// DefWindowProcW, delivered through the host window:
//
//   press    WM_BTNSTATE (control id, 1)
//   hold     WM_BTNSTATE (control id, 2)
//   release  WM_BTNSTATE (control id, 0)
//   click    WM_COMMAND  (command id in the low word, 0)
//   pick     WM_LISTSELECT (list control id, row)
//   slider   WM_HSCROLL / WM_VSCROLL (scroll code in the low byte, slider id
//            in the high word; 0)
//
// So a tap reaches the page as WM_BTNSTATE 1, then 0, then WM_COMMAND.

#include "host/CtrlCallBack.h"
#include "platform/Types.h"

namespace hvr::host {

class ControlEvents {
public:
    static constexpr LPARAM kStatePress = 1;
    static constexpr LPARAM kStateHold = 2;
    static constexpr LPARAM kStateRelease = 0;

    static void OnCtrlEvent(IHVRCtrlBase* control, GUID kind, UINT event, void* parameter, UINT value);

    // The message an event makes; false for an unknown event.
    static bool Translate(UINT ctrlId, UINT event, UINT value, UINT& message, WPARAM& wParam, LPARAM& lParam);
};

} // namespace hvr::host
