#pragma once
// CHVRAudioSetPage: the audio settings sub page (sub-page id 15). Up to ten
// level columns (step buttons, value, slider, label), two check boxes and a
// sound-effect row on the first tab; a balance grid with four arrows on the
// second. Which items exist, their maximums and the grid's step count come
// from AudioSvc's item block (code 224), which lays the columns out again;
// single item values update one control. Keys go to AudioSvc (common keys to
// CommSvc); the page keeps only the values last reported.
//
// Threads: AudioSvc's reports arrive as WM_HVRSETAUDIOINFO through the page's
// WindowProc, maybe on a service thread; the page takes its page lock (PageGuard) there and
// in each window-thread entry.

#include "host/AudioBlocks.h"
#include "settings/frame/CHVRAudioSvcPage.h"

class CHVRAudioSetPage : public CHVRAudioSvcPage {
public:
    CHVRAudioSetPage();
    ~CHVRAudioSetPage() override;

    // Binds AudioSvc, then the base's set-up, the grid colour, the check
    // boxes' initial state, the menu mark and the query of every item.
    int InitPage() override;
    void InitLanguage() override;
    // Keys to AudioSvc or CommSvc, the tab switch, the sliders' positions;
    // the rest to the base.
    LRESULT DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam) override;
    // WM_HVRSETAUDIOINFO to OnHVRSetAudioInfo; returns 1.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void UpdateTabPage(int bBalanceTab) override;
    void MoveAudioCtrls() override;

    LRESULT OnHVRSetAudioInfo(UINT code, LPARAM value);
    void UpdateAudioAllAtbuInfo(STAUDIOATBU block);
    void UpdateAudioYinXiao(long effect);
    // The sound-effect row laid out beside zero, one or two check boxes.
    void MoveYinXiaoCtrls(bool bEffect, bool bCheck4, bool bCheck17);
    void InitCheckBoxCtrls();

protected:
    void CreateCtrls() override;

private:
    void OnScroll(WPARAM wParam);
    void ShowLevel(int item, LPARAM value);
    void ShowGridPoint(int item, LPARAM value);
    void RebuildGrid(int steps);
    void RecreateGrid();
    void SendGridCell();
    void InvalidateBalanceArea();
    bool LevelPresent(int item) const;
    void PlaceColumn(int item, int x, int y0, int gapX, int gapY, int colW, int btnH, int sliderW, int sliderH,
                     int textH);
    void CollapseColumn(int item);
    void CreateColumn(int item, UINT upperKey, UINT lowerKey);
    IHVRCtrlBase* MakeCtrl(const GUID& kind, UINT id, const RECT& rect, std::initializer_list<int> images);
    void ShowIf(UINT id, bool show);
    void ShowIf(IHVRCtrlBase* control, bool show);
    void CacheColumns();
    IHVRCtrlBase* Column(int item, UINT part) const;

    BYTE m_bBalanceTab;
    int m_nBalanceMax;
    int m_nBalanceX;
    int m_nBalanceY;
    int m_bFunAudioInfo[18];
    int m_bTabSwitch;
    int m_bBalanceMode;
    BYTE m_byAudioValue[18];
    RECT m_rcBalanceArea;
    RECT m_rcBalanceGrid;
    // The level columns' controls, looked up once after the set-up (the
    // page never makes them again); null where the layout has none.
    IHVRCtrlBase* m_apColumn[18][5];
};
