/*
 * Fills list controls with records as a page would and checks the rows, the current and the
 * selected row, the first visible row and the reply to each message. SendItem and ReadCell do a
 * page's part, including the release of the record, so a list that kept a caller's pointer would
 * be left with freed memory. FilledList starts a test with four rows and an event log, and the
 * table-driven edit tests make a fresh list for each case. The scrolling tests set the row height
 * and the list's size themselves, since their expected numbers follow from both.
 */
#include "host/stListItem.h"
#include "host/CtrlMsgCodes.h"
#include "pagehost/controls/ListControl.h"
#include "pagehost/controls/tests/ControlTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace hvr::host::test {
namespace {

// A text allocated the way a page fills a record.
WCHAR* NewText(const std::u16string& text)
{
    WCHAR* copy = new WCHAR[text.size() + 1];
    // copy() writes no terminating zero, so it is set by hand in the extra element allocated for
    // it.
    text.copy(copy, text.size());
    copy[text.size()] = 0;
    return copy;
}

// Sends one record as a page does: filled, sent, released right after.
LRESULT SendItem(const ControlRef& list, UINT code, int row, int column, const std::u16string& text, int data = 0)
{
    stListItem item;
    item.nIndex = row;
    item.nSubIndex = column;
    item.pText = NewText(text);
    item.nData = data;
    // The meaning of the reply depends on the code: append and insert answer with the index of the
    // new row, a set that succeeds answers 1.
    const LRESULT result = list.Send(code, reinterpret_cast<WPARAM>(&item), sizeof(item));
    // Frees the text, so from here on the list must be living on its own copy.
    item.Release();
    return result;
}

std::vector<std::u16string> FirstColumn(const ControlRef& list)
{
    std::vector<std::u16string> texts;
    // A row may have no cells at all. It counts as an empty text, since row[0] would then be out
    // of bounds.
    for (const auto& row : list.State().list.rows)
        texts.push_back(row.empty() ? u"" : row[0].text);
    return texts;
}

// A cell's text read back as a page reads it (273), freed after.
std::u16string ReadCell(const ControlRef& list, int row, int column)
{
    stListItem item;
    item.nIndex = row;
    item.nSubIndex = column;
    // The reply is not looked at. For a missing row the record stays without a text, so the caller
    // gets an empty string, just as for an empty cell.
    list.Send(kListGetItem, reinterpret_cast<WPARAM>(&item), sizeof(item));
    // The text is copied out before Release frees the buffer it points to.
    std::u16string text = item.pText ? std::u16string(item.pText) : std::u16string();
    item.Release();
    return text;
}

// A list of rows "a", "b", "c", "d".
class FilledList : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The index 99 lies far outside the list on purpose: an append ignores it.
        for (const char16_t* text : {u"a", u"b", u"c", u"d"})
            SendItem(list, kListAppendItem, 99, 0, text);
    }
    // Declared before the list, so it is built first and destroyed last: the list reports into it.
    EventLog log;
    ControlRef list{CtrlKindList, 5188, RECT{0, 0, 400, 300}, &log};
};

