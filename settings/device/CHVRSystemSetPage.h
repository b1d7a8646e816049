#pragma once
// CHVRSystemSetPage: the system settings sub page (sub-page ids 1 and 2).
// Up to six on/off switch rows in two columns, the look of three switches
// that only the layout places, and one level kept by CommSvc: four preset
// buttons send fixed values, a slider with plus and minus sends a value in
// steps of 10. SettingSvc tells which rows, presets and slider group exist
// (code 32) and the switch states (code 1 and the synchronous read); the
// switches' keys go to SettingSvc through the base class's routing.
//
// Threads: SettingSvc and CommSvc reports may reach WindowProc on a service
// thread; the page takes its page lock (PageGuard) in WindowProc and in each window-thread
// operation that touches its controls (InitPage, ShowPage, ClosePage,
// DefWindowProcW), so a report never meets the controls half made.

#include "settings/device/SystemSetIds.h"
#include "settings/frame/CHVRSettingBase.h"

#include <utility>
#include <vector>

class CHVRSystemSetPage : public CHVRSettingBase {
public:
    CHVRSystemSetPage();
    ~CHVRSystemSetPage() override;

    // The base's set-up (binding, layout or CreateCtrls, texts), then the
    // presence and state queries, the level query, and the menu mark;
    // returns 1.
    int InitPage() override;
    // Hides the page; returns 0.
    int ClosePage() override;
    int ShowPage(int show) override;
    void InitLanguage() override;
    // Presets, plus, minus and the slider send the level to CommSvc; then
    // the base's DefWindowProcW, whose result is returned.
    LRESULT DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam) override;
    // WM_HVRSETTINGINFO to OnSettingInfo; the CommSvc level to the slider.
    // Returns 1.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Code 1: switch states; code 32: presence. lParam points to an
    // stSystemGongn. Returns 0.
    LRESULT OnSettingInfo(UINT code, LPARAM value) override;

    // Rebuilds the row and preset lists from a presence record and places
    // them; a null record is ignored.
    void ShowCtrl(const settings::system::stSystemGongn* presence);
    // Places the listed rows in two columns and spreads the listed presets.
    void MoveCtrlsNew();

protected:
    void CreateCtrls() override;

private:
    using RowCtrls = std::pair<IHVRCtrlBase*, IHVRCtrlBase*>; // label, switch

    void ApplyStates(const settings::system::stSystemGongn& states);
    void CreateRow(const settings::system::SwitchRow& row, const settings::system::stSystemGongn& states,
                   bool stateRead, bool isFirst);
    void CreatePreset(const settings::system::Preset& preset, LONG fontHeight);
    void SetSwitchImages(IHVRCtrlBase* control, int image);
    void SetStrictState(IHVRCtrlBase* control, INT state);
    void HideSliderGroup();
    void ShowLevel(LPARAM value);
    void SendLevel(int value);
    bool ReadSlider(int* position, int* maximum);
    void OnCommand(UINT ctrlId);
    bool ReadStateRecord(settings::system::stSystemGongn& states);

    std::vector<RowCtrls> m_vtRows;
    std::vector<IHVRCtrlBase*> m_vtPresets;
    settings::system::stSystemGongn m_stDefaultPresence;
};
