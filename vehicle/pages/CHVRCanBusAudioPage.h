#pragma once
// CHVRCanBusAudioPage: the vehicle audio page (sub page 39), five settings
// over the tab engine with the self-closing tip; the level setting shows its
// step beyond the value table.

#include "vehicle/CHVRCarTipTabPage.h"

class CHVRCanBusAudioPage : public CHVRCarTipTabPage<CHVRCanBusAudioPage> {
public:
    CHVRCanBusAudioPage();

protected:
    void ShowValues(const BYTE* block) override;
};
