/*
 * Hands the warning page's record description to the record list base.
 */
#include "vehicle/pages/CHVRCanBusWarnRecPage.h"

CHVRCanBusWarnRecPage::CHVRCanBusWarnRecPage() : CHVRCarRecordPage(vehicle::records::kWarnPage) {}
