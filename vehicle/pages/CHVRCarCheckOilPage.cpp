/*
 * Shows oil distances, values, a bar and a state picture from two kinds of bus block. The flags
 * block only hides controls, and the readings block only fills them without changing their
 * visibility, so the two do not depend on each other's order. The page keeps no copy of either.
 */
#include "vehicle/pages/CHVRCarCheckOilPage.h"

#include "vehicle/OilIds.h"

#include "common/CHVRString.h"
#include "host/CtrlMsgCodes.h"
#include "host/IHVRCtrlBase.h"
#include "host/Messages.h"

#include <cstring>

using namespace vehicle::checkoil;

namespace {

INT IntOf(const BYTE (&raw)[4])
{
    INT value = 0;
    // The field is a byte array, so memcpy reads it whatever its alignment.
    std::memcpy(&value, raw, sizeof(value));
    return value;
}

} // namespace

CHVRCarCheckOilPage::CHVRCarCheckOilPage() : CHVRCanBusSubPage(kInfo)
{
    SetSkinPath(kSkin);
    SetXMLPath(kXml);
}

void CHVRCarCheckOilPage::OnCtrlsMade()
{
    IHVRCtrlBase* bar = GetCtrl(static_cast<int>(kBar));
    if (bar)
        bar->EnableCtrl(FALSE);
}

LRESULT CHVRCarCheckOilPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // lParam is the block's address and zero is skipped. The code decides how many bytes are
    // copied, so the sender must supply a full structure of that kind.
    if (message == WM_HVRCANBUSINFO && lParam) {
        if (wParam == kCarCheckOilFlagsCode) {
            CARSETSUBPAGEFUNS flags;
            std::memcpy(&flags, reinterpret_cast<const void*>(lParam), sizeof(flags));
            InitSubPageFuns(flags);
        } else if (wParam == kCarCheckOilCode) {
            CARCHECKOILINFO info;
            std::memcpy(&info, reinterpret_cast<const void*>(lParam), sizeof(info));
            ShowValues(info);
        }
    }
    return CHVRCanBusSubPage::WindowProc(message, wParam, lParam);
}

// Hides the controls of every clear bit; shows nothing.
void CHVRCarCheckOilPage::InitSubPageFuns(CARSETSUBPAGEFUNS flags)
{
    // Each group names the bit it depends on. With flags 0x05, groups on bits 0 and 2 are left as
    // they are and groups on other bits are hidden.
    for (const FlagGroup& group : kGroups) {
        if ((flags.abyFlags[0] >> group.bit) & 1)
            continue;
        // Zero ids are skipped, so a group may have fewer controls than its array has slots.
        for (UINT ctrlId : group.ctrls)
            if (ctrlId)
                ShowSubCtrl(ctrlId, FALSE);
    }
}

void CHVRCarCheckOilPage::ShowDistance(UINT ctrlId, const BYTE (&raw)[4])
{
    IHVRCtrlBase* control = GetCtrl(static_cast<int>(ctrlId));
    if (!control)
        return;
    const INT value = IntOf(raw);
    CHVRString text;
    // The marker is tested before formatting, so it never appears as a distance: 65535 gives the
    // missing text, 1200 is printed as a number.
    if (value == kMissing)
        text = kDistanceMissing;
    else
        text.Format(kDistanceFormat, value);
    control->SetText(text);
}

void CHVRCarCheckOilPage::ShowValue(UINT ctrlId, const BYTE (&raw)[4])
{
    IHVRCtrlBase* control = GetCtrl(static_cast<int>(ctrlId));
    if (!control)
        return;
    const INT value = IntOf(raw);
    // The word is needed in both cases, since a missing value still shows its unit. The arguments
    // must match the formats: kValueMissing takes the word alone, kValueFormat the number and then
    // the word.
    const WCHAR* word = GetLanguageFileText(kWordFile, kWordEntry);
    CHVRString text;
    if (value == kMissing)
        text.Format(kValueMissing, word);
    else
        text.Format(kValueFormat, value, word);
    control->SetText(text);
}

void CHVRCarCheckOilPage::ShowValues(const CARCHECKOILINFO& info)
{
    ShowDistance(kDistance1, info.abyDistance1);
    ShowValue(kValue1, info.abyValue1);
    ShowDistance(kDistance2, info.abyDistance2);
    ShowValue(kValue2, info.abyValue2);
    IHVRCtrlBase* bar = GetCtrl(static_cast<int>(kBar));
    if (bar) {
        // The range is sent before the position, so that the position is set against the new
        // maximum.
        bar->SendCtrlMsg(kSliderSetRange, 0, IntOf(info.abyBarMax));
        bar->SendCtrlMsg(kSliderSetLevel, static_cast<WPARAM>(IntOf(info.abyBarPos)), 0);
        // Disabled again after each update, so the bar stays a display that takes no input.
        bar->EnableCtrl(FALSE);
    }
    IHVRCtrlBase* state = GetCtrl(static_cast<int>(kState));
    if (state)
        state->SetImages(m_szSkinPath, 1, info.byState ? kStateOn : kStateOff);
}
