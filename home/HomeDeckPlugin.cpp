// HomeDeck's plug-in entry: its page id and its one page object.

#include "home/HomeDeckPlugin.h"

#include "home/CHVRHomeDeck.h"
#include "home/HomeDeckIds.h"
#include "platform/Debug.h"

#include <new>

// Set by the first successful CreatePage; later calls hand out this same pointer.
CHVRHomeDeck* g_pHomeDeck = nullptr;

HVR_PLUGIN_EXPORT int QueryPageId(int* pageId)
{
    if (!pageId) {
        NKDbgPrintfW(u"HomeDeck: QueryPageId without an out-pointer\n");
        return home::kCreateDone;
    }
    *pageId = home::kPageId;
    return home::kCreateDone;
}

HVR_PLUGIN_EXPORT int CreatePage(CHVRPage** page, int subPageId)
{
    if (!page) {
        NKDbgPrintfW(u"HomeDeck: CreatePage without an out-pointer\n");
        return home::kCreateRefused;
    }
    // The caller's pointer must be null on entry; otherwise it is left untouched and the call
    // refused.
    if (*page)
        return home::kCreateRefused;
    if (g_pHomeDeck) {
        *page = g_pHomeDeck;
        return home::kCreateSameObject;
    }
    // A failed allocation becomes a refusal instead of an exception, and g_pHomeDeck stays null,
    // so a later call can try again.
    CHVRHomeDeck* created = new (std::nothrow) CHVRHomeDeck;
    if (!created)
        return home::kCreateRefused;
    g_pHomeDeck = created;
    *page = created;
    return home::kCreateDone;
}
