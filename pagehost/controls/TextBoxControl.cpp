/*
 * Appends a copy of the given characters to the control's text; a null text changes nothing and
 * gives 0, yet counts as handled.
 */
#include "pagehost/controls/TextBoxControl.h"

#include "host/CtrlMsgCodes.h"

namespace hvr::host {

bool TextBoxControl::HandleMsg(UINT code, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    if (code != kTextBoxAddText)
        return false;
    const WCHAR* text = reinterpret_cast<const WCHAR*>(wParam);
    if (!text) {
        DebugLine("text to append is missing, refused", 0);
        result = 0;
        return true;
    }
    MutableState().text += text;
    result = 1;
    return true;
}

} // namespace hvr::host
