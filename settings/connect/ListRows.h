#pragma once
// One cell handed to a list control: a stListItem with a copy of the text,
// allocated for the call and freed after it (the list copies what it keeps).

#include "platform/Types.h"

struct IHVRCtrlBase;

namespace settings::connect {

// Sends the cell (row, column, text) with code (append or set); the list's
// result, 0 when the list is null or no memory is had for the copy.
LRESULT SendListCell(IHVRCtrlBase* list, UINT code, int row, int column, const WCHAR* text);

} // namespace settings::connect
