#pragma once
// CHVRCanBusStateInfoPage: the state record page (sub page 22); it reads its records
// from record 8 on, over the record list page.

#include "vehicle/CHVRCarRecordPage.h"

class CHVRCanBusStateInfoPage : public CHVRCarRecordPage {
public:
    CHVRCanBusStateInfoPage();
};
