#pragma once
// CHVRCarMainTainPage: the maintenance page (sub page 34): a maintenance text
// and two rows of a distance and a second value, three rows to a tab over the
// tab engine with a layout of its own.

#include "vehicle/CHVRCarTabPage.h"

class CHVRCarMainTainPage : public CHVRCarTabPage {
public:
    CHVRCarMainTainPage();

protected:
    void PlaceRow(const stSubFunsRow& row, int position) override;
    void ShowValues(const BYTE* block) override;
};
