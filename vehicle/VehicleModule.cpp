/*
 * Defines the module's shared pointers and current sub-page id, and puts them back to their
 * starting values. ResetModule deletes nothing, so objects reached only through these pointers
 * must be released before it runs.
 */
#include "vehicle/VehicleModule.h"

#include "vehicle/VehicleIds.h"

namespace vehicle {

CHVRCanBusBassPage* g_pFramePage = nullptr;
CHVRCanBusBassPage* g_pCurSubPage = nullptr;
CHVRCanBusSetHomeDeck* g_pMenuPage = nullptr;
BYTE g_byCurSubPageID = kSubPageIdStart;
void* g_apHostIfaces[3] = {};
HWND g_hHostWnd = nullptr;
CtrlCallBackFun g_pfnCtrlCallBack = nullptr;
void* g_pCallBackParam = nullptr;

void ResetModule()
{
    g_pFramePage = nullptr;
    g_pCurSubPage = nullptr;
    g_pMenuPage = nullptr;
    g_byCurSubPageID = kSubPageIdStart;
    for (void*& slot : g_apHostIfaces)
        slot = nullptr;
    g_hHostWnd = nullptr;
    g_pfnCtrlCallBack = nullptr;
    g_pCallBackParam = nullptr;
}

} // namespace vehicle
