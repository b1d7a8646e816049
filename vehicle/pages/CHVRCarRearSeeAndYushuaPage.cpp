/*
 * The page is pure data: the tab engine does the work.
 */
#include "vehicle/pages/CHVRCarRearSeeAndYushuaPage.h"

#include "vehicle/WinAndMirrorIds.h"

CHVRCarRearSeeAndYushuaPage::CHVRCarRearSeeAndYushuaPage() : CHVRCarTabPage(vehicle::rearsee::kInfo, vehicle::rearsee::kTable) {}
