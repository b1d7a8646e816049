// The frame's sub-page table.

#include "vehicle/VehicleSubPages.h"

#include "vehicle/CHVRAirCtrlSetPage.h"
#include "vehicle/pages/CHVRDoorLockSetPage.h"
#include "vehicle/pages/CHVRRemoteSetPage.h"
#include "vehicle/pages/CHVRCarLightSetPage.h"
#include "vehicle/pages/CHVRCarAirConditonPage.h"
#include "vehicle/pages/CHVRCarComfortSetPage.h"
#include "vehicle/pages/CHVRCarFactoryPage.h"
#include "vehicle/pages/CHVRCarAssistSysPage.h"
#include "vehicle/pages/CHVRCarParkAlarmPage.h"
#include "vehicle/pages/CHVRCanBusTimeSetPage.h"
#include "vehicle/pages/CHVRCanBusUintSetPage.h"
#include "vehicle/pages/CHVRCarCheckOilPage.h"
#include "vehicle/pages/CHVRCarZuheyibiaoPage.h"
#include "vehicle/pages/CHVRCarKeySet1Page.h"
#include "vehicle/pages/CHVRCarKeySet2Page.h"
#include "vehicle/pages/CHVRCarSettingPage.h"
#include "vehicle/pages/CHVRCarEngerHeatingPage.h"
#include "vehicle/pages/CHVRCanBusOilInfoPage.h"
#include "vehicle/pages/CHVRCarSpeedDriverPage.h"
#include "vehicle/pages/CHVRCanBusWarnRecPage.h"
#include "vehicle/pages/CHVRCanBusStateInfoPage.h"
#include "vehicle/pages/CHVRDriverSelfSetPage.h"
#include "vehicle/pages/CHVRCanBusAirInfoPage.h"
#include "vehicle/pages/CHVRCanBusEscPage.h"
#include "vehicle/pages/CHVRCanBusTirePage.h"
#include "vehicle/pages/CHVRCanBusDriverPage.h"
#include "vehicle/pages/CHVRCanBusCarLightPage.h"
#include "vehicle/pages/CHVRCarRearSeeAndYushuaPage.h"
#include "vehicle/pages/CHVRCarWinAndDoorPage.h"
#include "vehicle/pages/CHVRCanBusMoreFuncPage.h"
#include "vehicle/pages/CHVRDriverDataPage.h"
#include "vehicle/pages/CHVRCarMainTainPage.h"
#include "vehicle/pages/CarComfortElectPage.h"
#include "vehicle/pages/CHVRCanBusCarStatePage.h"
#include "vehicle/pages/CHVRCanBusLuntaiViewPage.h"
#include "vehicle/pages/CHVRCanBusWipersPage.h"
#include "vehicle/pages/CHVRCanBusAudioPage.h"
#include "vehicle/pages/CHVRCanBusCarSetPage.h"
#include "vehicle/pages/CHVRCanBusClimateSetPage.h"
#include "vehicle/pages/CHVRCanBusCarSetExPage.h"

#include <new>

