#pragma once
// CHVRTimeSetPage: the time and time-zone sub page (sub-page id 7). Five
// pickers (year, month, day, hour, minute) with step buttons, a zone picker
// with two step buttons, and four switches. Each date or time step is sent
// to SettingSvc at once (command 4). A zone step is applied one second after
// the last one (or by the destructor, when the page goes first): the host
// processor converts the shown time and applies the zone, SettingSvc gets
// the zone's label index (command 6) and the converted time.
//
// Threads: SettingSvc's reports may come on a service thread; the page takes
// its page lock (PageGuard) in WindowProc, in each window-thread entry and in its timer
// callback. The zone timer has
// no window; its callback finds the page through g_pTimeSetPage, which the
// constructor sets and the destructor clears.

#include "common/CHVRString.h"
#include "settings/frame/CHVRSettingBase.h"

#include <vector>

class CHVRTimeSetPage : public CHVRSettingBase {
public:
    CHVRTimeSetPage();
    ~CHVRTimeSetPage() override;

    int InitPage() override;
    int ClosePage() override;
    int ShowPage(int show) override;
    void InitLanguage() override;
    // The step buttons, then every message to the base (switch keys).
    LRESULT DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam) override;
    // CommSvc's date and time (WM_HVRCOMMINFO 6) and WM_HVRSETTINGINFO.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSettingInfo(UINT code, LPARAM value) override;

    // Sends the shown date and time (command 4); nothing when a picker is
    // missing.
    void NotfyMcuTimeChange();
    void TimeShowChange(const SYSTEMTIME& time);
    // Command 6 with the index of the zone's label; nothing for a label the
    // table does not have.
    void SendTimeZoneToMcu(CHVRString zone);
    static UINT Monthdays(UINT year, UINT month);
    static void CALLBACK TimerProc(HWND window, UINT message, UINT_PTR idEvent, DWORD time);

protected:
    void CreateCtrls() override;

private:
    bool ReadPicker(UINT id, int* index, CHVRString* text);
    bool PickerNumber(UINT id, int& number);
    void Select(UINT id, int entry);
    bool Step(UINT id, bool next);
    void FillNumbers(UINT id, int first, int last, int digits);
    void FillHours();
    void FillZones();
    void OnCommand(UINT id);
    void StepDay(bool next);
    void StepDate(UINT id, bool next);
    void ClampDay();
    void StepZone(bool next);
    void ApplyZone();
    bool ShownTime(SYSTEMTIME& time);
    void ShowDateTime(LPARAM block);
    void SetSwitch(UINT id, bool on);
    void ShowSwitchRow(bool compact);
    void ChangeHourMode(int hour24);

    UINT m_uZoneTimer;
    std::vector<CHVRString> m_arrTimeZones;
    CHVRString m_strCurZone;
    int m_b24Hour;
    // The host list's index of each zone picker entry (empty names are not
    // listed).
    std::vector<int> m_vtZoneHostIndex;
};

extern CHVRTimeSetPage* g_pTimeSetPage;
