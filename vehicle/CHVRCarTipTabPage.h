#pragma once
// CHVRCarTipTabPage<Page>: a tab page with the self-closing tip. A press on
// either button of the tip row (kTipOpenA, kTipOpenB) shows the tip and
// (re)starts its 3000 ms window timer on the host window; the timer hides the
// tip and stops. Every flags block hides the tip without stopping the timer.
//
// Each page class (Page) has its own m_pCarPageThis, its newest object, which
// the class's static TimerProc reaches the page through. The destructor
// stops the timer and clears m_pCarPageThis when it is this page, so a late
// tick finds no page and does nothing.

#include "vehicle/CHVRCarTabPage.h"

#include "host/Messages.h"
#include "platform/Timer.h"

template <class Page>
class CHVRCarTipTabPage : public CHVRCarTabPage {
public:
    CHVRCarTipTabPage(const CarSubPageInfo& info, const CarTabTable& table)
        : CHVRCarTabPage(info, table), m_uTipTimerID(0)
    {
        m_pCarPageThis = this;
    }

    ~CHVRCarTipTabPage() override
    {
        ReleaseCarBus();
        StopTipTimer();
        if (m_pCarPageThis == this)
            m_pCarPageThis = nullptr;
    }

    LRESULT DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND) {
            const UINT command = LOWORD(wParam);
            if (command == vehicle::kTipOpenA || command == vehicle::kTipOpenB)
                OpenTip();
        }
        return CHVRCarTabPage::DefWindowProcW(message, wParam, lParam);
    }

    static void CALLBACK TimerProc(HWND window, UINT message, UINT_PTR timerId, DWORD tickCount)
    {
        CHVRCarTipTabPage* page = m_pCarPageThis;
        if (!page || timerId == 0 || timerId != page->m_uTipTimerID)
            return;
        page->StopTipTimer();
        page->ShowTipBk(FALSE);
    }

    static CHVRCarTipTabPage* m_pCarPageThis;

protected:
    void OnRowsPlaced() override { ShowTipBk(FALSE); }

    UINT m_uTipTimerID;

private:
    void OpenTip()
    {
        StopTipTimer();
        ShowTipBk(TRUE);
        m_uTipTimerID = static_cast<UINT>(SetTimer(m_hWnd, vehicle::kTipTimerId, vehicle::kTipTimerMs, &TimerProc));
    }

    void StopTipTimer()
    {
        if (m_uTipTimerID == 0)
            return;
        KillTimer(m_hWnd, m_uTipTimerID);
        m_uTipTimerID = 0;
    }
};

template <class Page>
CHVRCarTipTabPage<Page>* CHVRCarTipTabPage<Page>::m_pCarPageThis = nullptr;
