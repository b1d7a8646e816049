// CWifiPage: the Wi-Fi sub page.

#include "settings/connect/CWifiPage.h"

#include "settings/connect/ListRows.h"
#include "settings/connect/WifiIds.h"

#include "common/ModulePath.h"
#include "host/CtrlMsgCodes.h"
#include "host/IHVRCtrlBase.h"
#include "host/IHostLayer.h"
#include "host/IHostXmlReader.h"
#include "host/Messages.h"
#include "host/ServiceIds.h"
#include "platform/Debug.h"
#include "platform/Timer.h"

#include <cstring>

using namespace settings::wifi;
using settings::connect::SendListCell;

// Shows the networks that WlanSvc reports, lets the user connect, forget or rescan, and takes a
// key from an on-screen keyboard. Reports enter through WindowProc, which updates the record
// vector, the list control and the state flags under the page lock. Clicks enter through
// DefWindowProcW, whose handlers return a PendingCmd that is posted after the lock is released.
// m_vtWifiList holds the service's own record pointers in the order of the list rows, so a row
// leads to a record and that pointer goes back as the command's value. The global pointer is how
// the static timer callback finds the page.
CWifiPage* g_pWifiPage = nullptr;

namespace {

// Zeroes a buffer that held a key; the stores are not left out as dead.
void ZeroKey(WCHAR* buffer, size_t count)
{
    volatile WCHAR* p = buffer;
    for (size_t i = 0; i < count; ++i)
        p[i] = 0;
}

// The record as WlanSvc filled it, without its key.
LISTWIFIITEMINFO ReadRecord(const LISTWIFIITEMINFO* record)
{
    LISTWIFIITEMINFO copy;
    std::memcpy(&copy, record, sizeof(copy));
    ZeroKey(copy.tchKey, kWifiTextChars);
    // Ends an SSID that fills its array, because OnListItem builds a string from it and reads up
    // to the terminator.
    copy.tchSSID[kWifiTextChars - 1] = 0;
    return copy;
}

bool IsHexDigit(WCHAR c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// Stops at the end of the array even without a terminator, and then returns kWifiTextChars.
size_t KeyLength(const WCHAR* key)
{
    size_t length = 0;
    while (length < kWifiTextChars && key[length])
        ++length;
    return length;
}

// A key id that is not in the table gives the first symbol, so the caller gets a character for any
// id.
WCHAR SymbolOf(UINT keyId)
{
    for (const SymbolKey& key : kSymbolKeyTable)
        if (key.keyId == keyId)
            return key.symbol;
    return kSymbolKeyTable[0].symbol;
}

} // namespace

CWifiPage::CWifiPage()
    : m_bClosing(0), m_szConnectKey{}, m_rcSignal{}, m_bWifiCard(0), m_bConnected(0), m_byConnectState(0),
      m_byDisconnectState(0), m_nKeyboardMode(kModeCapitals), m_bFirstCardState(1), m_bKeyboardShown(0),
      m_uTimerID(0)
{
    m_uSubPageID = kSubPageId;
    SetSkinPath(kSkinFile);
    g_pWifiPage = this;
}

CWifiPage::~CWifiPage()
{
    {
        // The block ends before DetachWlanSvc, which must run without the lock. With the flag set
        // first, a report that was waiting for the lock returns without touching the page.
        const PageGuard lock(*this);
        m_bClosing = 1;
    }
    DetachWlanSvc();
    KillMyTimer();
    ClearKey();
    if (g_pWifiPage == this)
        g_pWifiPage = nullptr;
}

// ---------------------------------------------------------------------------
// WlanSvc

void CWifiPage::BindWlanSvc()
{
    const SvcBindSpec spec = {kLibWlanSvc, nullptr, &CLSID_WlanSvc, &IID_IWlanSvc, nullptr};
    // A failed bind leaves the page usable: PostWifiCmd then drops its commands and InitPage skips
    // its queries.
    if (!m_pWlanSvc.Bind(spec, &CHVRPage::OnMcuEventCallBack, this))
        NKDbgPrintfW(u"CWifiPage: WlanSvc not bound\n");
}

void CWifiPage::DetachServices()
{
    {
        const PageGuard lock(*this);
        m_bClosing = 1;
    }
    // Only ends the reports. The pointer stays valid for the last command and the release in
    // DetachWlanSvc.
    m_pWlanSvc.Detach();
    CHVRSettingBase::DetachServices();
}

// Unregistering waits for a running report, which may be waiting for the
// page lock: never called with the lock held.
void CWifiPage::DetachWlanSvc()
{
    if (!m_pWlanSvc)
        return;
    // Detaching first means that no report can arrive while the page goes. The command saying that
    // the page is hidden has to be posted before Release gives the pointer up.
    m_pWlanSvc.Detach();
    m_pWlanSvc->PostWifiCmd(WM_HVRWIFIINFO, kWifiCmdShown, 0);
    m_pWlanSvc.Release();
}

// To be called without the page lock. Handlers with nothing to send return {}, and cmd.send is
// what lets a command through.
void CWifiPage::PostWifiCmd(const PendingCmd& cmd)
{
    if (cmd.send && m_pWlanSvc)
        m_pWlanSvc->PostWifiCmd(WM_HVRWIFIINFO, cmd.code, cmd.value);
}

// ---------------------------------------------------------------------------
// Controls

void CWifiPage::CreateCtrls()
{
    SetSkinPath(kSkinFile);
    WCHAR layout[MAX_PATH] = {};
    if (MakeModulePath(layout, MAX_PATH, kLayoutFile) == 0)
        NKDbgPrintfW(u"CWifiPage: layout path does not fit\n");
    stCtrlNode* head = nullptr;
    // Without a usable layout no controls are created. ShowCtrl and EnableWifiCtrl skip ids that
    // they do not find.
    if (m_pXmlReader && layout[0] && m_pXmlReader->GetXmlCtrlList(layout, &head) && head) {
        for (stCtrlNode* node = head; node; node = node->pNext)
            CreateCtrlFromData(node->pData, m_uSubPageID);
    }
    HighLightOneBtn(kMenuBtnId);
}

void CWifiPage::ShowCtrl(UINT ctrlId, bool show)
{
    IHVRCtrlBase* control = GetCtrlById(static_cast<int>(ctrlId));
    if (control)
        control->ShowCtrl(show ? 1 : 0);
}

void CWifiPage::InitIECtrls()
{
    ShowCtrl(kNotice, false);
    // These are the controls that EnableWifiCtrl switches as a group. Assigning the whole vector
    // starts it afresh, before the spare icons that exist are added to it below.
    m_vtWifiCtrlID = {kCtrl6161, kPageUp, kPageDown, kNetList, kPageUp, kCtrl6164,
                      kPageDown, kRescanBtn, kConnectBtn, kForgetBtn};
    for (UINT id = kFirstSpareIcon; id <= kLastSpareIcon; ++id) {
        IHVRCtrlBase* icon = GetCtrlById(static_cast<int>(id));
        if (!icon)
            continue;
        m_vtWifiCtrlID.push_back(id);
        icon->ShowCtrl(0);
    }

    IHVRCtrlBase* list = GetCtrlById(kNetList);
    if (list) {
        list->SendCtrlMsg(kListSetup260, 0, 2);
        ListColumn name = {kNameColumn, kNameColumnWidth, kColumnFormat};
        list->SendCtrlMsg(kListAddColumn, reinterpret_cast<WPARAM>(&name), sizeof(name));
        ListColumn saved = {kSavedColumn, kSavedColumnWidth, kColumnFormat};
        list->SendCtrlMsg(kListAddColumn, reinterpret_cast<WPARAM>(&saved), sizeof(saved));
        list->SendCtrlMsg(kListSetRowHeight, kRowHeight, 0);
        list->SendCtrlMsg(kListSetup280, 0, 0);
        list->SendCtrlMsg(kListSetup281, 1, 1);
    }
    // Saves where the layout placed each signal icon. ShowSignelCtrl puts an icon back on this
    // rectangle each time it changes the image, so the areas must be read before any icon is
    // shown.
    for (int n = 0; n < kSignalIcons; ++n) {
        IHVRCtrlBase* icon = GetCtrlById(static_cast<int>(kFirstSignal + n));
        if (icon)
            icon->GetCtrlArea(&m_rcSignal[n]);
    }
    IHVRCtrlBase* panel = GetCtrlById(kKeyboardPanel);
    if (panel)
        panel->EnableCtrl(TRUE);
    // Sets the first captions. The argument has no effect, since the mode comes from
    // m_nKeyboardMode.
    SwitchBigCase(0);
}

// ---------------------------------------------------------------------------
// Lifecycle

int CWifiPage::InitPage()
{
    CHVRSettingBase::InitPage();
    {
        // InitIECtrls hides the notice that ShowWifiDisconnet has just set, so it stays hidden
        // until a report brings it back. ShowSignelCtrls comes last because it needs the
        // rectangles saved there.
        const PageGuard lock(*this);
        ShowWifiDisconnet();
        ShowKeyBoard(0);
        InitIECtrls();
        ShowSignelCtrls();
    }
    // Binding and querying happen after the guard ends, because the answers arrive in WindowProc,
    // which takes the same lock.
    BindWlanSvc();
    if (m_pWlanSvc) {
        for (UINT code : {kWifiListItem, kWifiCardState, kWifiConnected, kWifiInfo3, kWifiInfo4, kWifiCurRow})
            m_pWlanSvc->QueryWifiInfo(code, 0);
    }
    return 1;
}

int CWifiPage::ClosePage()
{
    // Comes before the guard because ShowPage posts a command to the service.
    ShowPage(0);
    const PageGuard lock(*this);
    KillMyTimer();
    return 0;
}

int CWifiPage::ShowPage(int show)
{
    // Tells the service 1 for shown and 0 for hidden before the base acts. Callers must not hold
    // the page lock.
    PostWifiCmd({kWifiCmdShown, show ? 1 : 0, true});
    return CHVRSettingBase::ShowPage(show);
}

void CWifiPage::InitLanguage()
{
    {
        const PageGuard lock(*this);
        SetCtrlText(kLangFile, kRescanBtn, kTextRescan);
        SetCtrlText(kLangFile, kConnectBtn, kTextConnect);
        SetCtrlText(kLangFile, kForgetBtn, kTextForget);
        // Makes the same three-way choice as ShowWifiConnect but changes the text only. The
        // visibility, the buttons and the timer stay as they are.
        if (!m_bWifiCard)
            SetNoticeText(kTextNoCard);
        else if (m_byConnectState == kStateBusy)
            SetNoticeText(kTextConnectFailed);
        else
            SetNoticeText(kTextConnecting);
    }
    CHVRSettingBase::InitLanguage();
}

// ---------------------------------------------------------------------------
// Security and signal

int CWifiPage::IsPrivacy(INT privacy, INT authMode)
{
    // Both values must differ from their open setting for a network to count as keyed. The result
    // picks the signal image and decides whether OnConnect asks for a key.
    return privacy != kPrivacyOff && authMode != kAuthOpen ? 1 : 0;
}

CHVRString CWifiPage::GetPrivacyStr(INT privacy, INT authMode)
{
    // WEP and no encryption are settled by the privacy value alone. Only for other values does the
    // authentication mode pick the label, and a mode outside the table gets kLabelOther.
    if (privacy == kPrivacyWep)
        return CHVRString(kLabelWep);
    if (privacy == kPrivacyOff)
        return CHVRString(kLabelPublic);
    for (const AuthLabel& entry : kAuthLabels)
        if (entry.authMode == authMode)
            return CHVRString(entry.label);
    return CHVRString(kLabelOther);
}

int CWifiPage::SignalImage(INT rssi, INT privacy, INT authMode)
{
    size_t level = 0;
    // Counts the bounds that the signal reaches, so their order does not matter: a signal that
    // reaches two of them has level 2, and one below all of them level 0. Each image table
    // therefore needs one entry more than there are bounds.
    for (INT bound : kSignalBounds)
        if (rssi >= bound)
            ++level;
    return IsPrivacy(privacy, authMode) ? kKeyedImages[level] : kOpenImages[level];
}

// ---------------------------------------------------------------------------
// Rows and icons

int CWifiPage::FindList(const LISTWIFIITEMINFO* record) const
{
    // Compares addresses, not names. Two records with the same SSID are two rows, and a network is
    // refreshed in place only when the report carries the same pointer as before.
    for (size_t i = 0; i < m_vtWifiList.size(); ++i)
        if (m_vtWifiList[i] == record)
            return static_cast<int>(i);
    return -1;
}

const LISTWIFIITEMINFO* CWifiPage::RowRecord(int row) const
{
    // A negative row or one past the end gives null, so callers can pass on what the list control
    // answers.
    if (row < 0 || row >= static_cast<int>(m_vtWifiList.size()))
        return nullptr;
    return m_vtWifiList[row];
}

int CWifiPage::CurrentRow()
{
    IHVRCtrlBase* list = GetCtrlById(kNetList);
    int row = kListSelectNone;
    if (list)
        list->SendCtrlMsg(kListGetCurSel, reinterpret_cast<WPARAM>(&row), 0);
    return row;
}

void CWifiPage::ShowSignelCtrls()
{
    IHVRCtrlBase* list = GetCtrlById(kNetList);
    int count = 0;
    int top = 0;
    if (list) {
        list->SendCtrlMsg(kListGetCount, reinterpret_cast<WPARAM>(&count), 0);
        list->SendCtrlMsg(kListGetTopIndex, reinterpret_cast<WPARAM>(&top), 0);
    }
    for (int k = 0; k < kSignalIcons; ++k) {
        // The icons lie over the visible rows, and icon k belongs to row top + k. With 6 rows and
        // top row 4, icons 0 and 1 show rows 4 and 5 and the later ones are hidden. This has to
        // run again after each scroll, insertion or deletion.
        const LISTWIFIITEMINFO* record = count >= 1 && top + k < count ? RowRecord(top + k) : nullptr;
        if (!record) {
            ShowCtrl(kFirstSignal + k, false);
            continue;
        }
        const LISTWIFIITEMINFO fields = ReadRecord(record);
        ShowSignelCtrl(k, fields.nRssi, fields.nPrivacy, fields.nAuthMode);
    }
}

void CWifiPage::ShowSignelCtrl(int icon, INT rssi, INT privacy, INT authMode)
{
    // The icon number indexes m_rcSignal below, so it is checked here first.
    if (icon < 0 || icon >= kSignalIcons)
        return;
    IHVRCtrlBase* control = GetCtrlById(static_cast<int>(kFirstSignal + icon));
    if (!control)
        return;
    control->SetImages(m_szSkinPath, 1, SignalImage(rssi, privacy, authMode));
    control->SetCtrlRect(&m_rcSignal[icon]);
    control->ShowCtrl(1);
}

// ---------------------------------------------------------------------------
// Notice line and buttons

void CWifiPage::SetNoticeText(int entry)
{
    SetCtrlText(kLangFile, kNotice, entry);
}

// The notice is visible only while there is no connection. The timer is stopped first and started
// again only in the last branch, so the two texts shown with disabled buttons are not timed out.
void CWifiPage::ShowWifiConnect()
{
    KillMyTimer();
    ShowCtrl(kNotice, m_bConnected == 0);
    if (!m_bWifiCard) {
        SetNoticeText(kTextNoCard);
        EnableWifiCtrl(0);
    } else if (m_byConnectState == kStateBusy) {
        SetNoticeText(kTextConnectFailed);
        EnableWifiCtrl(0);
    } else {
        AddMyTimer();
        SetNoticeText(kTextConnecting);
        EnableWifiCtrl(1);
    }
}

void CWifiPage::ShowWifiDisconnet()
{
    // Started ahead of the branches, so the failure text is timed out too. The no-card text is
    // not, because OnTimer hides the line only while a card is present.
    AddMyTimer();
    ShowCtrl(kNotice, m_bConnected != 0);
    if (!m_bWifiCard) {
        SetNoticeText(kTextNoCard);
        EnableWifiCtrl(0);
    } else if (m_byDisconnectState == kStateBusy) {
        SetNoticeText(kTextDisconnectFailed);
        EnableWifiCtrl(0);
    } else {
        SetNoticeText(kTextDisconnected);
        EnableWifiCtrl(1);
    }
}

void CWifiPage::ShowNoticeInfo()
{
    // With the timer stopped, the no-card line stays until another report changes it.
    KillMyTimer();
    SetNoticeText(kTextNoCard);
    ShowCtrl(kNotice, true);
    EnableWifiCtrl(0);
}

void CWifiPage::EnableWifiCtrl(int enable)
{
    // The vector is empty until InitIECtrls has run, so an earlier call changes nothing.
    for (UINT id : m_vtWifiCtrlID) {
        IHVRCtrlBase* control = GetCtrlById(static_cast<int>(id));
        if (control)
            control->EnableCtrl(enable ? TRUE : FALSE);
    }
}

void CWifiPage::AddMyTimer()
{
    // Stopping the old timer first keeps at most one running, with its id in m_uTimerID. A failed
    // SetTimer returns 0, which here means that there is no timer.
    KillMyTimer();
    m_uTimerID = SetTimer(m_hWnd, kNoticeTimerId, kNoticeTimerMs, &CWifiPage::OnTimer);
}

void CWifiPage::KillMyTimer()
{
    if (m_uTimerID == 0)
        return;
    KillTimer(m_hWnd, m_uTimerID);
    m_uTimerID = 0;
}

void CALLBACK CWifiPage::OnTimer(HWND window, UINT message, UINT_PTR idEvent, DWORD time)
{
    CWifiPage* page = g_pWifiPage;
    if (!page)
        return;
    const PageGuard lock(*page);
    // A tick that was queued before the timer was stopped can still arrive. The zero id rejects
    // it.
    if (page->m_uTimerID == 0 || idEvent != page->m_uTimerID)
        return;
    if (page->m_bWifiCard)
        page->ShowCtrl(kNotice, false);
}

// ---------------------------------------------------------------------------
// Keyboard

void CWifiPage::ClearKey()
{
    ZeroKey(m_szConnectKey, kWifiTextChars);
}

void CWifiPage::ShowKeyText()
{
    IHVRCtrlBase* display = GetCtrlById(kKeyDisplay);
    if (!display)
        return;
    WCHAR mask[kWifiTextChars] = {};
    const size_t length = KeyLength(m_szConnectKey);
    // Shows one mask character for each typed one, so the key itself never reaches the display.
    // The second condition keeps the last cell zero as the terminator.
    for (size_t i = 0; i < length && i + 1 < kWifiTextChars; ++i)
        mask[i] = kMaskChar;
    display->SetText(mask);
}

void CWifiPage::ShowKeyBoard(int show)
{
    // Runs for showing and for hiding: the keyboard opens with an empty key and leaves none behind
    // when it closes. A caller that needs the key must copy it before calling this.
    ClearKey();
    m_bKeyboardShown = show ? 1 : 0;
    if (show && m_pHostLayer) {
        for (UINT id = kKeyboardPanel; id <= kLastKeyboardCtrl; ++id) {
            IHVRCtrlBase* control = GetCtrlById(static_cast<int>(id));
            if (!control)
                continue;
            m_pHostLayer->RemoveLayerCtrl(control);
            m_pHostLayer->AddLayerCtrl(control);
        }
    }
    ShowKeyText();
    for (UINT id = kKeyboardPanel; id <= kLastExtraKey; ++id)
        ShowCtrl(id, show != 0);
    // The loop above also switched the extra keys, so this corrects them. They are hidden outside
    // symbol mode; in symbol mode all but kLastExtraKey are shown.
    if (m_nKeyboardMode != kModeSymbols) {
        for (UINT id = kFirstExtraKey; id <= kLastExtraKey; ++id)
            ShowCtrl(id, false);
    } else if (show) {
        for (UINT id = kFirstExtraKey; id <= kLastShownExtraKey; ++id)
            ShowCtrl(id, true);
        ShowCtrl(kLastExtraKey, false);
    }
}

void CWifiPage::SwitchBigCase(int)
{
    for (UINT d = 0; d <= kLastDigitKey - kFirstDigitKey; ++d) {
        IHVRCtrlBase* key = GetCtrlById(static_cast<int>(kFirstDigitKey + d));
        if (!key)
            continue;
        CHVRString caption;
        caption.Format(u"%d", static_cast<int>(d));
        key->SetText(caption);
    }
    // The captions and the typed characters come from the same table, so a key types what it
    // shows. The space key is hidden in this mode.
    if (m_nKeyboardMode == kModeSymbols) {
        ShowCtrl(kSpaceKey, false);
        for (const SymbolKey& entry : kSymbolKeyTable) {
            IHVRCtrlBase* key = GetCtrlById(static_cast<int>(entry.keyId));
            if (!key)
                continue;
            const WCHAR caption[2] = {entry.symbol, 0};
            key->SetText(caption);
            key->ShowCtrl(1);
        }
        return;
    }
    // InitIECtrls also comes through here while the keyboard is hidden, and the space key must not
    // appear alone then.
    if (m_bKeyboardShown)
        ShowCtrl(kSpaceKey, true);
    const WCHAR first = m_nKeyboardMode == kModeCapitals ? u'A' : u'a';
    // Relies on the letter keys having consecutive ids: kFirstLetterKey + 2 shows "C" or "c", and
    // OnKeyBroadKey does the same sum to get the character.
    for (UINT n = 0; n <= kLastLetterKey - kFirstLetterKey; ++n) {
        IHVRCtrlBase* key = GetCtrlById(static_cast<int>(kFirstLetterKey + n));
        if (!key)
            continue;
        const WCHAR caption[2] = {static_cast<WCHAR>(first + n), 0};
        key->SetText(caption);
    }
    for (UINT id = kFirstExtraKey; id <= kLastExtraKey; ++id)
        ShowCtrl(id, false);
}

// A passphrase runs to 63 characters; a 64th is taken only when it makes a
// key of 64 hex digits; nothing beyond.
void CWifiPage::OnKeyBroadKey(UINT keyId)
{
    size_t length = KeyLength(m_szConnectKey);
    if (keyId == kBackspaceKey) {
        // Backspace on an empty key changes nothing.
        if (length > 0)
            m_szConnectKey[length - 1] = 0;
        ShowKeyText();
        return;
    }
    // In symbol mode a letter key matches neither letter case, since both also test the mode, and
    // so ends up in SymbolOf with the extra keys.
    WCHAR c = 0;
    if (keyId == kSpaceKey)
        c = u' ';
    else if (keyId >= kFirstDigitKey && keyId <= kLastDigitKey)
        c = static_cast<WCHAR>(u'0' + (keyId - kFirstDigitKey));
    else if (keyId >= kFirstLetterKey && keyId <= kLastLetterKey && m_nKeyboardMode == kModeCapitals)
        c = static_cast<WCHAR>(u'A' + (keyId - kFirstLetterKey));
    else if (keyId >= kFirstLetterKey && keyId <= kLastLetterKey && m_nKeyboardMode == kModeSmall)
        c = static_cast<WCHAR>(u'a' + (keyId - kFirstLetterKey));
    else
        c = SymbolOf(keyId);

    // With 62 characters the next one is taken as the 63rd. With 63 it is taken only if it and all
    // the earlier ones are hex digits. With 64 neither test passes and the key stays as it is.
    bool take = length < static_cast<size_t>(kMaxPassphrase);
    if (length == static_cast<size_t>(kMaxPassphrase)) {
        take = IsHexDigit(c);
        for (size_t i = 0; take && i < length; ++i)
            take = IsHexDigit(m_szConnectKey[i]);
    }
    if (take) {
        // The longest write puts a character at index 63 and the terminator at index 64, so the
        // buffer needs at least 65 cells.
        m_szConnectKey[length] = c;
        m_szConnectKey[length + 1] = 0;
    }
    ShowKeyText();
}

// ---------------------------------------------------------------------------
// Input

CWifiPage::PendingCmd CWifiPage::OnConnect()
{
    const LISTWIFIITEMINFO* record = RowRecord(CurrentRow());
    if (!record)
        return {};
    const LISTWIFIITEMINFO fields = ReadRecord(record);
    // A keyed network without a saved key opens the keyboard and sends nothing yet; the connect
    // command then comes from OnKeyOk.
    if (IsPrivacy(fields.nPrivacy, fields.nAuthMode) && !fields.bSaved) {
        ShowKeyBoard(1);
        return {};
    }
    // Sends the service's own pointer, not the local copy, which ends with this call and has its
    // key zeroed.
    return {kWifiCmdConnect, reinterpret_cast<LPARAM>(record), true};
}

CWifiPage::PendingCmd CWifiPage::OnForget()
{
    const int row = CurrentRow();
    SendListCell(GetCtrlById(kNetList), kListSetItem, row, kSavedColumn, u" ");
    const LISTWIFIITEMINFO* record = RowRecord(row);
    // A network that is not saved has nothing to forget, so no command goes out.
    if (!record || !ReadRecord(record).bSaved)
        return {};
    return {kWifiCmdForget, reinterpret_cast<LPARAM>(record), true};
}

CWifiPage::PendingCmd CWifiPage::OnKeyOk()
{
    LISTWIFIITEMINFO* record = const_cast<LISTWIFIITEMINFO*>(RowRecord(CurrentRow()));
    // Needs a selected network and at least one typed character. Otherwise the keyboard stays open
    // and nothing is sent.
    if (!record || m_szConnectKey[0] == 0)
        return {};
    const LISTWIFIITEMINFO fields = ReadRecord(record);
    // The row is read again here, so the selection may by now be an open network, which takes no
    // key.
    if (!IsPrivacy(fields.nPrivacy, fields.nAuthMode))
        return {};
    WCHAR key[kWifiTextChars] = {};
    // Leaves the last cell zero, so the copy is terminated however long the typed key is.
    std::memcpy(key, m_szConnectKey, sizeof(WCHAR) * (kWifiTextChars - 1));
    // Writes the whole array, so nothing of a longer earlier key remains in the record after the
    // new one.
    std::memcpy(reinterpret_cast<BYTE*>(record) + offsetof(LISTWIFIITEMINFO, tchKey), key, sizeof(key));
    ZeroKey(key, kWifiTextChars);
    // Clears m_szConnectKey as well, so it has to come after the copy.
    ShowKeyBoard(0);
    return {kWifiCmdConnect, reinterpret_cast<LPARAM>(record), true};
}

// Runs under the page lock, so it returns the command instead of posting it.
CWifiPage::PendingCmd CWifiPage::OnCommand(UINT ctrlId)
{
    IHVRCtrlBase* list = GetCtrlById(kNetList);
    switch (ctrlId) {
    case kPageUp:
    case kPageDown:
        if (list)
            list->SendCtrlMsg(kListScroll, ctrlId == kPageUp ? 0 : 1, ctrlId == kPageUp ? 0 : 1);
        // Scrolling changes the top row, so the icons have to be matched to the rows again.
        ShowSignelCtrls();
        return {};
    case kRescanBtn: return {kWifiCmdRescan, 0, true};
    case kConnectBtn: return OnConnect();
    case kForgetBtn: return OnForget();
    case kNotice:
        if (m_bWifiCard)
            ShowCtrl(kNotice, false);
        return {};
    case kKeyOk: return OnKeyOk();
    case kModeKey:
        // The remainder leads from the last mode back to the first.
        m_nKeyboardMode = (m_nKeyboardMode + 1) % kModeCount;
        SwitchBigCase(m_nKeyboardMode);
        return {};
    case kCancelKey: ShowKeyBoard(0); return {};
    default: break;
    }
    // The OK, mode and cancel keys have returned from the switch already, so they type nothing
    // even if their ids lie inside these ranges.
    const bool typing = (ctrlId >= kFirstLetterKey && ctrlId <= kBackspaceKey) || ctrlId == kSpaceKey ||
                        (ctrlId >= kFirstExtraKey && ctrlId <= kLastKeyboardCtrl);
    if (typing)
        OnKeyBroadKey(ctrlId);
    return {};
}

LRESULT CWifiPage::DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND) {
        // Lives outside the guarded block so that the command is posted after the lock is
        // released.
        PendingCmd cmd;
        {
            const PageGuard lock(*this);
            cmd = OnCommand(LOWORD(wParam));
        }
        PostWifiCmd(cmd);
    }
    return CHVRSettingBase::DefWindowProcW(message, wParam, lParam);
}

