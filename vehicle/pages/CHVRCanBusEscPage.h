#pragma once
// CHVRCanBusEscPage: the ESC page (sub page 26), one row over the tab engine.

#include "vehicle/CHVRCarTabPage.h"

class CHVRCanBusEscPage : public CHVRCarTabPage {
public:
    CHVRCanBusEscPage();
};
