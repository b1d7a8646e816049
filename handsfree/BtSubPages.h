#pragma once
// The phone frame's sub-page table: the id asked for, the id opened, the
// class made for it and whether its InqInfo runs before its first ShowPage.

#include "platform/Types.h"

class CBtBasePage;

namespace handsfree {

struct BtSubPageEntry {
    UINT uRequested;
    UINT uOpened;
    const char* pszClass;
    CBtBasePage* (*pfnMake)(); // null when it cannot be allocated
    bool bInqFirst;
};

// The row of a requested id; null for an id that opens nothing.
const BtSubPageEntry* FindSubPageEntry(UINT requested);
// The row of a class the frame never opens (its sub-page id is mapped to
// another); null for any other name.
const BtSubPageEntry* FindUnlistedSubPageEntry(const char* className);

} // namespace handsfree
