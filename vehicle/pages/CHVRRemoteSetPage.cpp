/*
 * Consists of its info and table, run by the tab engine.
 */
#include "vehicle/pages/CHVRRemoteSetPage.h"

#include "vehicle/RemoteSetIds.h"

CHVRRemoteSetPage::CHVRRemoteSetPage() : CHVRCarTabPage(vehicle::remote::kInfo, vehicle::remote::kTable) {}
