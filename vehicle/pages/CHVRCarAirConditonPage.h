#pragma once
// CHVRCarAirConditonPage: the climate display (sub page 6): two
// temperatures, the mode, a level bar and indicators from CarBusSvc code 24,
// and a pop-up panel opened and closed by two buttons. It lists no rows.

#include "vehicle/CHVRCanBusSubPage.h"

#include "host/CarBusBlocks.h"

class CHVRCarAirConditonPage : public CHVRCanBusSubPage {
public:
    CHVRCarAirConditonPage();

    LRESULT DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void OnCtrlsMade() override;
    void ShowExertTip(int show);

private:
    void ShowClimate(const CARAIRCONDINFO& info);
    void ShowTemperature(UINT ctrlId, const BYTE (&raw)[4], const WCHAR* unit);
    void SetPictures(UINT ctrlId, int first, int second);
    void SetPicture(UINT ctrlId, int picture);
};
