// NoticeDeck's plug-in entry: its page id, and a new notice page on every
// call (the plug-in keeps none of them).

#include "notice/CHVRNoticeDeck.h"
#include "notice/NoticeIds.h"
#include "platform/Debug.h"

#include <new>

HVR_PLUGIN_EXPORT int QueryPageId(int* pageId)
{
    if (!pageId) {
        NKDbgPrintfW(u"NoticeDeck: QueryPageId without an out-pointer\n");
        return notice::kCreateDone;
    }
    *pageId = notice::kPageId;
    return notice::kCreateDone;
}

HVR_PLUGIN_EXPORT int CreatePage(CHVRPage** page, int subPageId)
{
    if (!page) {
        NKDbgPrintfW(u"NoticeDeck: CreatePage without an out-pointer\n");
        return notice::kCreateRefused;
    }
    if (*page)
        return notice::kCreateRefused;
    CHVRNoticeDeck* created = new (std::nothrow) CHVRNoticeDeck;
    if (!created) {
        // Out of memory is a refusal, not a success with no page.
        NKDbgPrintfW(u"NoticeDeck: no memory for a notice page\n");
        return notice::kCreateRefused;
    }
    created->m_uSubPageID = static_cast<UINT>(subPageId);
    *page = created;
    return notice::kCreateDone;
}