// ---------------------------------------------------------------------------
// Reports

void CWifiPage::OnCardState(LPARAM present)
{
    const int card = present != 0 ? 1 : 0;
    // A repeated report changes nothing, so the list is not emptied again. The first one is
    // handled even when it says "no card", which equals the starting value.
    if (card == m_bWifiCard && !m_bFirstCardState)
        return;
    m_bFirstCardState = 0;
    m_bWifiCard = card;
    if (card) {
        ShowCtrl(kNotice, false);
        EnableWifiCtrl(1);
        return;
    }
    // Without a card the rows and the records are dropped together, and ShowSignelCtrls then finds
    // no row and hides the icons.
    m_bConnected = 0;
    IHVRCtrlBase* list = GetCtrlById(kNetList);
    if (list)
        list->SendCtrlMsg(kListDeleteItem, static_cast<WPARAM>(-1), 0);
    m_vtWifiList.clear();
    ShowSignelCtrls();
    ShowNoticeInfo();
}

// The report carries a record pointer; only whether there is one counts.
void CWifiPage::OnConnected(LPARAM record)
{
    m_bConnected = record != 0 ? 1 : 0;
    // A null record only removes the selection. The notice, its timer and the buttons stay as they
    // are.
    if (record == 0) {
        IHVRCtrlBase* list = GetCtrlById(kNetList);
        if (list) {
            list->SendCtrlMsg(kListShowItem, static_cast<WPARAM>(-1), 0);
            list->SendCtrlMsg(kListSetCurSel, static_cast<WPARAM>(-1), 0);
        }
        return;
    }
    // Clears a busy value left by an earlier attempt, which would otherwise make ShowWifiConnect
    // show the failure text and disable the buttons.
    m_byConnectState = 0;
    ShowWifiConnect();
}

