#pragma once
// The frame's sub-page table: which page class each sub-page id opens and the
// sub-page id the new page is given. Every id the frame knows is listed; an
// id whose page class is not part of this build has no maker and opens
// nothing, as an id outside the table does.

#include "platform/Types.h"

class CHVRSettingBase;

namespace settings {

using SubPageMaker = CHVRSettingBase* (*)();

struct SubPageEntry {
    UINT uId;            // the id SwitchSubPage is given
    UINT uSubPageId;     // written into the new page's m_uSubPageID
    const char* pszClass; // the page class, for debug lines
    SubPageMaker pfnMake; // null: not built; returns null when out of memory
};

// The entry of the id; null when the table has none.
const SubPageEntry* FindSubPage(UINT id);

} // namespace settings
