/*
 * Draws the table's values through the tab engine, then writes the durations and a level from
 * single bytes of the block. ShowValues walks kDurations, which pairs each control with its byte
 * offset, and passes the level with its maximum to ShowLevel. No value is kept between blocks.
 */
#include "vehicle/pages/CHVRDriverSelfSetPage.h"

#include "vehicle/DriverIds.h"

#include "common/CHVRString.h"
#include "host/IHVRCtrlBase.h"

using namespace vehicle::driverself;

CHVRDriverSelfSetPage::CHVRDriverSelfSetPage() : CHVRCarTabPage(kInfo, kTable) {}

void CHVRDriverSelfSetPage::ShowValues(const BYTE* block)
{
    // Comes first, so the texts written below are not overwritten by the base.
    CHVRCarTabPage::ShowValues(block);
    for (const Duration& duration : kDurations)
        ShowDuration(duration.ctrl, block[duration.offset]);
    ShowLevel(block[kLevelByte], block[kLevelMaxByte]);
}

// Hours and minutes, each with its unit; a part that is 0 is left out.
void CHVRDriverSelfSetPage::ShowDuration(UINT ctrlId, int minutes)
{
    IHVRCtrlBase* control = GetCtrl(static_cast<int>(ctrlId));
    if (!control)
        return;
    // Without this case, zero would read as a minutes part of 0.
    if (minutes == 0) {
        control->SetText(ValueText(kDurationZeroEntry));
        return;
    }
    const int hours = minutes / kMinutesPerHour;
    // 90 minutes give 1 hour and rest 30, both shown; 120 leave rest 0 and show hours alone. A
    // byte reaches at most 255, which is 4 hours 15.
    const int rest = minutes - kMinutesPerHour * hours;
    CHVRString hourPart;
    hourPart.Format(kPartFormat, hours, ValueText(kHourEntry));
    CHVRString minutePart;
    minutePart.Format(kPartFormat, rest, ValueText(kMinuteEntry));
    if (hours == 0) {
        control->SetText(minutePart);
    } else if (rest == 0) {
        control->SetText(hourPart);
    } else {
        CHVRString both;
        both.Format(kJoinFormat, static_cast<LPCWSTR>(hourPart), static_cast<LPCWSTR>(minutePart));
        control->SetText(both);
    }
}

// "OFF" without a level or a maximum, "MAX" at the maximum, else the
// percentage (above 100 for a level past its maximum).
void CHVRDriverSelfSetPage::ShowLevel(int level, int maximum)
{
    IHVRCtrlBase* control = GetCtrl(static_cast<int>(kLevelCtrl));
    if (!control)
        return;
    // Tested before the comparison below, since 0 of 0 would otherwise count as the maximum; it
    // also keeps the division from a zero divisor.
    if (level == 0 || maximum == 0) {
        control->SetText(kLevelOff);
        return;
    }
    if (level == maximum) {
        control->SetText(kLevelMax);
        return;
    }
    CHVRString text;
    // Multiplied before dividing, as whole numbers would otherwise lose the fraction: 5 of 8 is
    // 500 / 8, shown as 62.
    text.Format(kLevelFormat, level * kPercent / maximum);
    control->SetText(text);
}
