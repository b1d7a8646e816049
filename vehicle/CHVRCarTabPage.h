#pragma once
// CHVRCarTabPage: the engine of the vehicle tab pages. A page lists the
// settings items the car supports (its flags block), a fixed number of rows
// per tab, turns tabs with a previous and a next arrow, and writes each
// item's value text from its values block. Everything that differs between
// pages is in the page's CarTabTable; a page class is a thin class that hands
// its table in (and may add its own handling around the engine's).
//
// Each flags block rebuilds the rows; the tab shown is kept, clamped to the
// last tab the new block leaves. Until the first flags block every row keeps
// the visibility its layout gave it.

#include "vehicle/CHVRCanBusSubPage.h"
#include "vehicle/CarTabTable.h"

#include "host/CarBusBlocks.h"

#include <vector>

class CHVRCarTabPage : public CHVRCanBusSubPage {
public:
    CHVRCarTabPage(const CarSubPageInfo& info, const CarTabTable& table);
    ~CHVRCarTabPage() override;

    // Tab arrows (as the table's arrow mode says), then the base.
    LRESULT DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The flags and values codes, then the base.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void InitSubPageFuns(const CARSETSUBPAGEFUNS& flags);
    // One row: listed when supported and its required control exists
    // (which is then enabled as bEnable says), else hidden.
    void AddSubCtrlsToVector(UINT ctrl1, UINT ctrl2, UINT ctrl3, UINT ctrl4, int supported, int enable);
    void MoveSubCtrlFuns();
    void TurnCurTab(int tab);
    // Steps 1 and 2 of a flags block: the rows listed from the table. A page
    // with its own row rule lists them with ListRow and HideRow instead.
    virtual void BuildRows(const CARSETSUBPAGEFUNS& flags);
    void ListRow(const stSubFunsRow& row);
    void HideRow(const stSubFunsRow& row);
    // Runs on every flags block after the rows are placed and before the
    // tab is turned; nothing here.
    virtual void OnRowsPlaced();
    // The tip of the comfort, wiper and audio pages: its two controls shown
    // or hidden together, the first enabled when it exists.
    void ShowTipBk(int show);
    // Values block (uValuesSize bytes): each rule's byte to its control's
    // text. A page with rules beyond the table's adds them after these.
    virtual void ShowValues(const BYTE* block);
    // The entry of the value texts' file.
    const WCHAR* ValueText(int entry);

    const CarTabTable& Table() const { return m_table; }
    void EnableSubCtrl(UINT ctrlId, BOOL enable);

    // Fields, in their documented order.
    RECT m_rcColumn1[kCarTabMaxPlaces];
    RECT m_rcColumn2[kCarTabMaxPlaces];
    RECT m_rcColumn3[kCarTabMaxPlaces];
    RECT m_rcColumn4[kCarTabMaxPlaces];
    int m_nItemsPerTab;
    int m_nTabCount;
    int m_nCurTab;
    std::vector<stSubFunsRow> m_vecSubFuns;

    // Places one listed row at a position of its tab; a page with a layout
    // of its own places it itself.
    virtual void PlaceRow(const stSubFunsRow& row, int position);
    RECT* Column(int column);

private:
    void AddRow(const CarRow& row, int supported, int enable);
    void ShowRow(const stSubFunsRow& row, BOOL show);

    const CarTabTable& m_table;
};
