/*
 * Stores the check state: both codes keep wParam unchanged as checkState and answer 1, others are
 * left unhandled.
 */
#include "pagehost/controls/CheckControl.h"

#include "host/CtrlMsgCodes.h"

namespace hvr::host {

bool CheckControl::HandleMsg(UINT code, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    if (code != kCheckInit && code != kCheckSetState)
        return false;
    MutableState().checkState = static_cast<int>(wParam);
    result = 1;
    return true;
}

} // namespace hvr::host
