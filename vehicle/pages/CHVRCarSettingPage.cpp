#include "vehicle/pages/CHVRCarSettingPage.h"

#include "vehicle/SetupIds.h"

#include "host/IHVRCtrlBase.h"

#include <iterator>

using namespace vehicle::carsetting;

CHVRCarSettingPage::CHVRCarSettingPage() : CHVRCarTabPage(kInfo, kTable) {}

// The table's bytes 0, 1, 2, then the level (byte 6), then 5, 4, 3, 7 as
// the car orders them; the level's control is no other byte's, so it is
// written after the table's.
void CHVRCarSettingPage::ShowValues(const BYTE* block)
{
    CHVRCarTabPage::ShowValues(block);
    IHVRCtrlBase* control = GetCtrl(static_cast<int>(kLevelCtrl));
    const BYTE level = block[kLevelByte];
    if (control && level < std::size(kLevelTexts))
        control->SetText(kLevelTexts[level]);
}
