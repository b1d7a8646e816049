/*
 * Runs the tab engine on the info and table of vehicle::climateset.
 */
#include "vehicle/pages/CHVRCanBusClimateSetPage.h"

#include "vehicle/ClimateSetIds.h"

CHVRCanBusClimateSetPage::CHVRCanBusClimateSetPage()
    : CHVRCarTabPage(vehicle::climateset::kInfo, vehicle::climateset::kTable)
{
}
