#pragma once
// CHVRCanBusAirInfoPage: sub page 25. Not built yet: it marks its menu button and asks
// for its data, and shows no controls of its own.
// It asks CarBusSvc for nothing: its data comes from McuLinkSvc, which the built page binds itself.

#include "vehicle/CHVRCanBusSubPage.h"

class CHVRCanBusAirInfoPage : public CHVRCanBusSubPage {
public:
    CHVRCanBusAirInfoPage();
};
