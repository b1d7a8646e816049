/*
 * Holds a list's rows, columns, current and selected row and first visible row, and answers the
 * list messages that arrive through HandleMsg. Changes to the rows, the row height or the
 * rectangle end in RowsChanged, which brings the first visible row back into range and passes the
 * result to the bound slider. List and slider point at each other without owning each other, so
 * Bind, ForgetScrollBar and the destructor must keep both ends in step.
 */
#include "pagehost/controls/ListControl.h"

#include "host/CtrlMsgCodes.h"
#include "host/stListItem.h"
#include "pagehost/controls/SliderControl.h"

#include <algorithm>
#include <cstring>

namespace hvr::host {

namespace {

constexpr WPARAM kScrollUp = 0;
constexpr int kDeleteAllRows = -1;

// Keeps a row index in step with a row inserted at `at`.
void ShiftForInsert(int& row, int at)
{
    // A row inserted at the index itself pushes that row down: current 3 with an insert at 3
    // becomes 4. An index of -1 stays, since `at` is 0 or more.
    if (row >= at)
        ++row;
}

// Keeps a row index in step with the row `at` deleted: the row itself goes.
void ShiftForDelete(int& row, int at)
{
    // With row 2 deleted, an index of 5 becomes 4 and an index of 2 becomes -1; no neighbour takes
    // its place.
    if (row == at)
        row = -1;
    else if (row > at)
        --row;
}

} // namespace

ListControl::ListControl(const GUID& kind, const char* kindName, UINT id, const RECT* rect, CtrlCallBackFun callBack,
                         void* parameter, HWND window)
    : Control(kind, kindName, id, rect, callBack, parameter, window)
{
}

ListControl::~ListControl()
{
    // The slider would otherwise be left with a pointer to a list that is gone.
    if (m_pScrollBar)
        m_pScrollBar->SetList(nullptr);
}

bool ListControl::PickRow(int row)
{
    if (!TakesInput())
        return false;
    if (!IsRow(row)) {
        DebugLine("pick outside the rows, ignored", row);
        return false;
    }
    ListState& list = MutableState().list;
    // A pick moves both indices, while SetCurrent moves only the current one. Both are set before
    // the report, so a callback that asks for them gets the new row.
    list.nCurrent = row;
    list.nSelected = row;
    Report(kCtrlEventSelect, static_cast<UINT>(row));
    return true;
}

void ListControl::Bind(ListControl* list, SliderControl* slider)
{
    if (!list || !slider)
        return;
    // Old ties are cut on both sides first. If this list had slider A and now takes B, A lets go
    // of the list, and a list that B served before forgets B. Binding the same pair again cuts
    // nothing.
    if (list->m_pScrollBar && list->m_pScrollBar != slider)
        list->m_pScrollBar->SetList(nullptr);
    if (slider->List() && slider->List() != list)
        slider->List()->ForgetScrollBar(slider);
    list->m_pScrollBar = slider;
    list->MutableState().list.uScrollBarId = slider->GetCtrlID();
    slider->SetList(list);
    // Comes last, once both pointers are set, so the slider starts from this list's range and
    // position.
    list->SyncScrollBar();
}

void ListControl::ScrollTo(int firstVisible)
{
    // With 20 rows and 6 to a page the last allowed first row is 14, so a request for 18 gives 14
    // and one for -3 gives 0.
    MutableState().list.nFirstVisible = std::clamp(firstVisible, 0, MaxFirstVisible());
    SyncScrollBar();
}

void ListControl::ForgetScrollBar(const SliderControl* slider)
{
    // A slider that is no longer the bound one must not undo the present binding.
    if (m_pScrollBar != slider)
        return;
    m_pScrollBar = nullptr;
    MutableState().list.uScrollBarId = 0;
}

bool ListControl::HandleMsg(UINT code, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    const ListState& list = State().list;
    // Answers differ by code: inserts give the row index or -1, item data gives 0 or -1, and the
    // others give 1 or 0.
    switch (code) {
    case kListAddColumn: result = AddColumn(wParam); return true;
    case kListInsertItem: {
        const stListItem* item = reinterpret_cast<const stListItem*>(wParam);
        // Without a record the 0 is never used, as InsertRow refuses null first.
        result = InsertRow(item, item ? item->nIndex : 0);
        return true;
    }
    // The record's own nIndex is ignored here; the row goes to the end.
    case kListAppendItem: result = InsertRow(reinterpret_cast<const stListItem*>(wParam), RowCount()); return true;
    case kListSetCurSel: result = SetCurrent(static_cast<int>(wParam)); return true;
    case kListGetCurSel: result = WriteOutInt(wParam, list.nCurrent, "current row without an out pointer"); return true;
    case kListGetSelected: result = WriteOutInt(wParam, list.nSelected, "selected row without an out pointer"); return true;
    case kListShowItem: result = ShowRow(static_cast<int>(wParam)); return true;
    case kListDeleteItem: result = DeleteRows(static_cast<int>(wParam)); return true;
    case kListGetItemData: result = GetItemData(static_cast<int>(wParam), lParam); return true;
    case kListScroll: result = Scroll(wParam); return true;
    case kListSetItem: result = SetItem(reinterpret_cast<const stListItem*>(wParam)); return true;
    case kListGetItem: result = GetItem(reinterpret_cast<stListItem*>(wParam)); return true;
    case kListGetCount: result = WriteOutInt(wParam, RowCount(), "row count without an out pointer"); return true;
    case kListSetRowHeight: result = SetRowHeight(wParam); return true;
    case kListGetTopIndex: result = WriteOutInt(wParam, list.nFirstVisible, "first row without an out pointer"); return true;
    case kCtrlBindPartner: result = BindPartner(wParam); return true;
    // Makes SendCtrlMsg record the message.
    default: return false;
    }
}

void ListControl::OnRectChanged()
{
    // A taller list shows more rows, which can lower the last allowed first row. With 20 rows of
    // height 20, growing from 100 to 200 moves it from 15 to 10.
    RowsChanged();
}

int ListControl::RowCount() const
{
    return static_cast<int>(State().list.rows.size());
}

bool ListControl::IsRow(int row) const
{
    return row >= 0 && row < RowCount();
}

int ListControl::PageRows() const
{
    const ListState& list = State().list;
    const int rowHeight = list.nRowHeight > 0 ? list.nRowHeight : kDefaultRowHeight;
    const RECT& rect = State().rect;
    // Counts whole rows only: a height of 110 with rows of 20 gives 5. At least 1 is returned, so
    // a list with no height still scrolls by a row.
    return std::max(1, static_cast<int>(rect.bottom - rect.top) / rowHeight);
}

int ListControl::MaxFirstVisible() const
{
    // Fewer rows than a page would give a negative number, and 0 also keeps the clamp's bounds in
    // order.
    return std::max(0, RowCount() - PageRows());
}

LRESULT ListControl::AddColumn(WPARAM column)
{
    if (column == 0) {
        DebugLine("column without a record, refused", 0);
        return 0;
    }
    ListColumn record = {};
    std::memcpy(&record, reinterpret_cast<const void*>(column), sizeof(record));
    // A column set up again takes its new width and format.
    std::vector<ListColumnState>& columns = MutableState().list.columns;
    // Replaced in place, so the columns stay in the order they were first added, not sorted by
    // index.
    for (ListColumnState& column : columns)
        if (column.nIndex == record.nIndex) {
            column = ListColumnState{record.nIndex, record.nWidth, record.uFormat};
            return 1;
        }
    columns.push_back(ListColumnState{record.nIndex, record.nWidth, record.uFormat});
    return 1;
}

bool ListControl::StoreCell(std::vector<ListCell>& row, const stListItem& item)
{
    // A negative column counts as column 0.
    const int column = std::max(0, item.nSubIndex);
    // Checked before the resize below, so a stray index cannot blow up the row.
    if (column >= kMaxColumns) {
        DebugLine("cell beyond the column limit, refused", item.nSubIndex);
        return false;
    }
    // Grows just far enough: a row of one cell given column 3 gets four cells, with 1 and 2 left
    // at their defaults.
    if (static_cast<int>(row.size()) <= column)
        row.resize(column + 1);
    ListCell& cell = row[column];
    if (!item.pText)
        cell.text.clear();
    else if (cell.text.empty())
        cell.text = std::u16string(item.pText);
    else
        cell.text.assign(item.pText); // keeps the cell's room
    cell.nData = item.nData;
    return true;
}

LRESULT ListControl::InsertRow(const stListItem* item, int row)
{
    if (!item) {
        DebugLine("row without a record, refused", 0);
        return -1;
    }
    // Starts with one cell even when the record names a later column, because GetItemData reads
    // cell 0 unchecked.
    std::vector<ListCell> cells(1);
    // Comes before any change to the list, so a refused cell leaves no empty row behind.
    if (!StoreCell(cells, *item))
        return -1;
    // An index equal to the row count is a valid append. With 10 rows, both -5 and 99 become 10,
    // and the answer is the row really used.
    if (row < 0 || row > RowCount()) {
        DebugLine("insert outside the rows, appended", row);
        row = RowCount();
    }
    ListState& list = MutableState().list;
    list.rows.insert(static_cast<size_t>(row), std::move(cells));
    ShiftForInsert(list.nCurrent, row);
    ShiftForInsert(list.nSelected, row);
    RowsChanged();
    return row;
}

LRESULT ListControl::SetItem(const stListItem* item)
{
    if (!item) {
        DebugLine("cell without a record, refused", 0);
        return 0;
    }
    if (!IsRow(item->nIndex)) {
        DebugLine("cell of a missing row, refused", item->nIndex);
        return 0;
    }
    // The number of rows stays the same, so there is nothing to clamp or to tell the slider.
    return StoreCell(MutableState().list.rows[item->nIndex], *item) ? 1 : 0;
}

LRESULT ListControl::GetItem(stListItem* item)
{
    if (!item) {
        DebugLine("cell read without a record, refused", 0);
        return 0;
    }
    if (!IsRow(item->nIndex)) {
        DebugLine("cell read of a missing row, refused", item->nIndex);
        return 0;
    }
    const std::vector<ListCell>& row = State().list.rows[item->nIndex];
    const size_t column = static_cast<size_t>(std::max(0, item->nSubIndex));
    const ListCell empty;
    // A column the row never received reads as a default cell, not as a failure.
    const ListCell& cell = column < row.size() ? row[column] : empty;
    // Made with new[] to match the delete[] below, with one extra place for the ending zero. The
    // record's pText must come in null or from new[].
    WCHAR* text = new WCHAR[cell.text.size() + 1];
    std::copy(cell.text.begin(), cell.text.end(), text);
    text[cell.text.size()] = 0;
    // The record owns its text: a text it held before is freed, not lost.
    delete[] item->pText;
    item->pText = text;
    item->nData = cell.nData;
    return 1;
}

LRESULT ListControl::DeleteRows(int row)
{
    ListState& list = MutableState().list;
    if (row == kDeleteAllRows) {
        // Noted before the clear, so that emptying an empty list answers 0.
        const bool hadRows = !list.rows.empty();
        list.rows.clear();
        list.nCurrent = -1;
        list.nSelected = -1;
        list.nFirstVisible = 0;
        RowsChanged();
        return hadRows ? 1 : 0;
    }
    if (!IsRow(row)) {
        DebugLine("delete of a missing row, ignored", row);
        return 0;
    }
    list.rows.erase(static_cast<size_t>(row));
    ShiftForDelete(list.nCurrent, row);
    ShiftForDelete(list.nSelected, row);
    // Must follow the erase, since it counts the rows left: deleting one of 10 with 4 to a page
    // lowers the last first row from 6 to 5.
    RowsChanged();
    return 1;
}

LRESULT ListControl::SetCurrent(int row)
{
    // -1 is accepted and means no current row.
    if (row != -1 && !IsRow(row)) {
        DebugLine("current row outside the rows, ignored", row);
        return 0;
    }
    MutableState().list.nCurrent = row;
    return 1;
}

LRESULT ListControl::ShowRow(int row)
{
    if (!IsRow(row)) {
        DebugLine("row to show is missing, ignored", row);
        return 0;
    }
    ListState& list = MutableState().list;
    // Scrolls as little as possible, and not at all for a visible row. With first row 0 and 5 to a
    // page, row 7 gives 7 - 5 + 1 = 3, so rows 3 to 7 show.
    if (row < list.nFirstVisible)
        list.nFirstVisible = row;
    else if (row >= list.nFirstVisible + PageRows())
        list.nFirstVisible = row - PageRows() + 1;
    RowsChanged();
    return 1;
}

LRESULT ListControl::Scroll(WPARAM direction)
{
    const int page = PageRows();
    const int first = State().list.nFirstVisible;
    // Moves by a whole page, and any direction other than kScrollUp goes down. From row 3 with 5
    // to a page, up asks for -2 and ScrollTo makes it 0.
    ScrollTo(direction == kScrollUp ? first - page : first + page);
    return 1;
}

LRESULT ListControl::SetRowHeight(WPARAM height)
{
    const int rowHeight = static_cast<int>(height);
    // 0 is allowed and brings back the default height in PageRows.
    if (rowHeight < 0) {
        DebugLine("negative row height, refused", rowHeight);
        return 0;
    }
    MutableState().list.nRowHeight = rowHeight;
    RowsChanged();
    return 1;
}

LRESULT ListControl::GetItemData(int row, LPARAM out)
{
    constexpr LRESULT kFailed = -1;
    if (!IsRow(row)) {
        DebugLine("data of a missing row", row);
        return kFailed;
    }
    // Turns WriteOutInt's 1 or 0 into this message's 0 or -1.
    return WriteOutInt(static_cast<UINT_PTR>(out), State().list.rows[row][0].nData, "row data without an out pointer")
               ? 0
               : kFailed;
}

LRESULT ListControl::BindPartner(WPARAM partner)
{
    // The address is looked up before the cast reads the object; null, a dead control and another
    // kind all end up null here.
    SliderControl* slider = dynamic_cast<SliderControl*>(Control::FromInterface(reinterpret_cast<void*>(partner)));
    if (!slider) {
        DebugLine("scroll bar is not a slider of this host, refused", 0);
        return 0;
    }
    Bind(this, slider);
    return 1;
}

void ListControl::RowsChanged()
{
    ListState& list = MutableState().list;
    list.nFirstVisible = std::clamp(list.nFirstVisible, 0, MaxFirstVisible());
    SyncScrollBar();
}

void ListControl::SyncScrollBar()
{
    if (m_pScrollBar)
        m_pScrollBar->FollowList(MaxFirstVisible(), State().list.nFirstVisible);
}

} // namespace hvr::host
