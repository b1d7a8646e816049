#pragma once
// CHVRAirCtrlSetPage: the air-control settings page (sub page 2), eight items
// on tabs of four over the tab engine.

#include "vehicle/CHVRCarTabPage.h"

class CHVRAirCtrlSetPage : public CHVRCarTabPage {
public:
    CHVRAirCtrlSetPage();
};
