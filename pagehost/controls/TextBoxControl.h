#pragma once
// TextBoxControl: a multi-line text box; code 1029 appends to its text.

#include "pagehost/controls/Control.h"

namespace hvr::host {

class TextBoxControl : public Control {
public:
    using Control::Control;

protected:
    bool HandleMsg(UINT code, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
};

} // namespace hvr::host
