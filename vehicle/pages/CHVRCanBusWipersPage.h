#pragma once
// CHVRCanBusWipersPage: the wiper settings page (sub page 38), one item
// over the tab engine, with the self-closing tip.

#include "vehicle/CHVRCarTipTabPage.h"

class CHVRCanBusWipersPage : public CHVRCarTipTabPage<CHVRCanBusWipersPage> {
public:
    CHVRCanBusWipersPage();
};
