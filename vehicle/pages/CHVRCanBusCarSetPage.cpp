/*
 * Gives the tab engine the info and table of vehicle::carset.
 */
#include "vehicle/pages/CHVRCanBusCarSetPage.h"

#include "vehicle/SetupIds.h"

CHVRCanBusCarSetPage::CHVRCanBusCarSetPage() : CHVRCarTabPage(vehicle::carset::kInfo, vehicle::carset::kTable) {}
