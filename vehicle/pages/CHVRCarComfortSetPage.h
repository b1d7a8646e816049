#pragma once
// CHVRCarComfortSetPage: the comfort settings page (sub page 7), seven items on tabs of four
// over the tab engine, with the self-closing tip.

#include "vehicle/CHVRCarTipTabPage.h"

class CHVRCarComfortSetPage : public CHVRCarTipTabPage<CHVRCarComfortSetPage> {
public:
    CHVRCarComfortSetPage();
};
