#pragma once
// CHVRCarKeySet2Page: key page 2 (sub page 16), a plain layout page: its buttons
// send the keys its layout binds; it asks the car for nothing and shows
// nothing from it.

#include "vehicle/CHVRCanBusSubPage.h"

class CHVRCarKeySet2Page : public CHVRCanBusSubPage {
public:
    CHVRCarKeySet2Page();
};
