#pragma once
// CHVRCanBusWarnRecPage: the warning record page (sub page 21), over the record list page.

#include "vehicle/CHVRCarRecordPage.h"

class CHVRCanBusWarnRecPage : public CHVRCarRecordPage {
public:
    CHVRCanBusWarnRecPage();
};
