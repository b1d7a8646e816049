#pragma once
// CHVRCanBusCarLightPage: the car-light page (sub page 29), fourteen rows over the
// tab engine with heading lines and the second arrow set; read-outs in
// percent, seconds and a level.

#include "vehicle/CHVRCarTabPage.h"

class CHVRCanBusCarLightPage : public CHVRCarTabPage {
public:
    CHVRCanBusCarLightPage();

protected:
    void ShowValues(const BYTE* block) override;

private:
    void SetCtrlString(UINT ctrlId, LPCWSTR text);
};
