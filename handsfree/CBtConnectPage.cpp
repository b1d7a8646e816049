// CBtConnectPage: the connection attempt shown in a device list's status column.

#include "handsfree/CBtConnectPage.h"

#include "handsfree/BtListRows.h"
#include "handsfree/BtTexts.h"
#include "handsfree/CPageAutoLock.h"
#include "handsfree/HandsfreeIds.h"

#include "host/CtrlMsgCodes.h"
#include "host/IHVRCtrlBase.h"
#include "host/Messages.h"
#include "platform/Debug.h"
#include "platform/Timer.h"

#include <cstring>

using namespace handsfree;

// Registers the object as the one its class's timer callback reaches. The lock is needed because a
// tick of an earlier object may be reading the pointer on the timer thread.
CBtConnectPage::CBtConnectPage(BtConnectClass& owner, const BtConnectSetup& setup)
    : m_uConnectTimer(0), m_bConnecting(0), m_nConnectRow(-1), m_nBtState(0), m_owner(owner), m_setup(setup)
{
    const std::lock_guard<std::mutex> lock(m_owner.lock);
    m_owner.page = this;
}

CBtConnectPage::~CBtConnectPage()
{
    StopConnectTimer();
}

// The class lock comes first, so a running tick finishes and later ones find no page. A newer
// object's registration is left alone. The class lock is released again before the kill: the kill
// waits for a running tick, and a tick may be waiting for that lock.
void CBtConnectPage::StopConnectTimer()
{
    {
        const std::lock_guard<std::mutex> lock(m_owner.lock);
        if (m_owner.page == this)
            m_owner.page = nullptr;
    }
    {
        CPageAutoLock lock(m_Lock);
        m_bClosing = 1;
        StopTimerUnderLock();
    }
    KillStoppedTimers();
}

IHVRCtrlBase* CBtConnectPage::ConnectList()
{
    return GetCtrl(static_cast<int>(m_setup.listCtrlId));
}

// Raising the closing flag under the lock makes a late tick leave the list alone. The id list is
// emptied even without a host layer, so the next CreateCtrls starts from none.
void CBtConnectPage::DeleteSelfCtrl()
{
    CPageAutoLock lock(m_Lock);
    m_bClosing = 1;
    if (m_pHostLayer)
        for (UINT id : m_vtCtrlID)
            DeleteCtrl(id);
    m_vtCtrlID.clear();
}

LRESULT CBtConnectPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CBtBasePage::WindowProc(message, wParam, lParam);
    KillStoppedTimers();
    return result;
}

// Clearing the id disowns the timer at once; the queued copy keeps it for the kill that has to
// wait.
void CBtConnectPage::StopTimerUnderLock()
{
    if (m_uConnectTimer == 0)
        return;
    m_vtStoppedTimers.push_back(m_uConnectTimer);
    m_uConnectTimer = 0;
}

void CBtConnectPage::KillStoppedTimers()
{
    // Killing waits for a running tick, and a tick waits for the page lock:
    // a caller that holds it (a report answered inside a page operation)
    // leaves the stopped timers to the next caller. A stopped timer's ticks
    // find another id and do nothing meanwhile.
    if (m_Lock.HeldByCaller())
        return;
    // The swap gives each stopped id to one caller, so no timer is killed twice.
    std::vector<UINT> stopped;
    {
        CPageAutoLock lock(m_Lock);
        stopped.swap(m_vtStoppedTimers);
    }
    for (UINT id : stopped)
        timeKillEvent(id);
}

bool CBtConnectPage::OnConnectReport(UINT code, LPARAM value)
{
    if (code == WPARAM_BT_STATE) {
        OnBtState(value);
    } else if (code == kBtLinkState2) {
        OnLinkState2(value);
    } else if (code == WPARAM_BT_CLEARLIST) {
        m_nConnectRow = -1;
        if (value == m_setup.listKind)
            ListClearRows(ConnectList());
    } else if (code == m_setup.itemCode) {
        OnListItem(value);
    } else {
        return false;
    }
    return true;
}

void CBtConnectPage::SetConnectCell(const WCHAR* text)
{
    IHVRCtrlBase* list = ConnectList();
    // The list may have shrunk since the row was remembered, so a row outside it is skipped.
    if (list && m_nConnectRow >= 0 && m_nConnectRow < ListRowCount(list))
        ListSetCell(list, m_nConnectRow, kConnectColumn, text);
}

