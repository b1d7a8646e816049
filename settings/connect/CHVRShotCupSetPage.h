#pragma once
// CHVRShotCupSetPage: the shortcut-key sub page (sub-page id 17). One button
// per function the unit offers (CommSvc's function flags, report 160), seven
// to a row; the user drags a function onto one of the key slots along the
// bottom edge (their number comes with the key record, report 249), and the
// page hands its whole copy of the record to CommSvc (SendCommMsg 13). 200 ms
// after a drop the page hides and shows itself again, which asks for the
// flags once more.
//
// Threads: everything runs on the host's window thread; the refresh timer
// has no window and finds its page through g_pShotCupPage, which the
// destructor clears after killing the timer.

#include "settings/frame/CHVRSettingBase.h"

#include "settings/connect/ShotCupIds.h"

#include <vector>

class CHVRShotCupSetPage : public CHVRSettingBase {
public:
    CHVRShotCupSetPage();
    ~CHVRShotCupSetPage() override;

    // The base's set-up, the table, then the requests 160 and 249.
    int InitPage() override;
    int ClosePage() override;
    // Shown: marks the menu button and asks for the flags; hidden: drops a
    // carried button. Then the base's.
    int ShowPage(int show) override;
    void InitLanguage() override;
    // Reports 160 and 249 (and WM_HVRSETTINGINFO to OnSettingInfo); 1.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSettingInfo(UINT code, LPARAM value) override;
    // Picking up, carrying and dropping a function button.
    LRESULT OnLButtonDown(UINT flags, POINT point) override;
    LRESULT OnLButtonUp(UINT flags, POINT point) override;
    LRESULT OnMouseMove(UINT flags, POINT point) override;

    static void CALLBACK OnTimerProc(HWND window, UINT message, UINT_PTR idEvent, DWORD time);

protected:
    void CreateCtrls() override;
    void InitButtons();
    void CreateMainButtons();
    void MoveShotCupCtrls();
    int IsPickOneBtn(POINT point);
    void GetPickedBtnIfo(UINT ctrlId);
    void OnSetShotCupState(POINT point);

private:
    struct PickedBtnInfo {
        int nCode;
        int nText;
        int nImage;
    };

    void OnFunctionFlags(LPARAM block);
    void OnKeyRecord(LPARAM block);
    void SetUpCarried(IHVRCtrlBase* carried);
    void StyleButton(IHVRCtrlBase* button, int text);
    void KillRefreshTimer();

    std::vector<IHVRCtrlBase*> m_vtShownBtns;
    bool m_abShown[settings::shotcup::kEntryCount];
    stShotCupKeys m_stKeys;
    int m_bPicked;
    UINT m_nPickedBtnID;
    PickedBtnInfo m_stPicked;
    RECT m_rcKeySlot[settings::shotcup::kMaxSlots];
    UINT_PTR m_uRefreshTimer;
};

// The page the refresh timer serves; cleared when it goes.
extern CHVRShotCupSetPage* g_pShotCupPage;
