#pragma once
// The list control calls the phone pages make, each text handed to a list as
// a fresh stListItem text that is released right after the call, and each
// text read back (code 273) freed after it is copied.

#include "platform/Types.h"

#include <string>

struct IHVRCtrlBase;

namespace handsfree {

int ListRowCount(IHVRCtrlBase* list);
// Appends a row whose first cell is the text; the new row, or -1.
int ListAppendRow(IHVRCtrlBase* list, const std::u16string& text);
// Inserts a row at `row` whose first cell is the text.
void ListInsertRow(IHVRCtrlBase* list, int row, const std::u16string& text);
void ListSetCell(IHVRCtrlBase* list, int row, int column, const std::u16string& text);
// The text of a cell; "" when the list gives none.
std::u16string ListReadCell(IHVRCtrlBase* list, int row, int column);
// The same into `text`, whose buffer is kept from one read to the next.
void ListReadCellInto(IHVRCtrlBase* list, int row, int column, std::u16string& text);
// The current row (code 262), negative when none.
int ListCurrentRow(IHVRCtrlBase* list);
void ListClearRows(IHVRCtrlBase* list);
void ListAddColumn(IHVRCtrlBase* list, int column, int width, UINT format);

} // namespace handsfree
