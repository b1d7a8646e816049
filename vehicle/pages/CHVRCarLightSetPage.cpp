/*
 * Lets the tab engine draw the table's values, then writes three controls itself: two durations
 * and one time with a fraction. Each block passes through ShowValues, which copies the raw bytes
 * into typed locals and formats them with unit texts. Nothing is kept between blocks.
 */
#include "vehicle/pages/CHVRCarLightSetPage.h"

#include "vehicle/LightIds.h"

#include "common/CHVRString.h"
#include "host/IHVRCtrlBase.h"

#include <cstring>

using namespace vehicle::lightset;

CHVRCarLightSetPage::CHVRCarLightSetPage() : CHVRCarTabPage(vehicle::lightset::kInfo, vehicle::lightset::kTable) {}

void CHVRCarLightSetPage::ShowValues(const BYTE* block)
{
    // The base runs first, so the texts written below are the ones that stay.
    CHVRCarTabPage::ShowValues(block);
    CARLIGHTSETVALUES values;
    std::memcpy(&values, block, sizeof(values));
    INT longDuration = 0;
    // The block holds this number as plain bytes, so it is copied out rather than read through a
    // cast pointer.
    std::memcpy(&longDuration, values.abyLongDuration, sizeof(longDuration));
    float time = 0;
    std::memcpy(&time, values.abyTime, sizeof(time));
    ShowDuration(kDurationCtrl, values.byDuration);
    ShowDuration(kLongDurationCtrl, longDuration);
    IHVRCtrlBase* control = GetCtrl(static_cast<int>(kTimeCtrl));
    if (!control)
        return;
    CHVRString text;
    text.Format(kTimeFormat, static_cast<double>(time), ValueText(kSecondEntry));
    control->SetText(text);
}

// Minutes and seconds, each with its unit; a part that is 0 is left out
// (seconds alone when there is no whole minute).
void CHVRCarLightSetPage::ShowDuration(UINT ctrlId, int seconds)
{
    IHVRCtrlBase* control = GetCtrl(static_cast<int>(ctrlId));
    if (!control)
        return;
    // Zero has a text of its own; without this case it would fall into the seconds branch below.
    if (seconds == 0) {
        control->SetText(ValueText(kZeroEntry));
        return;
    }
    const int minutes = seconds / kSecondsPerMinute;
    // 125 seconds give 2 minutes and rest 5, so both parts are joined; 120 leave rest 0 and show
    // minutes alone.
    const int rest = seconds - kSecondsPerMinute * minutes;
    CHVRString minutePart;
    minutePart.Format(kPartFormat, minutes, ValueText(kMinuteEntry));
    CHVRString secondPart;
    secondPart.Format(kPartFormat, rest, ValueText(kSecondEntry));
    if (minutes == 0) {
        control->SetText(secondPart);
    } else if (rest == 0) {
        control->SetText(minutePart);
    } else {
        CHVRString both;
        both.Format(kJoinFormat, static_cast<LPCWSTR>(minutePart), static_cast<LPCWSTR>(secondPart));
        control->SetText(both);
    }
}
