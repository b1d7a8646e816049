#pragma once
// CHVRCanBusTirePage: the tyre settings page (sub page 27), four rows over
// the tab engine with three tip panels; the car itself may open the third
// with a text of its choice.

#include "vehicle/CHVRCarTabPage.h"

class CHVRCanBusTirePage : public CHVRCarTabPage {
public:
    CHVRCanBusTirePage();

    LRESULT DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void OnCtrlsMade() override;
    void ShowValues(const BYTE* block) override;
    // Panel 1, 2 or 3 shown and the others hidden; 0 hides all three.
    void ShowTipWnd(int tip);
};