namespace vehicle {
namespace {

// Gives every page class a function of the same type, so the table can hold plain function
// pointers and build a page only when one is called. Each call makes a new object, which then
// belongs to the caller. Page must be default-constructible and convert to CHVRCanBusBassPage. The
// compiler does not compare the class with the name string beside it in the table, so a new row
// needs both set by hand.
template <class Page>
CHVRCanBusBassPage* MakePage()
{
    // A failed allocation gives null instead of an exception, so the result has to be tested
    // before use. An exception thrown by the page's own constructor would still pass through.
    return new (std::nothrow) Page;
}

// Ids 2 to 23 and 25 to 42; 24 names no page.
const SubPageEntry kSubPages[] = {
    {vehicle::kSubPageFallback, "CHVRAirCtrlSetPage", &MakePage<CHVRAirCtrlSetPage>},
    {3, "CHVRDoorLockSetPage", &MakePage<CHVRDoorLockSetPage>},
    {4, "CHVRRemoteSetPage", &MakePage<CHVRRemoteSetPage>},
    {5, "CHVRCarLightSetPage", &MakePage<CHVRCarLightSetPage>},
    {6, "CHVRCarAirConditonPage", &MakePage<CHVRCarAirConditonPage>},
    {7, "CHVRCarComfortSetPage", &MakePage<CHVRCarComfortSetPage>},
    {8, "CHVRCarFactoryPage", &MakePage<CHVRCarFactoryPage>},
    {9, "CHVRCarAssistSysPage", &MakePage<CHVRCarAssistSysPage>},
    {10, "CHVRCarParkAlarmPage", &MakePage<CHVRCarParkAlarmPage>},
    {11, "CHVRCanBusTimeSetPage", &MakePage<CHVRCanBusTimeSetPage>},
    {12, "CHVRCanBusUintSetPage", &MakePage<CHVRCanBusUintSetPage>},
    {13, "CHVRCarCheckOilPage", &MakePage<CHVRCarCheckOilPage>},
    {14, "CHVRCarZuheyibiaoPage", &MakePage<CHVRCarZuheyibiaoPage>},
    {15, "CHVRCarKeySet1Page", &MakePage<CHVRCarKeySet1Page>},
    {16, "CHVRCarKeySet2Page", &MakePage<CHVRCarKeySet2Page>},
    {17, "CHVRCarSettingPage", &MakePage<CHVRCarSettingPage>},
    {18, "CHVRCarEngerHeatingPage", &MakePage<CHVRCarEngerHeatingPage>},
    {19, "CHVRCanBusOilInfoPage", &MakePage<CHVRCanBusOilInfoPage>},
    {20, "CHVRCarSpeedDriverPage", &MakePage<CHVRCarSpeedDriverPage>},
    {21, "CHVRCanBusWarnRecPage", &MakePage<CHVRCanBusWarnRecPage>},
    {22, "CHVRCanBusStateInfoPage", &MakePage<CHVRCanBusStateInfoPage>},
    {23, "CHVRDriverSelfSetPage", &MakePage<CHVRDriverSelfSetPage>},
    {25, "CHVRCanBusAirInfoPage", &MakePage<CHVRCanBusAirInfoPage>},
    {26, "CHVRCanBusEscPage", &MakePage<CHVRCanBusEscPage>},
    {27, "CHVRCanBusTirePage", &MakePage<CHVRCanBusTirePage>},
    {28, "CHVRCanBusDriverPage", &MakePage<CHVRCanBusDriverPage>},
    {29, "CHVRCanBusCarLightPage", &MakePage<CHVRCanBusCarLightPage>},
    {30, "CHVRCarRearSeeAndYushuaPage", &MakePage<CHVRCarRearSeeAndYushuaPage>},
    {31, "CHVRCarWinAndDoorPage", &MakePage<CHVRCarWinAndDoorPage>},
    {32, "CHVRCanBusMoreFuncPage", &MakePage<CHVRCanBusMoreFuncPage>},
    {33, "CHVRDriverDataPage", &MakePage<CHVRDriverDataPage>},
    {34, "CHVRCarMainTainPage", &MakePage<CHVRCarMainTainPage>},
    {35, "CarComfortElectPage", &MakePage<CarComfortElectPage>},
    {36, "CHVRCanBusCarStatePage", &MakePage<CHVRCanBusCarStatePage>},
    {37, "CHVRCanBusLuntaiViewPage", &MakePage<CHVRCanBusLuntaiViewPage>},
    {38, "CHVRCanBusWipersPage", &MakePage<CHVRCanBusWipersPage>},
    {39, "CHVRCanBusAudioPage", &MakePage<CHVRCanBusAudioPage>},
    {40, "CHVRCanBusCarSetPage", &MakePage<CHVRCanBusCarSetPage>},
    {41, "CHVRCanBusClimateSetPage", &MakePage<CHVRCanBusClimateSetPage>},
    {42, "CHVRCanBusCarSetExPage", &MakePage<CHVRCanBusCarSetExPage>},
};
// Ids 2 to 23 are 22 entries and 25 to 42 are 18, together 40. The check catches a row dropped or
// added by mistake, but not a duplicate or mistyped id, since it looks at the count alone.
static_assert(sizeof(kSubPages) / sizeof(kSubPages[0]) == 40);

} // namespace

// Looks up the table row for a sub-page id without creating the page; the caller does that through
// the row's function pointer. The result points into the constant table, so it stays valid while
// the module is loaded and must not be freed.
const SubPageEntry* FindSubPage(UINT id)
{
    // Compares ids instead of indexing, because the gap at 24 shifts the later rows: id 23 is at
    // index 21 (id - 2), but id 25 is at index 22 (id - 3). The first match wins, so a second row
    // with the same id would never be reached.
    for (const SubPageEntry& entry : kSubPages)
        if (entry.uId == id)
            return &entry;
    // Reached for 0, for the menu's own id 1, for 24 and for anything above 42. Callers need a
    // null check before they read the row.
    return nullptr;
}

} // namespace vehicle
