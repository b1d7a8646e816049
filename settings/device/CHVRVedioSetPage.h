#pragma once
// CHVRVedioSetPage: the picture settings sub page (sub-page id 4): three
// sliders with their values and four picture-mode buttons, the current one
// disabled. Every control comes from the layout; slider moves go to
// SettingSvc as settings commands 1 to 3, and the page shows what SettingSvc
// reports (codes 2 and 7). The mode buttons' keys go to SettingSvc through
// the base.
//
// Threads: SettingSvc's reports may come on a service thread; the page takes
// its page lock (PageGuard) in WindowProc and in each window-thread entry.

#include "settings/frame/CHVRSettingBase.h"

class CHVRVedioSetPage : public CHVRSettingBase {
public:
    CHVRVedioSetPage();
    ~CHVRVedioSetPage() override;

    int InitPage() override;
    int ClosePage() override;
    int ShowPage(int show) override;
    void InitLanguage() override;
    // A slider's move to SettingSvc, then every message to the base.
    LRESULT DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSettingInfo(UINT code, LPARAM value) override;

protected:
    void CreateCtrls() override;

private:
    void OnSliderMoved(UINT sliderId);
    void ShowValues(LPARAM block);
    void ShowMode(LPARAM block);
};
