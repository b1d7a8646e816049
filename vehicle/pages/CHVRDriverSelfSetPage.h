#pragma once
// CHVRDriverSelfSetPage: the individual settings page (sub page 23), ten
// rows over the tab engine; durations in hours and minutes and a level in
// percent beyond the value table.

#include "vehicle/CHVRCarTabPage.h"

class CHVRDriverSelfSetPage : public CHVRCarTabPage {
public:
    CHVRDriverSelfSetPage();

protected:
    void ShowValues(const BYTE* block) override;

private:
    void ShowDuration(UINT ctrlId, int minutes);
    void ShowLevel(int level, int maximum);
};
