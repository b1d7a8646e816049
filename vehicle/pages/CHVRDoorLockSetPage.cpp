/*
 * Adds two values to those the tab engine draws from its table: a count with its unit, and a size
 * whose byte picks both font and text. ShowValues calls the base first, then reads the two bytes
 * straight from the block.
 */
#include "vehicle/pages/CHVRDoorLockSetPage.h"

#include "vehicle/DoorLockSetIds.h"

#include "common/CHVRString.h"
#include "common/PageFont.h"
#include "host/IHVRCtrlBase.h"

using namespace vehicle::doorlock;

CHVRDoorLockSetPage::CHVRDoorLockSetPage() : CHVRCarTabPage(kInfo, kTable) {}

void CHVRDoorLockSetPage::ShowValues(const BYTE* block)
{
    CHVRCarTabPage::ShowValues(block);
    ShowCount(block[kCountByte]);
    ShowSize(block[kSizeByte]);
}

void CHVRDoorLockSetPage::ShowCount(BYTE value)
{
    IHVRCtrlBase* control = GetCtrl(static_cast<int>(kCountCtrl));
    if (!control)
        return;
    CHVRString text;
    text.Format(kCountFormat, static_cast<int>(value), ValueText(kCountUnitEntry));
    control->SetText(text);
}

void CHVRDoorLockSetPage::ShowSize(BYTE value)
{
    IHVRCtrlBase* control = GetCtrl(static_cast<int>(kSizeCtrl));
    // A size past the table leaves the control's font and text as they are.
    if (!control || value >= std::size(kSizeTexts))
        return;
    // Height and text come from the same table entry, so they change together.
    const LOGFONTW font = MakePageFont(kSizeTexts[value].lHeight, kSizeFontWeight);
    control->SetTextFont(1, &font);
    control->SetText(ValueText(kSizeTexts[value].nEntry));
}
