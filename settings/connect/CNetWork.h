#pragma once
// CNetWork: the 3G dial-up sub page (sub-page id 18). The user picks a
// country and, in it, an operator; the countries come from
// "3GCountryInfo.ini" in the program folder, each country's operators from
// the operator file it names there. OK stores the choice as the section
// [CurRas] of "RasInfo.ini" in the flash root and tells the dial-up program
// (the window titled "HvrDialer"). A status line shows CommSvc's code-257
// report, a summary line the stored operator and country.
//
// Threads: the lifecycle and the input (DefWindowProcW) run on the host's
// window thread; WindowProc may come from a service thread. Both take the
// page lock around their work on the controls and never call a service or
// another window while holding it. Once the page starts to go (m_bClosing)
// WindowProc drops every message.

#include "settings/frame/CHVRSettingBase.h"

#include "common/CHVRString.h"

#include <vector>

class CNetWork : public CHVRSettingBase {
public:
    CNetWork();
    ~CNetWork() override;

    // The base's set-up (SettingSvc, controls, texts), the lists, the stored
    // choice and its preselection, the summary line and the status request.
    // Returns 1.
    int InitPage() override;
    // Hides the page and stops the card timer when one runs; returns 0.
    int ClosePage() override;
    void InitLanguage() override;
    // Country and operator picks and OK; then the base's DefWindowProcW,
    // whose result is returned.
    LRESULT DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The status report (WM_HVRCOMMINFO 257), under the page lock; then the
    // base's WindowProc (1).
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Set-up of the two lists.
    void InitIECtrls();
    // Reads the countries and their operator files and lists the countries.
    void ReadCountryini();
    // Lists the operators of the country selected in the country list.
    void GetThe3GServerList();
    // Timer callback: asks for the status again when the card program comes
    // or goes. Nothing starts this timer.
    static void CALLBACK OnTimer(HWND window, UINT message, UINT_PTR idEvent, DWORD time);

protected:
    void CreateCtrls() override;

private:
    void CreateCtrlsInCode();
    void ReadStoredChoice();
    void ShowSummary();
    void Preselect();
    void SelectRow(UINT listId, int row);
    int SelectedRow(UINT listId);
    void OnListSelect(UINT listId, LPARAM row);
    bool OnOk();
    bool WriteOperatorChoice(int op);
    bool WriteFirstCountry();
    void AskNetState();
    void TellDialer();
    void ClearOperators();

    std::vector<CHVRString> m_All3GServerList;
    std::vector<CHVRString> m_AllCountryList;
    std::vector<CHVRString> m_AllCountry3GSeaverPath;
    UINT m_bClosing;
    int m_n3GServerCount;
    UINT m_uTimerID;
    BOOL m_bAppOnCard;
    WCHAR m_szIniPath[MAX_PATH];
    CHVRString m_strCountry;
    CHVRString m_strOperator;
    // The page lock is the base's PageGuard.
};

// The page that OnTimer serves; cleared when it goes.
extern CNetWork* g_pNetWorkPage;
