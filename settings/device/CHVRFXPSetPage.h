#pragma once
// CHVRFXPSetPage: the FXP switch sub page (sub-page id 9): nine two-state
// buttons and a check button mirroring SettingSvc's switch states, an action
// button whose text and key follow SettingSvc's action state, and a status
// banner. Every key goes to SettingSvc through the base.
//
// Threads: SettingSvc's reports may come on a service thread; the page takes
// its page lock (PageGuard) in WindowProc and in each window-thread entry.

#include "settings/device/FxpSetIds.h"
#include "settings/frame/CHVRSettingBase.h"

class CHVRFXPSetPage : public CHVRSettingBase {
public:
    CHVRFXPSetPage();
    ~CHVRFXPSetPage() override;

    int InitPage() override;
    int ClosePage() override;
    int ShowPage(int show) override;
    void InitLanguage() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSettingInfo(UINT code, LPARAM value) override;

    // Shows the states of a status record; null does nothing.
    void UpdateBntsShow(const settings::fxp::stFXPBtnsStatus* status);

protected:
    void CreateCtrls() override;

private:
    void ReadStates();
    void QueryReports();
    void ApplyAction(INT state, bool needButton);
    void ShowBanner(BYTE status);
    void MakeCtrl(const settings::fxp::FxpCtrl& def);
};
