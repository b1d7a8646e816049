#pragma once
// CHVRCanBusLuntaiViewPage: the wheel read-out (sub page 37): a reading and
// a mark per wheel, one status text and the unit, with two tip panels. It
// lists no rows; its TurnCurTab switches the tip panels.

#include "vehicle/CHVRCanBusSubPage.h"

#include "host/CarBusBlocks.h"

class CHVRCanBusLuntaiViewPage : public CHVRCanBusSubPage {
public:
    CHVRCanBusLuntaiViewPage();

    int InitPage() override;
    LRESULT DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // Panel 1 or 2 shown and the other hidden; 0 hides both.
    void TurnCurTab(int tip);

private:
    void ShowWheels(const CARTIREVIEWINFO& info);
};
