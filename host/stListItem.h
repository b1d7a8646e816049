#pragma once
// stListItem: one item handed to a list control. The text is allocated with
// the array form of new by whoever fills the record and is owned by it; list
// controls copy what they are given, so callers release the record right after
// the call. A text that a list hands back in the record is a fresh buffer that
// the caller frees the same way (Release).

#include "platform/Types.h"

struct stListItem {
    static constexpr int kNone = -1;

    int nIndex;    // item (row) index; kNone after construction
    int nSubIndex; // column; kNone after construction, 0 when a page fills an item
    WCHAR* pText;  // owned text (array new), or null
    int nData;     // value carried with the item; kNone after construction

    stListItem() : nIndex(kNone), nSubIndex(kNone), pText(nullptr), nData(kNone) {}
    // Frees the text and clears the pointer; releasing again frees nothing.
    void Release()
    {
        delete[] pText;
        pText = nullptr;
    }
};
