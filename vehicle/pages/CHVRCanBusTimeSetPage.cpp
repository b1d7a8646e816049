/*
 * Lists the clock and date format rows and writes the current formats as text. BuildRows adds the
 * rows in display order, each main row before its extra one, and ShowValues turns the first two
 * bytes of a block into texts, each for two controls.
 */
#include "vehicle/pages/CHVRCanBusTimeSetPage.h"

#include "vehicle/SetupIds.h"

#include "host/IHVRCtrlBase.h"

#include <iterator>

using namespace vehicle::timeset;

namespace {

bool Bit(const CARSETSUBPAGEFUNS& flags, UINT bit)
{
    return (flags.abyFlags[0] >> bit) & 1;
}

} // namespace

CHVRCanBusTimeSetPage::CHVRCanBusTimeSetPage() : CHVRCarTabPage(kInfo, kTable) {}

void CHVRCanBusTimeSetPage::ListIfPresent(const stSubFunsRow& row, UINT required)
{
    // A row whose value control does not exist is hidden whole. Otherwise the control is disabled,
    // so it shows the format without taking input.
    IHVRCtrlBase* control = GetCtrl(static_cast<int>(required));
    if (!control) {
        HideRow(row);
        return;
    }
    control->EnableCtrl(FALSE);
    ListRow(row);
}

// The clock and date rows stand on their value controls; an extra row
// follows each when its bit is set and its off bit is clear.
void CHVRCanBusTimeSetPage::BuildRows(const CARSETSUBPAGEFUNS& flags)
{
    ListIfPresent(kClockRow, kClockRow.auCtrlID[2]);
    // Hidden before the bits are tested, so that clear flags leave the extra control hidden
    // whatever an earlier call did.
    ShowSubCtrl(kClockExtraRow.auCtrlID[2], FALSE);
    // The off bit wins: with both bits set the row is not listed.
    if (!Bit(flags, kClockExtraOffBit) && Bit(flags, kClockExtraBit))
        ListRow(kClockExtraRow);
    ListIfPresent(kDateRow, kDateRow.auCtrlID[2]);
    ShowSubCtrl(kDateExtraRow.auCtrlID[2], FALSE);
    if (!Bit(flags, kDateExtraOffBit) && Bit(flags, kDateExtraBit))
        ListRow(kDateExtraRow);
}

void CHVRCanBusTimeSetPage::SetTexts(const UINT (&ctrls)[2], const WCHAR* text)
{
    for (UINT ctrlId : ctrls) {
        IHVRCtrlBase* control = GetCtrl(static_cast<int>(ctrlId));
        if (control)
            control->SetText(text);
    }
}

void CHVRCanBusTimeSetPage::ShowValues(const BYTE* block)
{
    SetTexts(kClockCtrls, block[0] ? kClock24 : kClock12);
    // An unknown date order keeps the text already shown.
    if (block[1] < std::size(kDateOrders))
        SetTexts(kDateCtrls, kDateOrders[block[1]]);
}
