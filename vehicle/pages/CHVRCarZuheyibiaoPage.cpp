/*
 * Shows one state, one bar and one number, each written directly from the block without the base's
 * ShowValues. OnCtrlsMade gives the bar its range once, and every later block only sends a level
 * within it. The bar is a read-out, so it is kept disabled.
 */
#include "vehicle/pages/CHVRCarZuheyibiaoPage.h"

#include "vehicle/ClusterIds.h"

#include "common/CHVRString.h"
#include "host/CtrlMsgCodes.h"
#include "host/IHVRCtrlBase.h"

#include <cstring>

using namespace vehicle::cluster;

CHVRCarZuheyibiaoPage::CHVRCarZuheyibiaoPage() : CHVRCarTabPage(kInfo, kTable) {}

void CHVRCarZuheyibiaoPage::OnCtrlsMade()
{
    IHVRCtrlBase* bar = GetCtrl(static_cast<int>(kBar));
    if (!bar)
        return;
    bar->SendCtrlMsg(kSliderSetRange, static_cast<WPARAM>(kBarMin), kBarMax);
    bar->EnableCtrl(FALSE);
}

// State, bar, value; the bar byte goes on as the car sends it (the host's
// bar holds it to its range).
void CHVRCarZuheyibiaoPage::ShowValues(const BYTE* block)
{
    CARCLUSTERINFO info;
    std::memcpy(&info, block, sizeof(info));
    IHVRCtrlBase* state = GetCtrl(static_cast<int>(kStateCtrl));
    if (state) {
        // The same picture goes in both places, so the control looks alike whichever of the two it
        // draws.
        const int picture = info.byState ? kStateOn : kStateOff;
        state->SetImages(m_szSkinPath, 2, picture, picture);
    }
    IHVRCtrlBase* bar = GetCtrl(static_cast<int>(kBar));
    if (bar) {
        // Disabled again with each block, so the bar stays a read-out even if it was enabled since
        // OnCtrlsMade.
        bar->EnableCtrl(FALSE);
        bar->SendCtrlMsg(kSliderSetLevel, info.byBar, 0);
    }
    IHVRCtrlBase* value = GetCtrl(static_cast<int>(kValueCtrl));
    if (value) {
        float number = 0;
        // The float lies in the block as bytes and is copied out before it is formatted.
        std::memcpy(&number, info.abyValue, sizeof(number));
        CHVRString text;
        text.Format(kValueFormat, static_cast<double>(number));
        value->SetText(text);
    }
}
