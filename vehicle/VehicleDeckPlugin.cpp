// VehicleDeck's plug-in entry: its page id and its one frame page object,
// made on the first CreatePage even when that call is refused.

#include "vehicle/CHVRCanBusBassPage.h"
#include "vehicle/VehicleIds.h"
#include "vehicle/VehicleModule.h"

#include "platform/Debug.h"

#include <new>

HVR_PLUGIN_EXPORT int QueryPageId(int* pageId)
{
    if (!pageId) {
        NKDbgPrintfW(u"VehicleDeck: QueryPageId without an out-pointer\n");
        return vehicle::kCreateDone;
    }
    *pageId = vehicle::kPageId;
    return vehicle::kCreateDone;
}

HVR_PLUGIN_EXPORT int CreatePage(CHVRPage** page, int subPageId)
{
    if (!vehicle::g_pFramePage)
        vehicle::g_pFramePage = new (std::nothrow) CHVRCanBusBassPage;
    if (!page) {
        NKDbgPrintfW(u"VehicleDeck: CreatePage without an out-pointer\n");
        return vehicle::kCreateRefused;
    }
    if (*page)
        return vehicle::kCreateRefused;
    if (!vehicle::g_pFramePage)
        return vehicle::kCreateRefused;
    *page = vehicle::g_pFramePage;
    vehicle::g_pFramePage->m_uSubPageID = static_cast<UINT>(subPageId);
    return vehicle::kCreateDone;
}
