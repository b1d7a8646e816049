#pragma once
// CHVRDspSetPage: the sound processor's sub page (sub-page id 22). Three
// tabs: the balance grid with its arrows, a nine-band equaliser with the
// sound-effect name, and three check boxes with five read-outs. Every
// control comes from the layout (no code-built set, no keys bound here);
// AudioSvc's info block (code 0xE002 a report, 0xE003 the grid's set-up) is
// applied to the controls directly, and nothing is kept between reports.
//
// Threads: AudioSvc's reports may come on a service thread; the page takes
// its page lock (PageGuard) in WindowProc and in each window-thread entry.

#include "common/CSvcHolder.h"
#include "host/AudioBlocks.h"
#include "host/IAudioSvc.h"
#include "settings/frame/CHVRSettingBase.h"

class CHVRDspSetPage : public CHVRSettingBase {
public:
    CHVRDspSetPage();
    ~CHVRDspSetPage() override;

    int InitPage() override;
    int ClosePage() override;
    int ShowPage(int show) override;
    void InitLanguage() override;
    LRESULT DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // AudioSvc, then the base's SettingSvc.
    void DetachServices() override;

    // Added operations, in this order (as the audio page's).
    virtual void UpdateTabPage(int tab);
    virtual void MoveAudioCtrls();

    LRESULT OnHVRSetAudioInfo(UINT code, LPARAM value);
    void UpdateAudioYinXiao(long effect);
    void InitCheckBoxCtrls();

protected:
    void CreateCtrls() override;

private:
    void OnScroll(WPARAM wParam);
    void SetUpGrid(const stDspInfo& info);
    void RecreateGrid();
    void ApplyReportItem(const stDspInfo& info, int item);
    void ShowBand(const stDspInfo& info, size_t band);
    void ShowGridPoint(const stDspInfo& info);
    void ShowRange(UINT first, UINT last, bool show);
    void InvalidateBalanceArea();

    CSvcRef<IAudioSvc> m_pIAudioSvc;
    RECT m_rcBalanceArea;
};