TEST_F(FilledList, RowEditsChangeTheRowsAsEachCodeSays)
{
    struct Step {
        UINT code;
        int row;
        // Null for a delete, which needs no record, only the row number.
        const char16_t* text;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::u16string> rows;
    } cases[] = {
        {"append ignores the index", {{kListAppendItem, 0, u"e"}}, {u"a", u"b", u"c", u"d", u"e"}},
        {"insert at the record's index", {{kListInsertItem, 1, u"x"}}, {u"a", u"x", u"b", u"c", u"d"}},
        {"insert at the count appends", {{kListInsertItem, 4, u"x"}}, {u"a", u"b", u"c", u"d", u"x"}},
        {"insert outside appends", {{kListInsertItem, -3, u"x"}, {kListInsertItem, 40, u"y"}},
         {u"a", u"b", u"c", u"d", u"x", u"y"}},
        {"replace a row's text", {{kListSetItem, 2, u"C"}}, {u"a", u"b", u"C", u"d"}},
        {"replace a missing row changes nothing", {{kListSetItem, 4, u"x"}}, {u"a", u"b", u"c", u"d"}},
        {"delete one row", {{kListDeleteItem, 1, nullptr}}, {u"a", u"c", u"d"}},
        {"delete from the end", {{kListDeleteItem, 3, nullptr}, {kListDeleteItem, 2, nullptr}}, {u"a", u"b"}},
        {"delete a missing row changes nothing", {{kListDeleteItem, 4, nullptr}}, {u"a", u"b", u"c", u"d"}},
        {"delete every row", {{kListDeleteItem, -1, nullptr}}, {}},
    };
    // Steps within a case run on the same list, so their order matters. Deleting 3 and then 2
    // leaves "a" and "b". The other way round, row 3 would no longer exist after the first delete
    // and "d" would remain.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ControlRef fresh(CtrlKindList, 1);
        for (const char16_t* text : {u"a", u"b", u"c", u"d"})
            SendItem(fresh, kListAppendItem, 0, 0, text);
        for (const Step& step : c.steps) {
            // With a text the step sends a whole record. Without one the row number itself goes
            // into the first parameter, where -1 means all rows.
            if (step.text)
                SendItem(fresh, step.code, step.row, 0, step.text);
            else
                fresh.Send(step.code, static_cast<WPARAM>(step.row), 0);
        }
        EXPECT_EQ(FirstColumn(fresh), c.rows);
        // The count is asked for separately because the page sees it through its own message. The
        // reply is only 1 for success, and the number arrives in the slot.
        GuardedInt count;
        EXPECT_EQ(fresh.Send(kListGetCount, count.Address()), 1);
        EXPECT_EQ(count.value, static_cast<int>(c.rows.size()));
        EXPECT_TRUE(count.GuardsIntact());
    }
}

