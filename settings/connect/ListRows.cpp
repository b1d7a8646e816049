// One cell handed to a list control.

#include "settings/connect/ListRows.h"

#include "host/IHVRCtrlBase.h"
#include "host/stListItem.h"
#include "platform/Debug.h"

#include <algorithm>
#include <new>

namespace settings::connect {

// Measures the text, copies it to the heap and lends that copy to the list for one call, passing
// back the list's answer.
LRESULT SendListCell(IHVRCtrlBase* list, UINT code, int row, int column, const WCHAR* text)
{
    if (!list)
        return 0;
    const WCHAR* source = text ? text : u"";
    size_t length = 0;
    while (source[length])
        ++length;
    stListItem item;
    item.nIndex = row;
    item.nSubIndex = column;
    // One extra place holds the terminator: "OK" takes three characters, a null text just one.
    item.pText = new (std::nothrow) WCHAR[length + 1];
    if (!item.pText) {
        NKDbgPrintfW(u"list cell %d,%d: no memory for its text\n", row, column);
        return 0;
    }
    std::copy(source, source + length + 1, item.pText);
    const LRESULT result = list->SendCtrlMsg(code, reinterpret_cast<WPARAM>(&item), sizeof(item));
    // Only after the send, because the item points at the copy while the list reads it.
    item.Release();
    return result;
}

} // namespace settings::connect
