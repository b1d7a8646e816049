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

#include "host/AudioBlocks.h"
#include "settings/frame/CHVRAudioSvcPage.h"

class CHVRDspSetPage : public CHVRAudioSvcPage {
public:
    CHVRDspSetPage();
    ~CHVRDspSetPage() override;

    int InitPage() override;
    void InitLanguage() override;
    LRESULT DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void UpdateTabPage(int tab) override;
    void MoveAudioCtrls() override;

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

    RECT m_rcBalanceArea;
};
