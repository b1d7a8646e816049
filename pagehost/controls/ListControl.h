#pragma once
// ListControl: rows of cells (one cell per column, each a text and a data
// value), a current row, the row last picked, and the first visible row. A
// slider can be bound to it as its scroll bar (codes 12 and 511); the two
// then move together. Texts handed in records are copied; code 273 hands out
// a fresh copy that the caller frees.

#include "pagehost/controls/Control.h"

struct stListItem;

namespace hvr::host {

class SliderControl;

class ListControl : public Control {
public:
    static constexpr int kMaxColumns = 64;
    static constexpr int kDefaultRowHeight = 60;

    ListControl(const GUID& kind, const char* kindName, UINT id, const RECT* rect, CtrlCallBackFun callBack,
                void* parameter, HWND window);

    bool PickRow(int row) override;

    // Makes the slider this list's scroll bar, letting go of the former
    // partners of either side.
    static void Bind(ListControl* list, SliderControl* slider);
    // The scroll bar moved: the first visible row follows (within bounds).
    void ScrollTo(int firstVisible);
    // The slider goes away.
    void ForgetScrollBar(const SliderControl* slider);

protected:
    ~ListControl() override;
    bool HandleMsg(UINT code, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnRectChanged() override;

private:
    int RowCount() const;
    bool IsRow(int row) const;
    int PageRows() const;
    int MaxFirstVisible() const;

    LRESULT AddColumn(WPARAM column);
    LRESULT InsertRow(const stListItem* item, int row);
    LRESULT SetItem(const stListItem* item);
    LRESULT GetItem(stListItem* item);
    LRESULT DeleteRows(int row);
    LRESULT SetCurrent(int row);
    LRESULT ShowRow(int row);
    LRESULT Scroll(WPARAM direction);
    LRESULT SetRowHeight(WPARAM height);
    LRESULT GetItemData(int row, LPARAM out);
    LRESULT BindPartner(WPARAM partner);

    // Sets a cell of the row from a record; false when the column is refused.
    bool StoreCell(std::vector<ListCell>& row, const stListItem& item);
    // After rows or the page size changed: keeps the rows in bounds and the
    // scroll bar in step.
    void RowsChanged();
    void SyncScrollBar();

    SliderControl* m_pScrollBar = nullptr;
};

} // namespace hvr::host
