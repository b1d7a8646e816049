#pragma once
// CHVRDoorLockSetPage: the door and lock settings page (sub page 3), sixteen
// items on tabs of four over the tab engine. Two values go beyond the value
// table: byte 4 is a number with its unit, byte 22 chooses the font height
// and text of the last item.

#include "vehicle/CHVRCarTabPage.h"

class CHVRDoorLockSetPage : public CHVRCarTabPage {
public:
    CHVRDoorLockSetPage();

protected:
    void ShowValues(const BYTE* block) override;

private:
    void ShowCount(BYTE value);
    void ShowSize(BYTE value);
};
