#include "vehicle/pages/CHVRCanBusMoreFuncPage.h"

#include "vehicle/ClusterIds.h"

#include "host/IHVRCtrlBase.h"
#include "host/Messages.h"

#include <iterator>

using namespace vehicle::morefunc;

CHVRCanBusMoreFuncPage::CHVRCanBusMoreFuncPage() : CHVRCarTabPage(kInfo, kTable) {}

int CHVRCanBusMoreFuncPage::InitPage()
{
    CHVRCarTabPage::InitPage();
    ShowRecoveTip(0, kNoTip);
    return 1;
}

// A row with its label and value control but neither button: the label
// moves to a wider place of its own.
void CHVRCanBusMoreFuncPage::PlaceRow(const stSubFunsRow& row, int position)
{
    CHVRCarTabPage::PlaceRow(row, position);
    IHVRCtrlBase* label = GetCtrl(static_cast<int>(row.auCtrlID[kCarColumnLabel]));
    const bool value = GetCtrl(static_cast<int>(row.auCtrlID[kCarColumnValue])) != nullptr;
    const bool buttons = GetCtrl(static_cast<int>(row.auCtrlID[1])) || GetCtrl(static_cast<int>(row.auCtrlID[3]));
    if (!label || !value || buttons)
        return;
    const RECT rect = Column(kCarColumnLabel)[position];
    label->MoveCtrl(kLabelX, rect.top, kLabelWidth, rect.bottom - rect.top);
    label->SetTextFormat(kLabelFormat);
}

// Style s arms key s + 11 on the confirm button and shows entry s + 15; the
// binding stays when the tip hides.
void CHVRCanBusMoreFuncPage::ShowRecoveTip(int show, emTipStyle style)
{
    if (show) {
        BindOwnKey(kTipConfirm, kTipKeyBase + static_cast<UINT>(style));
        SetCtrlText(kLang, kTipText, kTipEntryBase + style);
    }
    ShowSubCtrl(kTipText, show);
    EnableSubCtrl(kTipText, TRUE);
    ShowSubCtrl(kTipConfirm, show);
    ShowSubCtrl(kTipCancel, show);
}

LRESULT CHVRCanBusMoreFuncPage::DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND) {
        const UINT command = LOWORD(wParam);
        if (command == kTipConfirm || command == kTipCancel)
            ShowRecoveTip(0, kNoTip);
        for (size_t style = 0; style < std::size(kResetButtons); ++style)
            if (command == kResetButtons[style])
                ShowRecoveTip(1, static_cast<int>(style));
    }
    return CHVRCarTabPage::DefWindowProcW(message, wParam, lParam);
}
