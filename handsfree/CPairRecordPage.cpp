// CPairRecordPage: the paired devices as a list fed one item at a time.

#include "handsfree/CPairRecordPage.h"

#include "handsfree/BtListRows.h"
#include "handsfree/CPageAutoLock.h"
#include "handsfree/HandsfreeIds.h"

#include "host/CtrlMsgCodes.h"
#include "host/IHVRCtrlBase.h"
#include "host/Messages.h"

using namespace handsfree;

namespace {

// Shows the paired devices in a list and lets the user connect to one; the attempt itself runs in
// the shared connect page. Reports enter through OnBluetoothInfo, which handles the current pair
// index here and hands other codes to OnConnectReport. A reported index selects a row and sets
// m_bPairIndexSet, so that the connect button leaves the remembered row alone until an attempt
// changes state. List picks and the connect button's state message both end in HandSelectedRow.
constexpr int kPairColumnWidth = 235;
constexpr UINT kPairColumnFormat = 36;

} // namespace

BtConnectClass CPairRecordPage::m_PairRecordClass;

CPairRecordPage::CPairRecordPage()
    : CBtConnectPage(m_PairRecordClass, {kCtrlPairList, kListKindPaired, WPARAM_BT_LISTITEM}), m_bPairIndexSet(0)
{
    m_uSubPageID = kSubPagePaired;
}

CPairRecordPage::~CPairRecordPage()
{
    StopConnectTimer();
    ReleasePhoneLink();
}

// The timer calls a plain function, so the tick reaches its page through the class-wide
// m_PairRecordClass; the user argument is not used.
void CALLBACK CPairRecordPage::TimerProc(UINT timerId, UINT, DWORD_PTR, DWORD_PTR, DWORD_PTR)
{
    Tick(m_PairRecordClass, timerId);
}

// ---------------------------------------------------------------------------
// Controls (the layout's; the page makes none of its own)

void CPairRecordPage::CreateCtrls()
{
    CBtBasePage::CreateCtrls();
    CPageAutoLock lock(m_Lock);
    // The ids are collected afresh on each call. The first loop takes an id if its control exists,
    // while the second adds its ids without looking.
    m_vtCtrlID.clear();
    for (UINT id : {kCtrlPairList, kCtrlPairConnect, kCtrlPairDisconnect, kCtrlPairDelete})
        if (GetCtrl(static_cast<int>(id)))
            AddCtrlId(id);
    for (UINT id : {kCtrlPairSearch, kCtrlPairListBack, kCtrlPairList, kCtrlPairUp, kCtrlPairBar, kCtrlPairDown})
        AddCtrlId(id);
    IHVRCtrlBase* list = ConnectList();
    if (list) {
        ListAddColumn(list, 0, kPairColumnWidth, kPairColumnFormat);
        ListAddColumn(list, 1, kPairColumnWidth, kPairColumnFormat);
        // Column 2 has no width, so what it holds does not show.
        ListAddColumn(list, 2, 0, kPairColumnFormat);
    }
    if (IHVRCtrlBase* bar = GetCtrl(static_cast<int>(kCtrlPairBar))) {
        bar->SendCtrlMsg(kScrollBarSetup, 1, 0);
        bar->SendCtrlMsg(kScrollBarSetup14, 0, 0);
        bar->EnableCtrl(FALSE);
        if (list)
            list->SendCtrlMsg(kCtrlBindPartner, reinterpret_cast<WPARAM>(bar), 0);
    }
    m_bClosing = 0;
}

void CPairRecordPage::InqInfo()
{
    if (m_pPhoneLinkSvc)
        m_pPhoneLinkSvc->SetCurPage(m_uSubPageID);
    SetTitleText(EntryText(kTextDialTitle));
    SelectTabButton(kCtrlTabPaired);
}

// ---------------------------------------------------------------------------
// Reports

LONG CPairRecordPage::OnBluetoothInfo(UINT code, LPARAM value)
{
    if (code == WPARAM_BT_CURPAIRINDEX)
        OnCurPairIndex(value);
    else
        OnConnectReport(code, value);
    return 0;
}

// Index 2 selects row 2, scrolls it into view and tells the service; a negative index removes the
// selection, drops the hold and returns before the service is told.
void CPairRecordPage::OnCurPairIndex(LPARAM value)
{
    IHVRCtrlBase* list = ConnectList();
    if (list)
        list->SendCtrlMsg(kListSetCurSel, static_cast<WPARAM>(-1), 0);
    const int row = static_cast<int>(value);
    if (row < 0) {
        m_bPairIndexSet = 0;
        if (list)
            list->SendCtrlMsg(kListSetCurSel, static_cast<WPARAM>(-1), 0);
        return;
    }
    m_bPairIndexSet = 1;
    if (list) {
        list->SendCtrlMsg(kListSetCurSel, static_cast<WPARAM>(row), 1);
        list->SendCtrlMsg(kListShowItem, static_cast<WPARAM>(row), 1);
    }
    if (m_pPhoneLinkSvc)
        m_pPhoneLinkSvc->SelectListItem(row, m_uSubPageID);
}

// ---------------------------------------------------------------------------
// Input

LRESULT CPairRecordPage::DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND: {
        CPageAutoLock lock(m_Lock);
        if (wParam == kCtrlPairConnect) {
            // A row set by the service, or one whose attempt is running, must not be replaced by
            // the row now selected.
            if (!m_bPairIndexSet && !m_bConnecting)
                RememberSelectedRow();
        } else if (wParam == kCtrlPairUp || wParam == kCtrlPairDown) {
            if (IHVRCtrlBase* list = ConnectList())
                list->SendCtrlMsg(kListScroll, wParam == kCtrlPairDown ? 1 : 0, 0);
        }
        // The lock's scope ends here, so the base class gets the command without it.
        break;
    }
    case WM_LISTSELECT:
        HandSelectedRow();
        break;
    case WM_BTNSTATE:
        if (wParam == kCtrlPairConnect && lParam == kBtnState1)
            HandSelectedRow();
        break;
    case WM_PAGEBROADCAST:
        CHVRPage::DefWindowProcW(message, wParam, lParam);
        return 0;
    default:
        break;
    }
    return CBtBasePage::DefWindowProcW(message, wParam, lParam);
}
