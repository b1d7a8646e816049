// ConfigDeck's plug-in entry: its page id and the one frame page.

#include "settings/frame/CHVRSettingBase.h"
#include "settings/frame/SettingFrameIds.h"
#include "settings/frame/SettingModule.h"

#include "platform/Debug.h"

#include <new>

HVR_PLUGIN_EXPORT int QueryPageId(int* pageId)
{
    if (!pageId) {
        NKDbgPrintfW(u"ConfigDeck: QueryPageId without an out-pointer\n");
        return settings::kQueryDone;
    }
    *pageId = static_cast<int>(settings::kSettingPageId);
    return settings::kQueryDone;
}

// Hands out the one frame page, whatever the out-pointer held before; the
// sub-page id asked for is not used.
HVR_PLUGIN_EXPORT int CreatePage(CHVRPage** page, int subPageId)
{
    if (!page) {
        NKDbgPrintfW(u"ConfigDeck: CreatePage without an out-pointer\n");
        return settings::kCreateRefused;
    }
    if (g_pSettingBase) {
        g_pSettingBase->m_uSubPageID = settings::kMenuSubPageId;
        *page = g_pSettingBase;
        return settings::kCreateSameObject;
    }
    CHVRSettingBase* frame = new (std::nothrow) CHVRSettingBase;
    if (!frame) {
        NKDbgPrintfW(u"ConfigDeck: no memory for the frame page\n");
        return settings::kCreateRefused;
    }
    g_pSettingBase = frame;
    frame->m_uSubPageID = settings::kMenuSubPageId;
    *page = frame;
    return settings::kCreateDone;
}
