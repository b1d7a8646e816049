#pragma once
// CMusicPage: the phone sub page 8, music streamed from the phone: the
// streaming state picture (animated while playing), four player buttons whose
// keys go to the phone service, the streaming device's name and, where the
// layout gives them, three player texts.
//
// Timers: a 500 ms animation timer (from the first opening until the page
// goes) and a 2000 ms timer that asks the service three times for the
// streaming device after each opening; both without a window, on the window
// thread, finding the page through m_pThis. Their ticks take the page lock,
// since reports (under the same lock, any thread) write the state and the
// picture they read.

#include "handsfree/CBtBasePage.h"

#include <vector>

class CMusicPage : public CBtBasePage {
public:
    CMusicPage();
    ~CMusicPage() override;

    LRESULT DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam) override;
    void InqInfo() override;
    LONG OnBluetoothInfo(UINT code, LPARAM value) override;
    void DeleteSelfCtrl() override;

    static void CALLBACK TimerProc(HWND window, UINT message, UINT_PTR timerId, DWORD time);

    static CMusicPage* m_pThis;          // the music page; window thread only
    static UINT m_uQueryA2DPTime;        // queries sent by the current query timer
    static int m_nAnimFrame;             // never reset

protected:
    void CreateCtrls() override;

private:
    void OnAnimTick();
    void OnQueryTick();
    void ShowA2dpPicture(int image);
    void ShowDeviceName(LPARAM block);
    void ShowPlayerTexts(LPARAM block);
    void KillQueryTimer();
    void KillAnimTimer();

    int m_nA2dpState;
    UINT_PTR m_uAnimTimerID;
    UINT_PTR m_uQueryTimerID;
    std::vector<UINT> m_vtCtrlID;
};
