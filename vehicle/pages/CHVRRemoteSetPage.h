#pragma once
// CHVRRemoteSetPage: the remote-key settings page (sub page 4), six items on
// tabs of four over the tab engine.

#include "vehicle/CHVRCarTabPage.h"

class CHVRRemoteSetPage : public CHVRCarTabPage {
public:
    CHVRRemoteSetPage();
};
