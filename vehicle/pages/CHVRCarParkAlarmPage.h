#pragma once
// CHVRCarParkAlarmPage: the park alarm page (sub page 10), seven rows over the
// tab engine with arrows of its own.

#include "vehicle/CHVRCarTabPage.h"

class CHVRCarParkAlarmPage : public CHVRCarTabPage {
public:
    CHVRCarParkAlarmPage();
};
