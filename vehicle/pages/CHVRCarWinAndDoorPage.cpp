/*
 * Passes its info and table on; the tab engine runs everything.
 */
#include "vehicle/pages/CHVRCarWinAndDoorPage.h"

#include "vehicle/WinAndMirrorIds.h"

CHVRCarWinAndDoorPage::CHVRCarWinAndDoorPage() : CHVRCarTabPage(vehicle::winanddoor::kInfo, vehicle::winanddoor::kTable) {}
