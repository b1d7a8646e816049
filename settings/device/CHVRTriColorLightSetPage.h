#pragma once
// CHVRTriColorLightSetPage: the key-light colour sub page (sub-page id 10):
// an 8 x 8 palette whose tapped cell goes to SettingSvc (command 5) and is
// marked by a frame, and three value bars whose buttons' keys SettingSvc
// handles. The controls are built in code; values and the cell come from
// SettingSvc (read at start, then reports 3 and 10).
//
// Threads: SettingSvc's reports may come on a service thread; the page takes
// its page lock (PageGuard) in WindowProc and in each window-thread entry.

#include "settings/frame/CHVRSettingBase.h"

class CHVRTriColorLightSetPage : public CHVRSettingBase {
public:
    CHVRTriColorLightSetPage();
    ~CHVRTriColorLightSetPage() override;

    // The base's set-up (controls, texts) under the page's lock.
    int InitPage() override;
    int ClosePage() override;
    int ShowPage(int show) override;
    void InitLanguage() override;
    // The pen-up selects the cell under it; every message then goes to the
    // base.
    LRESULT DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonDown(UINT flags, POINT point) override;
    LRESULT OnSettingInfo(UINT code, LPARAM value) override;

    // fromService: (a, b) is a cell {column, row}; otherwise a touch (x, y).
    void ShowColorIdx(int a, int b, bool fromService);

protected:
    void CreateCtrls() override;

private:
    void CreateBar(size_t bar, INT value);
    void ShowValues(const INT (&values)[3]);
    void SendPaletteKey();
};
