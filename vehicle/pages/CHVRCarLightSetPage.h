#pragma once
// CHVRCarLightSetPage: the light settings page (sub page 5), six rows over the
// tab engine; its durations read in minutes and seconds.

#include "vehicle/CHVRCarTabPage.h"

class CHVRCarLightSetPage : public CHVRCarTabPage {
public:
    CHVRCarLightSetPage();

protected:
    void ShowValues(const BYTE* block) override;

private:
    void ShowDuration(UINT ctrlId, int seconds);
};