TEST_F(FilledList, CurrentAndSelectedRowsFollowInsertsAndDeletes)
{
    // Both marks stay with their row, not with their number. An insert at 2 moves "c" from 2 to 3
    // because it sits at the insert index, while "b" at 1 stays. A delete at 0 lowers both by one.
    // A mark whose own row is deleted becomes -1 and does not pass to a neighbour.
    struct Case {
        const char* name;
        UINT code;
        int row;
        int current;
        int selected;
    } cases[] = {
        // current row 2 ("c"), selected row 1 ("b") before each case
        {"insert before both", kListInsertItem, 0, 3, 2},
        {"insert between", kListInsertItem, 2, 3, 1},
        {"insert after both", kListInsertItem, 4, 2, 1},
        {"delete before both", kListDeleteItem, 0, 1, 0},
        {"delete the current row", kListDeleteItem, 2, -1, 1},
        {"delete the selected row", kListDeleteItem, 1, 1, -1},
        {"delete every row", kListDeleteItem, -1, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ControlRef fresh(CtrlKindList, 1);
        for (const char16_t* text : {u"a", u"b", u"c", u"d"})
            SendItem(fresh, kListAppendItem, 0, 0, text);
        // The order matters: a pick makes row 1 both selected and current, then setting the
        // current row moves only that mark to 2. The other way round, both would end on row 1.
        ASSERT_TRUE(fresh.Ctrl().PickRow(1));
        ASSERT_EQ(fresh.Send(kListSetCurSel, 2), 1);
        if (c.code == kListInsertItem)
            SendItem(fresh, c.code, c.row, 0, u"new");
        else
            fresh.Send(c.code, static_cast<WPARAM>(c.row));
        GuardedInt current;
        GuardedInt selected;
        fresh.Send(kListGetCurSel, current.Address(), 4);
        fresh.Send(kListGetSelected, selected.Address(), 4);
        EXPECT_EQ(current.value, c.current);
        EXPECT_EQ(selected.value, c.selected);
        EXPECT_TRUE(current.GuardsIntact() && selected.GuardsIntact());
    }
}

TEST_F(FilledList, CurrentRowIsSetOrClearedAndRefusedOutsideTheRows)
{
    GuardedInt current;
    list.Send(kListGetCurSel, current.Address());
    EXPECT_EQ(current.value, -1);
    EXPECT_EQ(list.Send(kListSetCurSel, 3), 1);
    EXPECT_EQ(list.State().list.nCurrent, 3);
    // With four rows, 4 is the first index outside. The refusal answers 0 and keeps row 3 current
    // instead of clearing it.
    EXPECT_EQ(list.Send(kListSetCurSel, 4), 0);
    EXPECT_EQ(list.State().list.nCurrent, 3);
    // Here -1 is a valid request that clears the current row, whereas PickRow refuses it.
    EXPECT_EQ(list.Send(kListSetCurSel, static_cast<WPARAM>(-1)), 1);
    EXPECT_EQ(list.State().list.nCurrent, -1);
    // setting the current row is not a pick: the selected row stays none
    EXPECT_EQ(list.State().list.nSelected, -1);
    EXPECT_TRUE(log.events.empty());
}

TEST_F(FilledList, PickedRowBecomesCurrentAndSelectedAndIsReported)
{
    EXPECT_TRUE(list.Ctrl().PickRow(2));
    EXPECT_EQ(list.State().list.nCurrent, 2);
    EXPECT_EQ(list.State().list.nSelected, 2);
    EXPECT_FALSE(list.Ctrl().PickRow(4));
    EXPECT_FALSE(list.Ctrl().PickRow(-1));
    // Row 1 exists, so the refusal that follows comes from the list being hidden.
    list->ShowCtrl(0);
    EXPECT_FALSE(list.Ctrl().PickRow(1));
    // One report for four attempts: a refused pick must stay silent. The value reported is the
    // row, 2.
    EXPECT_EQ(log.events, (std::vector<Reported>{{5188, kCtrlEventSelect, 2}}));
}

TEST_F(FilledList, CellReadGivesAFreshCopyThatTheCallerFrees)
{
    // Row 1 has only its first cell so far. Setting column 1 makes the row longer and succeeds.
    ASSERT_EQ(SendItem(list, kListSetItem, 1, 1, u"0123456789", 77), 1);
    stListItem item;
    item.nIndex = 1;
    item.nSubIndex = 1;
    item.pText = NewText(u"old text of the caller"); // the record's own: freed, not leaked
    ASSERT_EQ(list.Send(kListGetItem, reinterpret_cast<WPARAM>(&item), sizeof(item)), 1);
    ASSERT_NE(item.pText, nullptr);
    EXPECT_EQ(std::u16string(item.pText), u"0123456789");
    EXPECT_EQ(item.nData, 77);
    item.pText[0] = u'X'; // the copy is the caller's
    item.Release();
    // The list still has the full text although the caller changed its copy and then freed it.
    EXPECT_EQ(list.State().list.rows[1][1].text, u"0123456789");

    // a second read is a second buffer
    stListItem again;
    again.nIndex = 1;
    again.nSubIndex = 0;
    ASSERT_EQ(list.Send(kListGetItem, reinterpret_cast<WPARAM>(&again), sizeof(again)), 1);
    EXPECT_EQ(std::u16string(again.pText), u"b");
    again.Release();
}

TEST_F(FilledList, CellReadOfMissingCellsAndRows)
{
    struct Case {
        int row;
        int column;
        LRESULT result;
        // A row that exists but lacks the column succeeds with an empty text, while a missing row
        // fails. A page can tell the two apart by the reply.
        const char16_t* text; // null: record left as it was
    } cases[] = {
        {3, 5, 1, u""},       // a row without that column reads empty
        {4, 0, 0, nullptr},   // past the last row
        {-1, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        stListItem item;
        item.nIndex = c.row;
        item.nSubIndex = c.column;
        EXPECT_EQ(list.Send(kListGetItem, reinterpret_cast<WPARAM>(&item), sizeof(item)), c.result);
        if (c.text) {
            // The empty text is a real buffer, not null, and the data of a missing cell reads as
            // -1.
            ASSERT_NE(item.pText, nullptr);
            EXPECT_EQ(std::u16string(item.pText), c.text);
            EXPECT_EQ(item.nData, -1);
        } else {
            EXPECT_EQ(item.pText, nullptr);
        }
        item.Release();
    }
    EXPECT_EQ(list.Send(kListGetItem, 0, 0), 0);
}

TEST_F(FilledList, ListKeepsItsOwnCopyOfEveryText)
{
    // The record's text is freed right after each call; AddressSanitizer
    // reports any pointer the list kept.
    SendItem(list, kListInsertItem, 0, 0, u"inserted");
    // Column 2 is set while the row has only column 0, so the row grows past a column that was
    // never given.
    SendItem(list, kListSetItem, 0, 2, u"cell", 5);
    EXPECT_EQ(list.State().list.rows[0][0].text, u"inserted");
    EXPECT_EQ(list.State().list.rows[0][2].text, u"cell");
    EXPECT_EQ(list.State().list.rows[0][2].nData, 5);

    stListItem noText; // a record without a text gives an empty cell
    noText.nSubIndex = 0;
    // The reply is 5 because the list holds five rows by now, four from SetUp and one inserted
    // above.
    EXPECT_EQ(list.Send(kListAppendItem, reinterpret_cast<WPARAM>(&noText), sizeof(noText)), 5);
    EXPECT_EQ(list.State().list.rows[5][0].text, u"");
    // A refused append answers -1, since 0 would be a valid row index.
    EXPECT_EQ(list.Send(kListAppendItem, 0, 0), -1);
    // Columns count from 0, so kMaxColumns itself is already one too many.
    EXPECT_EQ(SendItem(list, kListAppendItem, 0, ListControl::kMaxColumns, u"far"), -1);
}

TEST_F(FilledList, RowDataIsReadFromTheFirstCell)
{
    SendItem(list, kListSetItem, 2, 0, u"c", 42);
    GuardedInt data;
    // The row goes in the first parameter and the slot in the second. Success is 0 and failure -1,
    // unlike the other reading codes here, which answer 1 and 0.
    EXPECT_EQ(list.Send(kListGetItemData, 2, static_cast<LPARAM>(data.Address())), 0);
    EXPECT_EQ(data.value, 42);
    EXPECT_TRUE(data.GuardsIntact());
    EXPECT_EQ(list.Send(kListGetItemData, 9, static_cast<LPARAM>(data.Address())), -1);
    EXPECT_EQ(list.Send(kListGetItemData, 2, 0), -1);
}

TEST_F(FilledList, ColumnsAreAddedInOrder)
{
    const ListColumn columns[] = {{0, 300, 36}, {1, 100, 38}};
    for (const ListColumn& column : columns)
        EXPECT_EQ(list.Send(kListAddColumn, reinterpret_cast<WPARAM>(&column), sizeof(column)), 1);
    EXPECT_EQ(list.Send(kListAddColumn, 0, sizeof(ListColumn)), 0);
    const auto& kept = list.State().list.columns;
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[1].nIndex, 1);
    EXPECT_EQ(kept[1].nWidth, 100);
    EXPECT_EQ(kept[1].uFormat, 38u);
}

TEST(ListScrolling, FirstVisibleRowFollowsShowScrollAndDeletes)
{
    // 10 rows of 50 pixels in a 150-pixel list: a page is 3 rows, the last
    // first-visible row is 7.
    ControlRef list(CtrlKindList, 7, RECT{0, 0, 200, 150});
    ASSERT_EQ(list.Send(kListSetRowHeight, 50), 1);
    for (int i = 0; i < 10; ++i)
        SendItem(list, kListAppendItem, 0, 0, std::u16string(1, static_cast<char16_t>(u'0' + i)));
    // The steps build on each other. Showing row 5 scrolls just far enough to make it the last of
    // three: 5 - 3 + 1 = 3. Paging moves by 3, from 1 to 4 to 7, and would reach 10 but stops at
    // 7. After row 9 is deleted the limit is 6, so 4 may stay.
    struct Step {
        const char* name;
        UINT code;
        WPARAM wParam;
        int first;
    } steps[] = {
        {"show a visible row", kListShowItem, 2, 0},
        {"show a row below", kListShowItem, 5, 3},
        {"show a row above", kListShowItem, 1, 1},
        {"page down", kListScroll, 1, 4},
        {"page down to the end", kListScroll, 1, 7},
        {"page down stops at the end", kListScroll, 1, 7},
        {"page up", kListScroll, 0, 4},
        {"delete rows from the end", kListDeleteItem, 9, 4},
        {"show a missing row", kListShowItem, 30, 4},
        {"delete every row", kListDeleteItem, static_cast<WPARAM>(-1), 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        list.Send(step.code, step.wParam, 1);
        GuardedInt first;
        EXPECT_EQ(list.Send(kListGetTopIndex, first.Address()), 1);
        EXPECT_EQ(first.value, step.first);
        EXPECT_TRUE(first.GuardsIntact());
    }
}

TEST(ListScrolling, DeletingRowsFromTheEndPullsTheFirstVisibleRowBack)
{
    // Two rows of 50 pixels fit into 100, so showing row 5 of six puts row 4 first.
    ControlRef list(CtrlKindList, 7, RECT{0, 0, 200, 100});
    list.Send(kListSetRowHeight, 50);
    for (int i = 0; i < 6; ++i)
        SendItem(list, kListAppendItem, 0, 0, u"row");
    list.Send(kListShowItem, 5);
    ASSERT_EQ(list.State().list.nFirstVisible, 4);
    // Goes from the highest index down so that each row still exists when its turn comes. The two
    // rows left fit on one page, so the first visible row has to return to 0.
    for (int row = 5; row >= 2; --row)
        ASSERT_EQ(list.Send(kListDeleteItem, static_cast<WPARAM>(row)), 1);
    EXPECT_EQ(list.State().list.nFirstVisible, 0);
    EXPECT_EQ(FirstColumn(list).size(), 2u);
}

// A long list filled as the phone book fills it: each row finds its place by
// reading rows back (273), goes in there (258) and gets its second cell
// (272). Over many hundred rows the rows read back in order with their own
// cells, and the current row stays on its row.
TEST(ListControl, RowsInsertedAmongManyReadBackInOrderWithTheirCells)
{
    ControlRef list(CtrlKindList, 1);
    SendItem(list, kListAppendItem, 0, 0, u"m-first");
    SendItem(list, kListSetItem, 0, 1, u"#m-first");
    ASSERT_EQ(list.Send(kListSetCurSel, 0), 1);
    unsigned seed = 3;
    std::vector<std::u16string> texts{u"m-first"};
    for (int i = 0; i < 1500; ++i) {
        // A fixed seed gives the same rows on each run, and unsigned arithmetic may wrap without
        // harm.
        seed = seed * 1103515245u + 12345u;
        // The running number at the end keeps the texts distinct even when the pseudo-random part
        // repeats, so there is only one sorted order.
        const std::string text = std::to_string((seed >> 8) % 100000) + "-" + std::to_string(i);
        texts.emplace_back(text.begin(), text.end());
        int low = 0;
        int high = static_cast<int>(texts.size()) - 1; // the rows so far
        // A binary search for the first row that is not smaller than the new text. Rows before low
        // are smaller, rows from high on are not, and low may end at the count, which appends.
        while (low < high) {
            const int middle = low + (high - low) / 2;
            if (ReadCell(list, middle, 0) < texts.back())
                low = middle + 1;
            else
                high = middle;
        }
        ASSERT_EQ(SendItem(list, kListInsertItem, low, 0, texts.back()), low);
        // Uses the index just returned, before another insert can move the row.
        ASSERT_EQ(SendItem(list, kListSetItem, low, 1, u"#" + texts.back()), 1);
    }
    std::sort(texts.begin(), texts.end());
    GuardedInt count;
    list.Send(kListGetCount, count.Address());
    ASSERT_EQ(count.value, static_cast<int>(texts.size()));
    for (size_t row = 0; row < texts.size(); ++row) {
        ASSERT_EQ(ReadCell(list, static_cast<int>(row), 0), texts[row]) << "row " << row;
        ASSERT_EQ(ReadCell(list, static_cast<int>(row), 1), u"#" + texts[row]) << "row " << row;
    }
    GuardedInt current;
    list.Send(kListGetCurSel, current.Address());
    // The other texts begin with a digit and so sort before "m-first". All 1500 rows went in ahead
    // of it, and the current row must have moved from 0 to 1500 with it.
    EXPECT_EQ(ReadCell(list, current.value, 0), u"m-first");
}

TEST(ListOutPointers, NullOutPointersAreRefused)
{
    ControlRef list(CtrlKindList, 7);
    // Each of these codes has nowhere to write its answer, so it must reply 0 and not write
    // through null.
    for (UINT code : {kListGetCurSel, kListGetSelected, kListGetCount, kListGetTopIndex}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(list.Send(code, 0, 0), 0);
    }
}

} // namespace
} // namespace hvr::host::test
