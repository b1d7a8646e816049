/*
 * Runs the tab engine on the info and table of vehicle::driver.
 */
#include "vehicle/pages/CHVRCanBusDriverPage.h"

#include "vehicle/AssistIds.h"

CHVRCanBusDriverPage::CHVRCanBusDriverPage() : CHVRCarTabPage(vehicle::driver::kInfo, vehicle::driver::kTable) {}
