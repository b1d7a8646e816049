#pragma once
// CHVRCanBusMoreFuncPage: the more-functions page (sub page 32): twelve rows
// over the tab engine, two of them reset actions that ask for confirmation
// in a tip whose confirm button the page binds to the action's key.

#include "vehicle/CHVRCarTabPage.h"

class CHVRCanBusMoreFuncPage : public CHVRCarTabPage {
public:
    // 0 and 1 the reset actions, 2 no tip.
    using emTipStyle = int;

    CHVRCanBusMoreFuncPage();

    int InitPage() override;
    LRESULT DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void PlaceRow(const stSubFunsRow& row, int position) override;
    void ShowRecoveTip(int show, emTipStyle style);
};
