// HandsfreeDeck's plug-in entry: its page id and the one frame page.

#include "handsfree/CBtBasePage.h"
#include "handsfree/HandsfreeIds.h"

#include "platform/Debug.h"

#include <new>

using namespace handsfree;

HVR_PLUGIN_EXPORT int QueryPageId(int* pageId)
{
    if (!pageId) {
        NKDbgPrintfW(u"HandsfreeDeck: QueryPageId without an out-pointer\n");
        return kCreateRefused;
    }
    *pageId = static_cast<int>(kPhonePageId);
    return kQueryDone;
}

// The sub-page id asked for is not used.
HVR_PLUGIN_EXPORT int CreatePage(CHVRPage** page, int subPageId)
{
    if (!page) {
        NKDbgPrintfW(u"HandsfreeDeck: CreatePage without an out-pointer\n");
        return kCreateRefused;
    }
    if (*page)
        return kCreateRefused;
    if (CBtBasePage* top = CBtBasePage::m_pTopPage.load()) {
        *page = top;
        return kCreateSameObject;
    }
    CBtBasePage* frame = new (std::nothrow) CBtBasePage;
    if (!frame) {
        NKDbgPrintfW(u"HandsfreeDeck: no memory for the frame page\n");
        return kCreateRefused;
    }
    CBtBasePage::m_pTopPage.store(frame);
    *page = frame;
    return kCreateDone;
}

// Opens a sub page class the frame never opens, on the frame made by
// CreatePage: 1 when it opened, 0 without a frame or for an unknown class.
HVR_PLUGIN_EXPORT int OpenUnlistedSubPage(const char* className)
{
    CBtBasePage* top = CBtBasePage::m_pTopPage.load();
    if (!top) {
        NKDbgPrintfW(u"HandsfreeDeck: OpenUnlistedSubPage without a frame page\n");
        return 0;
    }
    return top->OpenUnlistedSubPage(className);
}
