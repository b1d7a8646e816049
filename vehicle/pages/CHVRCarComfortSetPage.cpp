/*
 * Hands the comfort page's description and rows to the tip-tab base.
 */
#include "vehicle/pages/CHVRCarComfortSetPage.h"

#include "vehicle/ComfortSetIds.h"

CHVRCarComfortSetPage::CHVRCarComfortSetPage() : CHVRCarTipTabPage(vehicle::comfort::kInfo, vehicle::comfort::kTable) {}
