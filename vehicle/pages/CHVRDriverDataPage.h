#pragma once
// CHVRDriverDataPage: the driving data page (sub page 33): three groups of
// trip figures, one shown at a time. The group buttons only send their
// layout keys; the page turns to the group the car names in its next block.

#include "vehicle/CHVRCanBusSubPage.h"

#include "host/CarBusBlocks.h"

#include <vector>

class CHVRDriverDataPage : public CHVRCanBusSubPage {
public:
    CHVRDriverDataPage();
    ~CHVRDriverDataPage() override;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void InitSubPageFuns(CARSETSUBPAGEFUNS flags);
    void MoveSubCtrlFuns();
    void TurnCurTab(int group);

    RECT m_rcSlots[6];
    std::vector<UINT> m_vecGroups[kCarDriverDataGroups];
    int m_nCurGroup;

private:
    void ShowData(const CARDRIVERDATA& data);
    void SetCtrlString(UINT ctrlId, LPCWSTR text);
};
