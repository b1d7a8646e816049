/*
 * Builds the air-control page by handing its constant tables to the tab engine.
 */
#include "vehicle/CHVRAirCtrlSetPage.h"

#include "vehicle/AirCtrlSetIds.h"

CHVRAirCtrlSetPage::CHVRAirCtrlSetPage() : CHVRCarTabPage(vehicle::airctrl::kInfo, vehicle::airctrl::kTable) {}
