#pragma once
// CheckControl: a check box. Its state is the page's to set (codes 768 and 769): a press reports like a button's and leaves the state as it is, since pages show what the service answers.

#include "pagehost/controls/Control.h"

namespace hvr::host {

class CheckControl : public Control {
public:
    using Control::Control;

protected:
    bool HandleMsg(UINT code, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
};

} // namespace hvr::host
