/*
 * Hands the assistance page's description and rows to the tab engine.
 */
#include "vehicle/pages/CHVRCarAssistSysPage.h"

#include "vehicle/AssistIds.h"

CHVRCarAssistSysPage::CHVRCarAssistSysPage() : CHVRCarTabPage(vehicle::assist::kInfo, vehicle::assist::kTable) {}
