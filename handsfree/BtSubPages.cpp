// The phone frame's sub-page table.

#include "handsfree/BtSubPages.h"

#include "handsfree/CCallLogPage.h"
#include "handsfree/CDeviceSearchPage.h"
#include "handsfree/CDialPage.h"
#include "handsfree/CMusicPage.h"
#include "handsfree/CPairPage.h"
#include "handsfree/CPairRecordPage.h"
#include "handsfree/CPairRecordPagePairOne.h"
#include "handsfree/CPhonebookPage.h"
#include "handsfree/CSettingPage.h"
#include "handsfree/HandsfreeIds.h"

#include <cstring>
#include <new>

namespace handsfree {
namespace {

// Gives every page class a plain function of the same type, so that a table row can point to it.
// The nothrow form turns a failed allocation into null, which the caller must check before using
// the page.
template <class Page>
CBtBasePage* MakePage()
{
    return new (std::nothrow) Page;
}

// Ids 1 and 3 are mapped to 2 and 4 before the table is read.
const BtSubPageEntry kSubPages[] = {
    {kSubPageDial, kSubPageDial, "CDialPage", &MakePage<CDialPage>, false},
    {kSubPagePaired, kSubPagePaired, "CPairRecordPagePairOne", &MakePage<CPairRecordPagePairOne>, true},
    {kSubPagePhoneBook, kSubPagePhoneBook, "CPhonebookPage", &MakePage<CPhonebookPage>, false},
    {kSubPageCallLog, kSubPageCallLog, "CCallLogPage", &MakePage<CCallLogPage>, false},
    {kSubPageSettings, kSubPageSettings, "CSettingPage", &MakePage<CSettingPage>, false},
    {kSubPageMusic, kSubPageMusic, "CMusicPage", &MakePage<CMusicPage>, false},
    {kSubPageDeviceSearch, kSubPageDeviceSearch, "CDeviceSearchPage", &MakePage<CDeviceSearchPage>, true},
};

// kSubPagePaired also stands in the table above with a different class, so an id cannot tell these
// rows apart; they are looked up by class name instead.
const BtSubPageEntry kUnlistedSubPages[] = {
    {kSubPagePairedAlias, kSubPagePairedAlias, "CPairPage", &MakePage<CPairPage>, false},
    {kSubPagePaired, kSubPagePaired, "CPairRecordPage", &MakePage<CPairRecordPage>, false},
};

} // namespace

const BtSubPageEntry* FindUnlistedSubPageEntry(const char* className)
{
    // strcmp must not be given a null pointer.
    if (!className)
        return nullptr;
    for (const BtSubPageEntry& entry : kUnlistedSubPages)
        if (std::strcmp(entry.pszClass, className) == 0)
            return &entry;
    return nullptr;
}

// Compares only uRequested, so ids 1 and 3 must already have been mapped by the caller. The
// returned row belongs to the static table and must not be freed.
const BtSubPageEntry* FindSubPageEntry(UINT requested)
{
    for (const BtSubPageEntry& entry : kSubPages)
        if (entry.uRequested == requested)
            return &entry;
    return nullptr;
}

} // namespace handsfree
