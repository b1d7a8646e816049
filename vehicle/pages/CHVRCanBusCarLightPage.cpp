/*
 * Lets the tab engine show its rows and values, then writes further read-outs from the same block.
 */
#include "vehicle/pages/CHVRCanBusCarLightPage.h"

#include "vehicle/LightIds.h"

#include "common/CHVRString.h"
#include "host/IHVRCtrlBase.h"

#include <iterator>

using namespace vehicle::carlight;

CHVRCanBusCarLightPage::CHVRCanBusCarLightPage() : CHVRCarTabPage(vehicle::carlight::kInfo, vehicle::carlight::kTable) {}

void CHVRCanBusCarLightPage::ShowValues(const BYTE* block)
{
    CHVRCarTabPage::ShowValues(block);
    CHVRString text;
    // Byte kPercentFirstByte + k belongs to kPercentCtrls[k], so the controls must be listed in
    // block order; the seconds below work alike.
    for (size_t k = 0; k < std::size(kPercentCtrls); ++k) {
        text.Format(kPercentFormat, static_cast<int>(block[kPercentFirstByte + k]));
        SetCtrlString(kPercentCtrls[k], text);
    }
    for (size_t k = 0; k < std::size(kSecondsCtrls); ++k) {
        text.Format(kSecondsFormat, static_cast<int>(block[kSecondsFirstByte + k]));
        SetCtrlString(kSecondsCtrls[k], text);
    }
    // Only 0 takes its text from the language file; a value past kDelayTexts clears the control,
    // whereas a level out of range leaves the old text.
    const BYTE delay = block[kDelayByte];
    if (delay == 0)
        SetCtrlString(kDelayCtrl, GetLanguageFileText(kOffLang, kDelayOffEntry));
    else
        SetCtrlString(kDelayCtrl, delay < std::size(kDelayTexts) ? kDelayTexts[delay] : u"");
    const BYTE level = block[kLevelByte];
    if (level < std::size(kLevelTexts))
        SetCtrlString(kLevelCtrl, kLevelTexts[level]);
}

void CHVRCanBusCarLightPage::SetCtrlString(UINT ctrlId, LPCWSTR text)
{
    IHVRCtrlBase* control = GetCtrl(static_cast<int>(ctrlId));
    if (control)
        control->SetText(text);
}
