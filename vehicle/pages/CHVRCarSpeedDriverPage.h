#pragma once
// CHVRCarSpeedDriverPage: the speed and driving aids page (sub page 20): six
// indicators, five of them with a number, redrawn from every code-32 block.

#include "vehicle/CHVRCanBusSubPage.h"

#include "host/CarBusBlocks.h"

class CHVRCarSpeedDriverPage : public CHVRCanBusSubPage {
public:
    CHVRCarSpeedDriverPage();

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void OnSpeedDriverInfo(CARDRIVERASSPEED info);

private:
    void SetPictures(UINT ctrlId, int first, int second);
};
