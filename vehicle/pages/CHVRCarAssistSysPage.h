#pragma once
// CHVRCarAssistSysPage: the assistance systems page (sub page 9), seven rows
// over the tab engine.

#include "vehicle/CHVRCarTabPage.h"

class CHVRCarAssistSysPage : public CHVRCarTabPage {
public:
    CHVRCarAssistSysPage();
};
