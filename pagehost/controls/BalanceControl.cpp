/*
 * Applies the balance grid's messages to the control's BalanceState and sets result to 1 when one
 * is taken; other codes return false with result untouched.
 */
#include "pagehost/controls/BalanceControl.h"

#include "host/CtrlMsgCodes.h"

#include <cstring>

namespace hvr::host {

bool BalanceControl::HandleMsg(UINT code, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    BalanceState& balance = MutableState().balance;
    switch (code) {
    case kBalanceAddPoint: {
        // A null point counts as handled but gives 0. Otherwise the POINT is copied, so the page's
        // own may go after the call.
        if (wParam == 0) {
            DebugLine("grid point without a point, refused", 0);
            result = 0;
            return true;
        }
        POINT point = {};
        std::memcpy(&point, reinterpret_cast<const void*>(wParam), sizeof(point));
        balance.points.push_back(point);
        result = 1;
        return true;
    }
    case kBalanceSetCell:
        balance.nCell = static_cast<int>(wParam);
        result = 1;
        return true;
    case kBalanceSetMarkerColor:
        balance.crMarker = static_cast<COLORREF>(wParam);
        balance.bHasMarker = true;
        result = 1;
        return true;
    default: return false;
    }
}

} // namespace hvr::host
