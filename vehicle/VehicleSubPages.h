#pragma once
// The frame's sub-page table: the page class each sub-page id opens. An id
// outside the table (0, 1, 24, above 42) opens nothing.

#include "platform/Types.h"

class CHVRCanBusBassPage;

namespace vehicle {

using SubPageMaker = CHVRCanBusBassPage* (*)();

struct SubPageEntry {
    UINT uId;
    const char* pszClass; // for debug lines and tests
    SubPageMaker pfnMake; // returns null when out of memory
};

// The entry of the id; null when the table has none.
const SubPageEntry* FindSubPage(UINT id);

} // namespace vehicle
