/*
 * Wraps the list control's messages in plain functions taking row, column and text. Each call
 * fills a record on the stack and passes its address in the message's WPARAM, with the record's
 * size as LPARAM where a record is sent. Texts travel as heap copies held by the item, which is
 * released once the message has returned. A null list is accepted throughout and gives an empty
 * result or no action.
 */
#include "handsfree/BtListRows.h"

#include "host/CtrlMsgCodes.h"
#include "host/IHVRCtrlBase.h"
#include "host/stListItem.h"

#include <algorithm>

namespace handsfree {
namespace {

constexpr int kAllRows = -1;

// The extra unit holds the closing zero. The caller owns the copy and hands it to an stListItem,
// whose Release disposes of it.
WCHAR* FreshText(const std::u16string& text)
{
    WCHAR* copy = new WCHAR[text.size() + 1];
    std::copy(text.begin(), text.end(), copy);
    copy[text.size()] = 0;
    return copy;
}

} // namespace

int ListRowCount(IHVRCtrlBase* list)
{
    // Stays 0 if the list is null or writes nothing back.
    int count = 0;
    if (list)
        list->SendCtrlMsg(kListGetCount, reinterpret_cast<WPARAM>(&count), 0);
    return count;
}

int ListAppendRow(IHVRCtrlBase* list, const std::u16string& text)
{
    if (!list)
        return -1;
    stListItem item;
    item.nSubIndex = 0;
    item.pText = FreshText(text);
    // The row number comes from the message's own result, so no nIndex is set beforehand.
    const LRESULT row = list->SendCtrlMsg(kListAppendItem, reinterpret_cast<WPARAM>(&item), sizeof(item));
    item.Release();
    return static_cast<int>(row);
}

void ListInsertRow(IHVRCtrlBase* list, int row, const std::u16string& text)
{
    if (!list)
        return;
    stListItem item;
    item.nIndex = row;
    item.nSubIndex = 0;
    item.pText = FreshText(text);
    list->SendCtrlMsg(kListInsertItem, reinterpret_cast<WPARAM>(&item), sizeof(item));
    item.Release();
}

void ListSetCell(IHVRCtrlBase* list, int row, int column, const std::u16string& text)
{
    if (!list)
        return;
    stListItem item;
    item.nIndex = row;
    item.nSubIndex = column;
    item.pText = FreshText(text);
    list->SendCtrlMsg(kListSetItem, reinterpret_cast<WPARAM>(&item), sizeof(item));
    item.Release();
}

std::u16string ListReadCell(IHVRCtrlBase* list, int row, int column)
{
    if (!list)
        return std::u16string();
    stListItem item;
    item.nIndex = row;
    item.nSubIndex = column;
    list->SendCtrlMsg(kListGetItem, reinterpret_cast<WPARAM>(&item), sizeof(item));
    // The text must be copied before Release, which gives up the buffer pText points to.
    std::u16string text = item.pText ? std::u16string(item.pText) : std::u16string();
    item.Release();
    return text;
}

void ListReadCellInto(IHVRCtrlBase* list, int row, int column, std::u16string& text)
{
    // Cleared first, so a null list or a cell without text cannot leave the previous cell's text
    // behind.
    text.clear();
    if (!list)
        return;
    stListItem item;
    item.nIndex = row;
    item.nSubIndex = column;
    list->SendCtrlMsg(kListGetItem, reinterpret_cast<WPARAM>(&item), sizeof(item));
    if (item.pText)
        text.assign(item.pText);
    item.Release();
}

int ListCurrentRow(IHVRCtrlBase* list)
{
    int row = -1;
    if (list)
        list->SendCtrlMsg(kListGetCurSel, reinterpret_cast<WPARAM>(&row), 0);
    return row;
}

void ListClearRows(IHVRCtrlBase* list)
{
    // The row number -1 stands for all rows at once.
    if (list)
        list->SendCtrlMsg(kListDeleteItem, static_cast<WPARAM>(kAllRows), 0);
}

void ListAddColumn(IHVRCtrlBase* list, int column, int width, UINT format)
{
    if (!list)
        return;
    ListColumn record{column, width, format};
    list->SendCtrlMsg(kListAddColumn, reinterpret_cast<WPARAM>(&record), sizeof(record));
}

} // namespace handsfree
