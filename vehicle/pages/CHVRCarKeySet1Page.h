#pragma once
// CHVRCarKeySet1Page: key page 1 (sub page 15), a plain layout page: its buttons
// send the keys its layout binds; it asks the car for nothing and shows
// nothing from it.

#include "vehicle/CHVRCanBusSubPage.h"

class CHVRCarKeySet1Page : public CHVRCanBusSubPage {
public:
    CHVRCarKeySet1Page();
};
