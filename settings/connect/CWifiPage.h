#pragma once
// CWifiPage: the Wi-Fi sub page (sub-page id 20). It lists the networks that
// WlanSvc reports, one row each (name and security label, saved marker,
// signal icon), and lets the user connect (typing the key on the page's own
// keyboard when the network needs one and is not saved), forget a saved
// network, rescan and page through the list. A notice line shows the card
// state and the outcome of the connect and disconnect reports.
//
// WlanSvc owns the network records; the page keeps pointers to them
// (m_vtWifiList) until WlanSvc reports their removal, and row i of the list
// always shows m_vtWifiList[i].
//
// Threads: the lifecycle, the input (DefWindowProcW) and the card-notice
// timer run on the host's window thread; WindowProc may come from a service
// thread. Every one of them works on the list, the records and the controls
// under the page lock (PageGuard) and calls WlanSvc only after
// letting it go, so a service that reports from inside a command never meets
// the lock held. Once the page starts to go (m_bClosing) WindowProc drops
// every message; the page is detached from WlanSvc, outside the lock, before
// any of its members go.
//
// The typed key never reaches the debug output; its buffer is zeroed when
// the keyboard opens or closes and when the page goes.

#include "settings/frame/CHVRSettingBase.h"

#include "common/CHVRString.h"
#include "common/CSvcHolder.h"
#include "host/IWlanSvc.h"
#include "host/WifiBlocks.h"

#include <vector>

class CWifiPage : public CHVRSettingBase {
public:
    CWifiPage();
    ~CWifiPage() override;

    // The base's set-up (SettingSvc, controls, texts), the notice, the
    // keyboard (closed), the list and icons, then WlanSvc and its requests
    // 16, 1, 2, 3, 4, 5. Returns 1.
    int InitPage() override;
    // Hides the page and stops the card-notice timer; returns 0.
    int ClosePage() override;
    // Tells WlanSvc whether the page is shown; then the base's ShowPage.
    int ShowPage(int show) override;
    void InitLanguage() override;
    // The page's buttons and keys; then the base's DefWindowProcW, whose
    // result is returned.
    LRESULT DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam) override;
    // WlanSvc's reports, under the page lock; then the base's WindowProc (1).
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Takes the page off WlanSvc (waiting for a running report), then off
    // SettingSvc; called by the frame before the page is deleted, never with
    // the page lock held.
    void DetachServices() override;

    // Whether a network of this privacy value and authentication mode needs
    // a key.
    static int IsPrivacy(INT privacy, INT authMode);
    // Its security label, "(WEP)", "(PUBLIC)", "(WPA2 PSK)", ...
    static CHVRString GetPrivacyStr(INT privacy, INT authMode);
    // The signal icon's image in the page's skin.
    static int SignalImage(INT rssi, INT privacy, INT authMode);

    void InitIECtrls();
    void ShowKeyBoard(int show);
    // Captions and keys of the current keyboard mode (the argument is not
    // read).
    void SwitchBigCase(int unused);
    void OnKeyBroadKey(UINT keyId);
    void ShowSignelCtrls();
    void ShowSignelCtrl(int icon, INT rssi, INT privacy, INT authMode);
    void ShowWifiConnect();
    void ShowWifiDisconnet();
    void ShowNoticeInfo();
    void EnableWifiCtrl(int enable);
    // The record's row, -1 when it is not listed.
    int FindList(const LISTWIFIITEMINFO* record) const;
    void AddMyTimer();
    void KillMyTimer();
    static void CALLBACK OnTimer(HWND window, UINT message, UINT_PTR idEvent, DWORD time);

protected:
    void CreateCtrls() override;

private:
    // A WlanSvc command decided under the lock and sent after it.
    struct PendingCmd {
        UINT code = 0;
        LPARAM value = 0;
        bool send = false;
    };

    PendingCmd OnCommand(UINT ctrlId);
    PendingCmd OnConnect();
    PendingCmd OnForget();
    PendingCmd OnKeyOk();
    void PostWifiCmd(const PendingCmd& cmd);
    void BindWlanSvc();
    void DetachWlanSvc();

    void OnCardState(LPARAM present);
    void OnConnected(LPARAM record);
    void OnCurRow(LPARAM row);
    void OnConnectState(LPARAM state);
    void OnDisconnectState(LPARAM state);
    void OnListItem(LPARAM record);
    void OnDelList(LPARAM record);

    int CurrentRow();
    const LISTWIFIITEMINFO* RowRecord(int row) const;
    void ShowCtrl(UINT ctrlId, bool show);
    void SetNoticeText(int entry);
    void ShowKeyText();
    void ClearKey();

    std::vector<UINT> m_vtWifiCtrlID;
    std::vector<LISTWIFIITEMINFO*> m_vtWifiList;
    UINT m_bClosing;
    CSvcRef<IWlanSvc> m_pWlanSvc;
    WCHAR m_szConnectKey[kWifiTextChars];
    RECT m_rcSignal[5];
    int m_bWifiCard;
    int m_bConnected;
    BYTE m_byConnectState;
    BYTE m_byDisconnectState;
    int m_nKeyboardMode;
    int m_bFirstCardState;
    int m_bKeyboardShown;
    UINT_PTR m_uTimerID;
};

// The page that OnTimer serves; cleared when it goes.
extern CWifiPage* g_pWifiPage;
