#pragma once
// BalanceControl: the two-axis balance grid: its points in the order they
// were added, the current point (a cell index into them) and the marker
// colour. The index is kept as the page gives it; a snapshot marks a point
// only while the index names one.

#include "pagehost/controls/Control.h"

namespace hvr::host {

class BalanceControl : public Control {
public:
    using Control::Control;

protected:
    bool HandleMsg(UINT code, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
};

} // namespace hvr::host
