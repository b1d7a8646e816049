/*
 * Adds only its own info and table to the tab engine.
 */
#include "vehicle/pages/CHVRCarParkAlarmPage.h"

#include "vehicle/AssistIds.h"

CHVRCarParkAlarmPage::CHVRCarParkAlarmPage() : CHVRCarTabPage(vehicle::parkalarm::kInfo, vehicle::parkalarm::kTable) {}
