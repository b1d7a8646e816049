/*
 * Hands the units page's description and rows to the tab engine.
 */
#include "vehicle/pages/CHVRCanBusUintSetPage.h"

#include "vehicle/SetupIds.h"

CHVRCanBusUintSetPage::CHVRCanBusUintSetPage() : CHVRCarTabPage(vehicle::unitset::kInfo, vehicle::unitset::kTable) {}