void CBtConnectPage::OnBtState(LPARAM value)
{
    // These two updates happen for every report. The rest runs once per change of state, judged by
    // the value shared by all objects of the class: a repeated state returns at the comparison
    // below.
    m_nBtState = static_cast<int>(value);
    ApplyCallState(value);
    const int state = static_cast<int>(value);
    if (state == m_owner.handledState.load())
        return;
    m_owner.handledState.store(state);
    // A clear still pending from an earlier failure would otherwise wipe the text of the new
    // attempt.
    StopTimerUnderLock();
    IHVRCtrlBase* list = ConnectList();
    if (state == kBtStateConnecting) {
        m_bConnecting = 1;
        SetConnectCell(kTextConnecting);
        if (list)
            list->SendCtrlMsg(kListSetCurSel, static_cast<WPARAM>(-1), 1);
    } else if (state == kBtStateIdle) {
        // Idle counts as a failure only when this object saw the attempt begin.
        if (m_bConnecting) {
            m_bConnecting = 0;
            SetConnectCell(kTextConnectFailed);
            if (list)
                list->SendCtrlMsg(kListSetCurSel, static_cast<WPARAM>(-1), 1);
            // The timer is periodic, but its first accepted tick stops it. If timeSetEvent fails
            // it returns 0, which reads as no timer running.
            m_uConnectTimer =
                timeSetEvent(kConnectFailedMs, kConnectTimerResolution, ConnectTimerProc(), 0, TIME_PERIODIC);
        }
    } else {
        // Any other state ends the attempt without a failure text: the status cell is blanked and
        // the row forgotten.
        m_bConnecting = 0;
        if (list && m_nConnectRow >= 0 && m_nConnectRow < ListRowCount(list)) {
            ListSetCell(list, m_nConnectRow, kConnectColumn, u"");
            m_nConnectRow = -1;
        }
    }
    if (state == kBtStateIdle || state == kBtStateConnecting)
        OnAttemptStateChange();
}

void CBtConnectPage::OnLinkState2(LPARAM value)
{
    // Once either state value has reached the linked range, the status column belongs to
    // OnBtState.
    if (m_nBtState >= kBtStateLinked || value >= kBtStateLinked)
        return;
    IHVRCtrlBase* list = ConnectList();
    if (!list)
        return;
    const int rows = ListRowCount(list);
    for (int row = 0; row < rows; ++row)
        ListSetCell(list, row, kConnectColumn, u"");
    list->SendCtrlMsg(kListSetCurSel, static_cast<WPARAM>(-1), 1);
    OnAttemptStateChange();
}

void CBtConnectPage::OnListItem(LPARAM block)
{
    IHVRCtrlBase* list = ConnectList();
    if (!block || !list)
        return;
    BTLISTITEMINFO item;
    std::memcpy(&item, reinterpret_cast<const void*>(block), sizeof(item));
    if (item.m_CurList != m_setup.listKind)
        return;
    if (item.m_uIndex == 0) {
        NKDbgPrintfW(u"CBtConnectPage: list item at position 0 ignored\n");
        return;
    }
    const std::u16string name = BoundedText(item.m_szDeviceName, BTLISTITEMINFO::kDeviceNameChars);
    const int rows = ListRowCount(list);
    // Positions count from 1. With 2 rows, position 3 appends a row and position 2 rewrites row 1;
    // position 5 also just appends, leaving no gap.
    if (static_cast<unsigned>(rows) < static_cast<unsigned>(item.m_uIndex))
        ListAppendRow(list, name);
    else
        ListSetCell(list, item.m_uIndex - 1, 0, name);
}

void CBtConnectPage::RememberSelectedRow()
{
    IHVRCtrlBase* list = ConnectList();
    if (!list)
        return;
    if (m_nConnectRow >= 0)
        ListSetCell(list, m_nConnectRow, kConnectColumn, u"");
    m_nConnectRow = ListCurrentRow(list);
}

void CBtConnectPage::HandSelectedRow()
{
    // Only the row is read under the lock. The service is called after it is released, so a report
    // arriving meanwhile can take the lock.
    int row = -1;
    {
        CPageAutoLock lock(m_Lock);
        row = ListCurrentRow(ConnectList());
    }
    if (m_pPhoneLinkSvc)
        m_pPhoneLinkSvc->SelectListItem(row, m_uSubPageID);
}

void CBtConnectPage::Tick(BtConnectClass& owner, UINT timerId)
{
    // Held to the end, this lock keeps the page alive. The order is class lock first, page lock
    // second; taking them the other way round elsewhere could deadlock.
    const std::lock_guard<std::mutex> classLock(owner.lock);
    CBtConnectPage* page = owner.page;
    if (!page)
        return;
    {
        CPageAutoLock lock(page->m_Lock);
        // A tick already under way when its timer was stopped carries an id that no longer matches
        // and ends here.
        if (page->m_bClosing || timerId == 0 || timerId != page->m_uConnectTimer)
            return;
        page->StopTimerUnderLock();
        page->SetConnectCell(kTextConnectCleared);
        page->m_nConnectRow = -1;
    }
    page->KillStoppedTimers(); // on the timer's own thread: does not wait
}
