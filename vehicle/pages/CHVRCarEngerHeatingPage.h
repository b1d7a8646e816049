#pragma once
// CHVRCarEngerHeatingPage: sub page 18. Not built yet: it marks its menu button and asks
// for its data, and shows no controls of its own.
// It asks CarBusSvc for its codes in order.

#include "vehicle/CHVRCanBusSubPage.h"

class CHVRCarEngerHeatingPage : public CHVRCanBusSubPage {
public:
    CHVRCarEngerHeatingPage();
};
