#pragma once
// CarComfortElectPage: the comfort electronics page (sub page 35): up to two
// rows (one a slider read-out with its unit) and a list of information
// records whose texts come from the numbered record file the car names.
// The list opens and closes by buttons; while it is open the rows are
// hidden. It lays nothing out and has no tab arrows.

#include "vehicle/CHVRCanBusSubPage.h"

#include "host/CarBusBlocks.h"

#include <vector>

class CarComfortElectPage : public CHVRCanBusSubPage {
public:
    CarComfortElectPage();
    ~CarComfortElectPage() override;

    void InitLanguage() override;
    LRESULT DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void OnCtrlsMade() override;
    void InitSubPageFuns(const CARSETSUBPAGEFUNS& flags);
    void TurnCurTab(int tab);
    void ShowList(int show);

    int m_nItemsPerTab;
    int m_nTabCount;
    int m_nCurTab;
    CARSETSUBPAGEFUNS m_stHeldFuns;
    int m_bFunsHeld;
    int m_bListShown;
    std::vector<std::vector<UINT>> m_vecSubFuns;

private:
    void SetUpList();
    void TakeFlags(const BYTE* block);
    void ShowValue(const CARCOMFORTELECTINFO& info);
    void UpdateRecList(const CARRECORDSET& records);
    void ShowRange(UINT first, UINT last, int show);
};
