/*
 * Runs the tab engine on the info and table of vehicle::esc.
 */
#include "vehicle/pages/CHVRCanBusEscPage.h"

#include "vehicle/AssistIds.h"

CHVRCanBusEscPage::CHVRCanBusEscPage() : CHVRCarTabPage(vehicle::esc::kInfo, vehicle::esc::kTable) {}
