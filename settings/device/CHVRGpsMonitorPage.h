#pragma once
// CHVRGpsMonitorPage: the GPS monitor sub page (sub-page id 6). 800 ms after
// its controls are made it asks the host processor to attach the receiver
// monitor to the page window (once per load of the plug-in); the host then
// reports receiver records as WM_HVRSETTINGINFO 254, shown in a text box and
// four read-outs. A reset button has the host reset the receiver and runs a
// progress bar of seven 400 ms steps.
//
// Threads: SettingSvc's reports may come on a service thread; the page takes
// its page lock (PageGuard) in WindowProc, in each window-thread entry and in its timer
// callback. The timers have no
// window; their callback finds the page through m_pMonitor, which the
// constructor sets and the destructor clears after stopping the timers.

#include "common/CHVRString.h"
#include "host/GpsBlocks.h"
#include "settings/frame/CHVRSettingBase.h"

class CHVRGpsMonitorPage : public CHVRSettingBase {
public:
    CHVRGpsMonitorPage();
    ~CHVRGpsMonitorPage() override;

    // The base's set-up (controls, texts) under the page's lock.
    int InitPage() override;
    int ClosePage() override;
    int ShowPage(int show) override;
    void InitLanguage() override;
    // The reset button, then every message to the base.
    LRESULT DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSettingInfo(UINT code, LPARAM value) override;
    // A receiver record: string 1 into the text box, then the host told it
    // was shown, then strings 3 to 6 after their labels; nothing without the
    // host processor.
    void UpdateDisplay(stGpsMonDatas record);

    static void CALLBACK OnMonitorTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time);

    // The page last made, for the timer callback; null when it is gone.
    static CHVRGpsMonitorPage* m_pMonitor;
    // Set once the monitor window is handed to the host; kept while the
    // plug-in is loaded.
    static int m_bBindWnd;

protected:
    void CreateCtrls() override;

private:
    void ScanBaud();
    void ResetProgress();
    void StartReset();
    void ShowLabels();

    UINT m_uScanTimer;
    UINT m_uProgressTimer;
    int m_nProgress;
    COLORREF m_crMonitor[5];
    RECT m_rcMonitor;
};