void CWifiPage::OnCurRow(LPARAM row)
{
    IHVRCtrlBase* list = GetCtrlById(kNetList);
    if (list) {
        list->SendCtrlMsg(kListShowItem, static_cast<WPARAM>(row), 1);
        list->SendCtrlMsg(kListSetCurSel, static_cast<WPARAM>(row), 0);
    }
    // Showing the row may have scrolled the list, so the icons are matched again.
    ShowSignelCtrls();
}

void CWifiPage::OnConnectState(LPARAM state)
{
    m_byConnectState = static_cast<BYTE>(state);
    // Only 1 counts as connected. The flag must be set before ShowWifiConnect, which reads it to
    // decide whether the notice is visible.
    m_bConnected = state == 1 ? 1 : 0;
    ShowWifiConnect();
}

void CWifiPage::OnDisconnectState(LPARAM state)
{
    m_byDisconnectState = static_cast<BYTE>(state);
    // 1 means that the disconnect took place and 0 that the connection stands. Other values leave
    // the flag as it was.
    if (state == 1)
        m_bConnected = 0;
    else if (state == 0)
        m_bConnected = 1;
    ShowWifiDisconnet();
}

// A new record becomes the last row; a listed one is refreshed in its row.
void CWifiPage::OnListItem(LPARAM value)
{
    LISTWIFIITEMINFO* record = reinterpret_cast<LISTWIFIITEMINFO*>(value);
    // A null record announces no network and only refreshes the signal icons.
    if (!record) {
        ShowSignelCtrls();
        return;
    }
    const LISTWIFIITEMINFO fields = ReadRecord(record);
    int row = FindList(record);
    const bool listed = row >= 0;
    if (!listed) {
        // The record takes its place before the list is asked, which fixes the row: with three
        // networks listed, the new one is row 3.
        m_vtWifiList.push_back(record);
        row = static_cast<int>(m_vtWifiList.size()) - 1;
    }
    IHVRCtrlBase* list = GetCtrlById(kNetList);
    if (list) {
        CHVRString text(fields.tchSSID);
        text += GetPrivacyStr(fields.nPrivacy, fields.nAuthMode);
        const LRESULT result = SendListCell(list, listed ? kListSetItem : kListAppendItem, row, kNameColumn, text);
        // The control must answer with that same row. Otherwise the record is taken out again, or
        // each later row would lead to the wrong network.
        if (!listed && result != row) {
            NKDbgPrintfW(u"CWifiPage: the list took no row for a new network\n");
            m_vtWifiList.pop_back();
            ShowSignelCtrls();
            return;
        }
        // Written on a refresh too, so an empty text removes the mark from a network that is no
        // longer saved.
        SendListCell(list, kListSetItem, row, kSavedColumn,
                     fields.bSaved ? GetLanguageFileText(kLangFile, kTextSaved) : u"");
    }
    ShowSignelCtrls();
}

