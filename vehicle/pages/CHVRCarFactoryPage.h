#pragma once
// CHVRCarFactoryPage: the factory settings page (sub page 8), seven restore
// items over the tab engine; an item's button opens a confirmation tip whose
// confirm button the page binds to that item's key.

#include "vehicle/CHVRCarTabPage.h"

class CHVRCarFactoryPage : public CHVRCarTabPage {
public:
    // 0 to 6 name the restore items, 7 no tip.
    using emTipWindowStyle = int;

    CHVRCarFactoryPage();

    int InitPage() override;
    LRESULT DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void OnRowsPlaced() override;
    void ShowRecoveTip(int show, emTipWindowStyle style);
};
