// The frame's sub-page table.

#include "settings/frame/SettingSubPages.h"

#include "settings/frame/CHVRSettingBase.h"
#include "settings/frame/SettingFrameIds.h"

#include "settings/connect/CHVRNaviSetPage.h"
#include "settings/device/CHVRAudioSetPage.h"
#include "settings/device/CHVRDspSetPage.h"
#include "settings/device/CHVRFSetPage.h"
#include "settings/device/CHVRFXPSetPage.h"
#include "settings/device/CHVRGpsMonitorPage.h"
#include "settings/device/CHVRLangSetPage.h"
#include "settings/device/CHVRSystemSetPage.h"
#include "settings/device/CHVRTimeSetPage.h"
#include "settings/device/CHVRTpSetPage.h"
#include "settings/device/CHVRTriColorLightSetPage.h"
#include "settings/device/CHVRVedioSetPage.h"

#include "settings/connect/CHVRBkgroundSetPage.h"
#include "settings/connect/CHVRShotCupSetPage.h"
#include "settings/connect/CNetWork.h"
#include "settings/connect/HVRLogoSetPage.h"
#include "settings/connect/CWifiPage.h"

#include <new>

namespace settings {
namespace {

// Turns a sub-page number into a new page object in two steps: FindSubPage picks a row, and the
// caller then runs that row's maker. Each row points to an instance of this template, so the
// concrete classes are named here while callers handle CHVRSettingBase pointers. The nothrow new
// turns a failed allocation into null, which the caller must check. The maker hands over a bare
// object that the caller owns; the row's uSubPageId is not applied here.
template <class Page>
CHVRSettingBase* MakePage()
{
    return new (std::nothrow) Page;
}

// Ids 1 and 2 both open the system page under sub-page id 2 (1 is the
// menu's). A null maker: the page is not part of this build yet.
const SubPageEntry kSubPages[] = {
    {kSubPageSystem1, kSubPageSystem, "CHVRSystemSetPage", &MakePage<CHVRSystemSetPage>},
    {kSubPageSystem, kSubPageSystem, "CHVRSystemSetPage", &MakePage<CHVRSystemSetPage>},
    {kSubPageNavi, kSubPageNavi, "CHVRNaviSetPage", &MakePage<CHVRNaviSetPage>},
    {kSubPageVideo, kSubPageVideo, "CHVRVedioSetPage", &MakePage<CHVRVedioSetPage>},
    {kSubPageFactory, kSubPageFactory, "CHVRFSetPage", &MakePage<CHVRFSetPage>},
    {kSubPageGpsMonitor, kSubPageGpsMonitor, "CHVRGpsMonitorPage", &MakePage<CHVRGpsMonitorPage>},
    {kSubPageTime, kSubPageTime, "CHVRTimeSetPage", &MakePage<CHVRTimeSetPage>},
    {kSubPageLanguage, kSubPageLanguage, "CHVRLangSetPage", &MakePage<CHVRLangSetPage>},
    {kSubPageFxp, kSubPageFxp, "CHVRFXPSetPage", &MakePage<CHVRFXPSetPage>},
    {kSubPageKeyLight, kSubPageKeyLight, "CHVRTriColorLightSetPage", &MakePage<CHVRTriColorLightSetPage>},
    {kSubPageBootLogo, kSubPageBootLogo, "HVRLogoSetPage", &MakePage<HVRLogoSetPage>},
    {kSubPageWallpaper, kSubPageWallpaper, "CHVRBkgroundSetPage", &MakePage<CHVRBkgroundSetPage>},
    {kSubPageTouchPanel, kSubPageTouchPanel, "CHVRTpSetPage", &MakePage<CHVRTpSetPage>},
    {kSubPageAudio, kSubPageAudio, "CHVRAudioSetPage", &MakePage<CHVRAudioSetPage>},
    {kSubPageShortcut, kSubPageShortcut, "CHVRShotCupSetPage", &MakePage<CHVRShotCupSetPage>},
    {kSubPageNetwork, kSubPageNetwork, "CNetWork", &MakePage<CNetWork>},
    {kSubPageWifi, kSubPageWifi, "CWifiPage", &MakePage<CWifiPage>},
    {kSubPageDsp, kSubPageDsp, "CHVRDspSetPage", &MakePage<CHVRDspSetPage>},
};

} // namespace

// Compares uId, not uSubPageId, so id 1 finds the row that carries sub-page id 2. The ids have
// gaps, so a row's position cannot stand for its id: id 12 sits at index 10, and id 11 runs
// through the whole table to null. The result points into the constant table and must not be
// freed.
const SubPageEntry* FindSubPage(UINT id)
{
    for (const SubPageEntry& entry : kSubPages)
        if (entry.uId == id)
            return &entry;
    return nullptr;
}

} // namespace settings
