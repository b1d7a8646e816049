#pragma once
// CHVRCarSettingPage: the car settings page (sub page 17), eight rows over
// the tab engine with label slots of its own; a level digit beyond the
// value table.

#include "vehicle/CHVRCarTabPage.h"

class CHVRCarSettingPage : public CHVRCarTabPage {
public:
    CHVRCarSettingPage();

protected:
    void ShowValues(const BYTE* block) override;
};
