#pragma once
// CHVRCanBusCarStatePage: the car state page (sub page 36): an overview with
// two buttons that open one of two record lists. The state block (code 60)
// decides which buttons the overview offers; it changes the screen only on
// the overview.

#include "vehicle/CHVRCanBusSubPage.h"

#include "host/CarBusBlocks.h"

class CHVRCanBusCarStatePage : public CHVRCanBusSubPage {
public:
    CHVRCanBusCarStatePage();

    int InitPage() override;
    LRESULT DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void OnCtrlsMade() override;
    void TurnCurTab(int view);

    int m_bDetailView;
    CARSTATEINFO m_stCarState;
    BYTE m_byView;

private:
    void ShowOverviewButtons();
    bool StateSet(const size_t (&bytes)[2]) const;
    void Scroll(WPARAM down);
    void BindScrollBar(UINT listId);
};
