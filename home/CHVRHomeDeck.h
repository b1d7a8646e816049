#pragma once
// CHVRHomeDeck: the launcher page. It shows the tabbed grid of source and
// function buttons whose order and availability come from the MCU through
// CommSvc, the clock and date or the car logo, the tip box and the title of
// the current source, rebuilds itself on a skin colour change and sends
// every button press to CommSvc as a key.
//
// Threads: CommSvc and SettingSvc reports may reach WindowProc on a service
// thread. The page lock (re-entrant) covers WindowProc, DelCtrl and the
// button work of the window thread (DefWindowProcW, ShowPage, the pen and the
// tip timer), so a skin rebuild on a service thread never meets a press.

#include "home/ButtonPlaces.h"
#include "home/CPageCritSecLock.h"
#include "home/CLauncherBtnTable.h"
#include "common/CSvcHolder.h"
#include "host/CHVRPage.h"
#include "host/CommBlocks.h"

#include <vector>

struct ISettingSvc;
struct ISettingSvcData;
struct IHVRCtrlBase;

#if defined(__GNUC__)
#define HOMEDECK_API __attribute__((visibility("default")))
#else
#define HOMEDECK_API
#endif

// The MCU's button order (WM_HVRCOMMINFO 162): key codes in display order,
// 0xFF for an empty place.
inline constexpr int kFunsOrderKeys = 47;
inline constexpr int kFunsOrderSize = 72;
struct FUNSORDER {
    BYTE abyKeys[kFunsOrderKeys];
    BYTE abyRest[kFunsOrderSize - kFunsOrderKeys]; // not read
};
static_assert(sizeof(FUNSORDER) == kFunsOrderSize);

class CHVRHomeDeck final : public CHVRPage {
public:
    static constexpr int kFuncWords = 10;
    static constexpr int kImageSetSize = 4;

    CHVRHomeDeck();
    ~CHVRHomeDeck() override;
    CHVRHomeDeck(const CHVRHomeDeck&) = delete;
    CHVRHomeDeck& operator=(const CHVRHomeDeck&) = delete;

    int InitPage() override;
    int ClosePage() override;
    int ShowPage(int show) override;
    void InitLanguage() override;
    LRESULT DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonDown(UINT flags, POINT point) override;
    LRESULT OnLButtonUp(UINT flags, POINT point) override;
    LRESULT OnMouseMove(UINT flags, POINT point) override;
    void SwitchSubPage(UINT subPageId) override;

    // Deletes every control of the page and empties the button vector.
    void DelCtrl();
    // The button file and the alternative layout; nothing in the system
    // calls them.
    HOMEDECK_API int SaveBtnCfg();
    HOMEDECK_API int ReadBtnCfg(int& count, int* indices);
    HOMEDECK_API void MoveButtons();
    // The same empty body as CreateCtrls.
    HOMEDECK_API void InitialPointer();

    static void CALLBACK OnTimerProc(HWND window, UINT message, UINT_PTR timerId, DWORD time);

    HOMEDECK_API static int m_bReloadingCtrls;

protected:
    void CreateCtrls() override;

private:
    // Set-up.
    void InitButton();
    void BindSettingSvc();
    void SendFixedCtrlSetup();
    void SendCtrlMsgIf(UINT ctrlId, UINT code, WPARAM wParam, LPARAM lParam);
    void EnableCtrlIf(UINT ctrlId, BOOL enable);
    void ShowCtrlIf(UINT ctrlId, int show);
    void QueryComm(UINT code);
    void QuerySettings();

    // Reports of CommSvc.
    void OnCommInfo(WPARAM code, LPARAM lParam);
    void OnDateTime(LPARAM block);
    void OnPermission(LPARAM block);
    void OnDateMode(LPARAM value);
    void OnCurSource(LPARAM value);
    void OnButtonOrder(LPARAM block);
    void OnFunctionEx(LPARAM block);
    void OnSkinColour(LPARAM value);
    void OnLogoChanged();
    void OnLogoInfo(LPARAM block);

    // Input.
    void OnCommand(UINT ctrlId);
    LRESULT OnBtnState(WPARAM wParam, LPARAM lParam);
    void OnTipRule(UINT ctrlId);

    // Buttons.
    void SetCurCtrlKeyID(UINT ctrlId);
    int GetTheMediaOrderOfTheKey(BYTE key);
    void ArderByMcu(FUNSORDER order);
    void CreateMainButtons();
    IHVRCtrlBase* MakeGridButton(UINT ctrlId);
    void CreateArrows();
    IHVRCtrlBase* MakeArrow(UINT ctrlId, const int (&images)[2]);
    void PlaceButton(IHVRCtrlBase* button, int place);
    void TurnTab(int tab);
    void ShowArrowsForTab(int tab);
    void EnableByPermission();
    void SetButtonTexts();

    // Clock, logo, tip and title.
    void CheckLogoAndTime(int flag);
    void ShowView();
    void LoadCfgFile();
    void SaveCfgFile();
    void GetCurLogo();
    void ReloadingColorSkin(BYTE colour);
    void UpdateMediaSource(BYTE source);
    void CreateTipCtrls();
    void ShowTip(int show);
    bool LogoPermitted() const;

    // Fields, in their documented order.
    DWORD m_anFuncAllowed[kFuncWords];
    int m_nMoveCount;
    int m_nMoveFirst;
    BYTE m_byIconMode;
    int m_bTipShown;
    BYTE m_byCurSource;
    int m_bPageShown;
    int m_bLogoLoaded;
    BYTE m_abyLogoInfo[17];
    int m_anBtnImages[home::kPlaceCount][kImageSetSize];
    RECT m_rcBtn[home::kPlaceCount];
    RECT m_rcBtnText[home::kPlaceCount];
    // The holder stands where the service pointer stood (one pointer wide);
    // m_pISettingSvcData is its data interface, valid while it is held.
    CSvcRef<ISettingSvc, ISettingSvcData> m_pISettingSvc;
    ISettingSvcData* m_pISettingSvcData;
    BYTE m_bySkinColour;
    int m_nDateMode;
    int m_nTabCount;
    int m_nCurTab;
    int m_nLogoShowMode;
    BYTE m_abyOrder[home::kLauncherBtnCount];
    std::vector<IHVRCtrlBase*> m_vecButtons;
    BYTE m_bySubPage;
    BYTE m_byLayoutVariant;
    CPageCritSec m_CPageCritSec;
};
