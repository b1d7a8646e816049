/*
 * Starts an item without text; Release deletes its text and may be repeated.
 */
#include "common/stListItem.h"

stListItem::stListItem() : nIndex(kNone), nSubIndex(kNone), pText(nullptr), nData(kNone) {}

void stListItem::Release()
{
    delete[] pText;
    pText = nullptr;
}
