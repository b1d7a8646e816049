#pragma once
// CHVRCarCheckOilPage: the check-oil page (sub page 13): two distances, two
// values with a unit word, a bar and a state picture; 0xFFFF marks a value
// the car does not have.

#include "vehicle/CHVRCanBusSubPage.h"

#include "host/CarBusBlocks.h"

class CHVRCarCheckOilPage : public CHVRCanBusSubPage {
public:
    CHVRCarCheckOilPage();

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void OnCtrlsMade() override;
    void InitSubPageFuns(CARSETSUBPAGEFUNS flags);

private:
    void ShowValues(const CARCHECKOILINFO& info);
    void ShowDistance(UINT ctrlId, const BYTE (&raw)[4]);
    void ShowValue(UINT ctrlId, const BYTE (&raw)[4]);
};
