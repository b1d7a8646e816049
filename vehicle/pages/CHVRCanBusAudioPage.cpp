/*
 * Lets the tab engine show the block first, then sets the level text itself.
 */
#include "vehicle/pages/CHVRCanBusAudioPage.h"

#include "vehicle/FactoryAudioIds.h"

#include "common/CHVRString.h"
#include "host/IHVRCtrlBase.h"

using namespace vehicle::audio;

CHVRCanBusAudioPage::CHVRCanBusAudioPage() : CHVRCarTipTabPage(kInfo, kTable) {}

void CHVRCanBusAudioPage::ShowValues(const BYTE* block)
{
    CHVRCarTipTabPage::ShowValues(block);
    const BYTE level = block[kLevelByte];
    IHVRCtrlBase* control = GetCtrl(static_cast<int>(kLevelCtrl));
    // A byte below kLevelFirst keeps what the engine showed; otherwise the step printed is one
    // less than the byte, so 5 would read 4.
    if (!control || level < kLevelFirst)
        return;
    CHVRString text;
    text.Format(kLevelFormat, ValueText(kLevelEntry), level - 1);
    control->SetText(text);
}
