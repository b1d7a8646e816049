#pragma once
// CHVRCarKeySet2Page: sub page 16. Not built yet: it marks its menu button and asks
// for its data, and shows no controls of its own.
// It asks for nothing.

#include "vehicle/CHVRCanBusSubPage.h"

class CHVRCarKeySet2Page : public CHVRCanBusSubPage {
public:
    CHVRCarKeySet2Page();
};
