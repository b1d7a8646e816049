#pragma once
// CHVRCanBusClimateSetPage: the climate settings page (sub page 41), two
// on/off items over the tab engine (never more than one tab).

#include "vehicle/CHVRCarTabPage.h"

class CHVRCanBusClimateSetPage : public CHVRCarTabPage {
public:
    CHVRCanBusClimateSetPage();
};
