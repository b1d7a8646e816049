#pragma once
// CHVRCarKeySet1Page: sub page 15. Not built yet: it marks its menu button and asks
// for its data, and shows no controls of its own.
// It asks for nothing.

#include "vehicle/CHVRCanBusSubPage.h"

class CHVRCarKeySet1Page : public CHVRCanBusSubPage {
public:
    CHVRCarKeySet1Page();
};
