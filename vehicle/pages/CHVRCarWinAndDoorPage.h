#pragma once
// CHVRCarWinAndDoorPage: the windows-and-doors page (sub page 31), three rows
// listed on their label, over the tab engine.

#include "vehicle/CHVRCarTabPage.h"

class CHVRCarWinAndDoorPage : public CHVRCarTabPage {
public:
    CHVRCarWinAndDoorPage();
};
