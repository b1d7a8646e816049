/*
 * Hands the state page's record description to the record list base.
 */
#include "vehicle/pages/CHVRCanBusStateInfoPage.h"

CHVRCanBusStateInfoPage::CHVRCanBusStateInfoPage() : CHVRCarRecordPage(vehicle::records::kStatePage) {}
