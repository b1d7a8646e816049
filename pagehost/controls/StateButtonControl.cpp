/*
 * Stores the number sent with either state code as the button's state; other codes are left
 * unhandled.
 */
#include "pagehost/controls/StateButtonControl.h"

#include "host/CtrlMsgCodes.h"

namespace hvr::host {

bool StateButtonControl::HandleMsg(UINT code, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    if (code != kStateBtnSetState && code != kCheckSetState)
        return false;
    MutableState().buttonState = static_cast<int>(wParam);
    result = 1;
    return true;
}

} // namespace hvr::host
