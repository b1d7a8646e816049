#pragma once
// CHVRCanBusAirInfoPage: the climate read-out (sub page 25), the one vehicle
// page fed by McuLinkSvc, which it binds itself (its callback registered in
// the call that binds it): on/off states, three temperatures with their
// LOW/HIGH/no-value codes, two level bars, the mode picture and indicators.

#include "vehicle/CHVRCanBusSubPage.h"

#include "host/McuLinkBlocks.h"

class CHVRCanBusAirInfoPage : public CHVRCanBusSubPage {
public:
    CHVRCanBusAirInfoPage();

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void OnCtrlsMade() override;
    void QueryCommInfo() override;

private:
    void ShowUnit(LPARAM fahrenheit);
    void ShowAirInfo(const MCUAIRINFO& info);
    void ShowStates(const MCUAIRINFO& info, bool on);
    void ShowTemperatures(const MCUAIRINFO& info, bool on);
    void ShowLevelBars(const MCUAIRINFO& info, bool on);
    void ShowMode(const MCUAIRINFO& info, bool on);
    void ShowIndicators(const MCUAIRINFO& info, bool on);
    void SetCtrlString(UINT ctrlId, const WCHAR* text);
};
