/*
 * Adds three tip panels to the tab engine's rows and shows a reading with its unit. Commands open
 * panels 1 and 2 and close whichever is open, while ShowValues opens panel 3 when the block asks
 * for it. ShowTipWnd sets all three panels on each call, so opening one closes the others.
 */
#include "vehicle/pages/CHVRCanBusTirePage.h"

#include "vehicle/TireIds.h"

#include "common/CHVRString.h"
#include "host/IHVRCtrlBase.h"
#include "host/Messages.h"

#include <algorithm>
#include <cstring>
#include <iterator>

using namespace vehicle::tire;

CHVRCanBusTirePage::CHVRCanBusTirePage() : CHVRCarTabPage(kInfo, kTable) {}

void CHVRCanBusTirePage::OnCtrlsMade()
{
    ShowTipWnd(kTipNone);
}

void CHVRCanBusTirePage::ShowTipWnd(int tip)
{
    for (UINT ctrlId : kPanel1)
        ShowSubCtrl(ctrlId, tip == kTip1);
    for (UINT ctrlId : kPanel2)
        ShowSubCtrl(ctrlId, tip == kTip2);
    for (UINT ctrlId : kPanel3)
        ShowSubCtrl(ctrlId, tip == kTip3);
}

LRESULT CHVRCanBusTirePage::DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND) {
        const UINT command = LOWORD(wParam);
        if (command == kOpenPanel1)
            ShowTipWnd(kTip1);
        else if (command == kOpenPanel2)
            ShowTipWnd(kTip2);
        else if (std::find(std::begin(kClosePanels), std::end(kClosePanels), command) != std::end(kClosePanels))
            ShowTipWnd(kTipNone);
    }
    return CHVRCarTabPage::DefWindowProcW(message, wParam, lParam);
}

void CHVRCanBusTirePage::ShowValues(const BYTE* block)
{
    // The base class gets the same block first. The copy below needs a full CARTIREINFO behind the
    // pointer.
    CHVRCarTabPage::ShowValues(block);
    CARTIREINFO info;
    std::memcpy(&info, block, sizeof(info));
    INT reading = 0;
    std::memcpy(&reading, info.abyReading, sizeof(reading));
    IHVRCtrlBase* control = GetCtrl(static_cast<int>(kReadingCtrl));
    if (control) {
        CHVRString text;
        text.Format(kReadingFormat, reading);
        if (info.byNoUnit == 0)
            text += GetLanguageFileText(kUnitFile, kReadingUnitEntry);
        control->SetText(text);
    }
    // A block without a tip request leaves an open panel alone; it does not close it.
    if (!info.byShowTip)
        return;
    // The text is set before the panel appears, so an earlier tip's text is not seen.
    SetCtrlText(kTipFile, kPanel3Text, info.byTipEntry);
    ShowTipWnd(kTip3);
}
