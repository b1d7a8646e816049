#pragma once
// CHVRLangSetPage: the language sub page (sub-page id 8). One row button per
// language that the host offers, the current one marked; a tap asks the host,
// one second later, to switch to that language and then tells the MCU the
// language's number (its place in "CountryName.lng") through CommSvc. It also
// follows the language reports of CommSvc.
//
// The controls are always built in code. The page registers its own callback
// with CommSvc, uses the host processor (kept by the base class) and its
// language list and command interfaces, and keeps its own reference on the
// host layer, from which it asks the flag pictures' indices.
//
// Threads: everything, the one-second timer included (a window timer without
// a window), runs on the host's window thread.

#include "settings/frame/CHVRSettingBase.h"

#include "common/CHVRString.h"
#include "settings/device/LangSetIds.h"

#include <vector>

class CHVRLangSetPage : public CHVRSettingBase {
public:
    CHVRLangSetPage();
    // Kills a pending switch timer, unregisters from CommSvc, lets go of the
    // kept host layer and forgets the page for the timer callback.
    ~CHVRLangSetPage() override;

    // Index 0 with a non-null pointer: the page keeps its own reference
    // (replacing the one it held). Then the base's.
    LONG AddInterfacePointer(void* pointer, int index) override;
    // CommSvc callback, the host's language list, then the base's set-up.
    int InitPage() override;
    // Hides the page; returns 0.
    int ClosePage() override;
    void DetachServices() override;
    int ShowPage(int show) override;
    // Paging arrows, flag commands (choose a language) and row taps; then the
    // base's DefWindowProcW, whose result is returned.
    LRESULT DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam) override;
    // CommSvc's language report; WM_HVRSETTINGINFO to OnSettingInfo. Returns 1.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Reads the MCU language list from "CountryName.lng".
    void GetAllLanguage();
    // The index of the named flag picture in the flag skin; -1 without the
    // host layer or its skin index.
    int GetCountryNameIndex(const WCHAR* flagName);
    // Sends the number of every MCU list entry equal to the host's current
    // language; returns 0.
    int SendLangIndexToMcu();
    // Shows the rows of the current screen.
    void MoveLangBtns();
    // The one-second switch timer.
    static void CALLBACK OnSetLanguageTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time);

protected:
    void CreateCtrls() override;

private:
    int LanguageCount() const;
    int ScreenSize() const;
    int FirstRowOfScreen() const;
    void ChooseLanguage(int index);
    void OnRowTapped(UINT rowId);
    void OnLanguageReport(LPARAM report);
    void KillSwitchTimer();
    void CreateRows();
    void CreateFlags();
    void CreateArrows();
    bool CurrentLanguage(WCHAR* name, int size);

    IHostLayer* m_pKeptLayer;
    std::vector<CHVRString> m_vtLangNames;
    std::vector<CHVRString> m_vtFlagNames;
    WCHAR m_szCurLang[settings::lang::kLangNameChars];
    WCHAR m_szFlagSkin[settings::lang::kLangNameChars];
    std::vector<IHVRCtrlBase*> m_vtPCtrlGuoqi;
    int m_nShowBtnsIdx;
    UINT_PTR m_uTimerId;
    int m_nSelIdx;
    int m_nLastLangReport;
    int m_nCurScreen;
    std::vector<CHVRString> m_vtMcuLangs;
    // The page's own registration for CommSvc's reports (on the CommSvc the
    // host handed it, one reference of its own).
    CSvcHolder m_commReports;

    // The most recently constructed language page, for the timer callback;
    // cleared when that page goes.
    static CHVRLangSetPage* s_pLangPage;
};
