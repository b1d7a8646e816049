#pragma once
// StateButtonControl: a button that shows one of its states (codes 753 and 769); a press reports like a button's.

#include "pagehost/controls/Control.h"

namespace hvr::host {

class StateButtonControl : public Control {
public:
    using Control::Control;

protected:
    bool HandleMsg(UINT code, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
};

} // namespace hvr::host
