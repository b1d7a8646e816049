#pragma once
// CPairRecordPage: the list form of the paired devices page (sub page 4):
// the paired devices sent one list item at a time, the service's current
// pair index, and the course of a connection attempt in the chosen row's
// status column (CBtConnectPage). The frame never opens it; it is made
// through the plug-in's page maker.
//
// Threads: as CBtConnectPage; the connect button and the list picks read the
// list, the remembered row and the pair-index hold under the page lock.

#include "handsfree/CBtConnectPage.h"

class CPairRecordPage : public CBtConnectPage {
public:
    CPairRecordPage();
    ~CPairRecordPage() override;

    LRESULT DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam) override;
    void InqInfo() override;
    LONG OnBluetoothInfo(UINT code, LPARAM value) override;

    static void CALLBACK TimerProc(UINT timerId, UINT message, DWORD_PTR user, DWORD_PTR, DWORD_PTR);

    // The class's last handled state and its most recent object.
    static BtConnectClass m_PairRecordClass;

protected:
    void CreateCtrls() override;
    void OnAttemptStateChange() override { m_bPairIndexSet = 0; }
    LPTIMECALLBACK ConnectTimerProc() const override { return &TimerProc; }

private:
    void OnCurPairIndex(LPARAM value);

    int m_bPairIndexSet;
};
