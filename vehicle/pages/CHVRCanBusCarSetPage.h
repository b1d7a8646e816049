#pragma once
// CHVRCanBusCarSetPage: the car set page (sub page 40), three on/off rows
// over the tab engine.

#include "vehicle/CHVRCarTabPage.h"

class CHVRCanBusCarSetPage : public CHVRCarTabPage {
public:
    CHVRCanBusCarSetPage();
};
