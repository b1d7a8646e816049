#pragma once
// CHVRCanBusCarSetExPage: the indicator page (sub page 42): four on/off
// indicators, each a picture and a text colour from code 75. It lists no
// rows.

#include "vehicle/CHVRCanBusSubPage.h"

class CHVRCanBusCarSetExPage : public CHVRCanBusSubPage {
public:
    CHVRCanBusCarSetExPage();

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