void CWifiPage::OnDelList(LPARAM value)
{
    const LISTWIFIITEMINFO* record = reinterpret_cast<const LISTWIFIITEMINFO*>(value);
    IHVRCtrlBase* list = GetCtrlById(kNetList);
    // A null record empties the whole list.
    if (!record) {
        m_vtWifiList.clear();
        if (list)
            list->SendCtrlMsg(kListDeleteItem, static_cast<WPARAM>(-1), 0);
    } else {
        const int row = FindList(record);
        // The pointer is only compared, never read through, and an unknown one changes nothing.
        // Erasing the same row in both places moves the later ones up together: with row 1
        // removed, row 2 becomes row 1 in each.
        if (row >= 0) {
            m_vtWifiList.erase(m_vtWifiList.begin() + row);
            if (list)
                list->SendCtrlMsg(kListDeleteItem, static_cast<WPARAM>(row), 0);
        }
    }
    ShowSignelCtrls();
}

LRESULT CWifiPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const PageGuard lock(*this);
    // Read under the lock, as the destructor and DetachServices set it there. A closing page
    // answers 1 without calling the base.
    if (m_bClosing)
        return 1;
    if (message == WM_HVRWIFIINFO) {
        switch (wParam) {
        case kWifiCardState: OnCardState(lParam); break;
        case kWifiConnected: OnConnected(lParam); break;
        case kWifiCurRow: OnCurRow(lParam); break;
        case kWifiConnectState: OnConnectState(lParam); break;
        case kWifiDisconnectState: OnDisconnectState(lParam); break;
        case kWifiListItem: OnListItem(lParam); break;
        case kWifiDelList: OnDelList(lParam); break;
        default: break;
        }
    }
    return CHVRSettingBase::WindowProc(message, wParam, lParam);
}
