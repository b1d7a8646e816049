#pragma once
// CHVRCanBusUintSetPage: the units page (sub page 12), six unit choices over
// the tab engine.

#include "vehicle/CHVRCarTabPage.h"

class CHVRCanBusUintSetPage : public CHVRCarTabPage {
public:
    CHVRCanBusUintSetPage();
};
