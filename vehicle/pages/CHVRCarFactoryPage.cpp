/*
 * Puts a confirmation tip in front of each restore item. An item's button opens the tip, which
 * binds the confirm button to that item's key, and confirm or cancel hides it. Commands go on to
 * the base class afterwards, so hiding the tip does not swallow the press.
 */
#include "vehicle/pages/CHVRCarFactoryPage.h"

#include "vehicle/FactoryAudioIds.h"

#include "host/IHVRCtrlBase.h"
#include "host/Messages.h"

#include <iterator>

using namespace vehicle::factory;

CHVRCarFactoryPage::CHVRCarFactoryPage() : CHVRCarTabPage(kInfo, kTable) {}

int CHVRCarFactoryPage::InitPage()
{
    CHVRCarTabPage::InitPage();
    // The tip is hidden after the base class has set up the page; the style is ignored when
    // hiding.
    ShowRecoveTip(0, kNoTip);
    return 1;
}

void CHVRCarFactoryPage::OnRowsPlaced()
{
    EnableSubCtrl(kTipText, FALSE);
}

// Style s: the tip text is entry 2s + 1 and the confirm button sends key
// s + 1 (a CarBusSvc key).
void CHVRCarFactoryPage::ShowRecoveTip(int show, emTipWindowStyle style)
{
    // Style 3 binds key 4 and shows entry 7. Hiding changes neither the binding nor the text.
    if (show) {
        BindOwnKey(kTipConfirm, static_cast<UINT>(style + 1));
        SetCtrlText(kLang, kTipText, 2 * style + 1);
    }
    ShowSubCtrl(kTipText, show);
    EnableSubCtrl(kTipText, TRUE);
    ShowSubCtrl(kTipConfirm, show);
    ShowSubCtrl(kTipCancel, show);
}

LRESULT CHVRCarFactoryPage::DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND) {
        const UINT command = LOWORD(wParam);
        // The index of a button is its style, so reordering kItemButtons would change which key
        // gets confirmed.
        for (size_t style = 0; style < std::size(kItemButtons); ++style)
            if (command == kItemButtons[style])
                ShowRecoveTip(1, static_cast<int>(style));
        if (command == kTipConfirm || command == kTipCancel)
            ShowRecoveTip(0, kNoTip);
    }
    return CHVRCarTabPage::DefWindowProcW(message, wParam, lParam);
}
