#pragma once
// CHVRCanBusDriverPage: the driving systems page (sub page 28), thirteen rows
// over the tab engine with heading rows.

#include "vehicle/CHVRCarTabPage.h"

class CHVRCanBusDriverPage : public CHVRCarTabPage {
public:
    CHVRCanBusDriverPage();
};
