#pragma once
// CDeviceSearchPage: the phone sub page 9: the Bluetooth devices that a
// device search of the phone service finds, the search started and stopped
// with one button (the page itself starts one when it is entered with an
// empty list), and a connection to the chosen device, whose course the
// row's status column shows (CBtConnectPage).
//
// Threads: as CBtConnectPage; the connect button and the list picks read the
// list and the remembered row under the page lock.

#include "handsfree/CBtConnectPage.h"

class CDeviceSearchPage : public CBtConnectPage {
public:
    CDeviceSearchPage();
    ~CDeviceSearchPage() override;

    int InitPage() override;
    LRESULT DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam) override;
    void InqInfo() override;
    LONG OnBluetoothInfo(UINT code, LPARAM value) override;

    static void CALLBACK TimerProc(UINT timerId, UINT message, DWORD_PTR user, DWORD_PTR, DWORD_PTR);

    // The class's last handled state and its most recent object.
    static BtConnectClass m_DeviceSearchClass;

protected:
    void CreateCtrls() override;
    LPTIMECALLBACK ConnectTimerProc() const override { return &TimerProc; }

private:
    void SetUpList(int columnWidth);
    void OnSearchState(LPARAM value);
};
