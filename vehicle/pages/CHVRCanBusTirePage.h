#pragma once
// CHVRCanBusTirePage: sub page 27. Not built yet: it marks its menu button and asks
// for its data, and shows no controls of its own.
// It asks CarBusSvc for its codes in order.

#include "vehicle/CHVRCanBusSubPage.h"

class CHVRCanBusTirePage : public CHVRCanBusSubPage {
public:
    CHVRCanBusTirePage();
};
