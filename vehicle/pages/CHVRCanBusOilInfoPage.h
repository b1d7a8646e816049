#pragma once
// CHVRCanBusOilInfoPage: the trip computer (sub page 19): consumption,
// distance and speed values in the car's units, the selected group's check
// box, and a time read-out.

#include "vehicle/CHVRCanBusSubPage.h"

#include "host/CarBusBlocks.h"

class CHVRCanBusOilInfoPage : public CHVRCanBusSubPage {
public:
    CHVRCanBusOilInfoPage();

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void InitSubPageFuns(CARSETSUBPAGEFUNS flags);
    void OnCarOilInfo(CAROILROADLICHENGINFOEX info);

private:
    void ShowTimeGroup(BYTE show);
    void ShowTime(const BYTE* block);
    void SetCtrlString(UINT ctrlId, LPCWSTR text);
};
