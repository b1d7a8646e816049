#pragma once
// CHVRCarRearSeeAndYushuaPage: the rear-view mirror and wiper page (sub page 30),
// seven rows listed on their label, over the tab engine.

#include "vehicle/CHVRCarTabPage.h"

class CHVRCarRearSeeAndYushuaPage : public CHVRCarTabPage {
public:
    CHVRCarRearSeeAndYushuaPage();
};
