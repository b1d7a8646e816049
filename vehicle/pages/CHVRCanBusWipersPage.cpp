/*
 * Hands the wiper page's description and row to the tip-tab base.
 */
#include "vehicle/pages/CHVRCanBusWipersPage.h"

#include "vehicle/ComfortSetIds.h"

CHVRCanBusWipersPage::CHVRCanBusWipersPage() : CHVRCarTipTabPage(vehicle::wipers::kInfo, vehicle::wipers::kTable) {}
