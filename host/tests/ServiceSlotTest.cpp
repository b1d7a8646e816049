// Every service operation that a page calls must sit in the slot the service
// was built with: services and pages meet only through the virtual table. The
// slot of a declared operation is read from its pointer to member, whose
// encoding the C++ ABI fixes (the virtual table offset, tagged as virtual).

#include "host/IAudioSvc.h"
#include "host/IChangerSvc.h"
#include "host/ICommSvc.h"
#include "host/IDiscSvc.h"
#include "host/IFactorySettingSvc.h"
#include "host/IFactorySettingSvcData.h"
#include "host/IHVRCanBusSet.h"
#include "host/ILogoStoreSvc.h"
#include "host/IMcuLinkSvc.h"
#include "host/IPhoneLinkSvc.h"
#include "host/IPodSvc.h"
#include "host/ISatTunerSvc.h"
#include "host/ISettingSvc.h"
#include "host/ISettingSvcData.h"
#include "host/ISvcEvents.h"
#include "host/ITunerSvc.h"
#include "host/IVirtualDiscSvc.h"
#include "host/IWlanSvc.h"
#include "host/tests/SlotOf.h"

#include <gtest/gtest.h>

namespace {

using hvr::testing::SlotOf;

struct SlotCase {
    const char* operation;
    long declared;
    long documented;
};

#define SLOT(iface, op, slot) {#iface "::" #op, SlotOf(&iface::op), slot}

} // namespace

TEST(ServiceSlots, EveryCalledOperationSitsInItsDocumentedSlot)
{
    const SlotCase cases[] = {
        SLOT(ISvcEvents, QueryInterface, 0),
        SLOT(ISvcEvents, Release, 2),
        SLOT(ISvcEvents, RegisterCallBack, 3),
        SLOT(ISvcEvents, UnRegisterCallBack, 4),

        SLOT(ISettingSvc, SendKeyState1, 3),
        SLOT(ISettingSvc, SendKeyState2, 4),
        SLOT(ISettingSvc, SendKeyState0, 5),
        SLOT(ISettingSvc, SendSettingCmd, 6),
        SLOT(ISettingSvcData, GetSettingData, 3),
        SLOT(ISettingSvcData, QuerySettingInfo, 4),

        SLOT(IFactorySettingSvc, SendKeyState1, 3),
        SLOT(IFactorySettingSvc, SendKeyState2, 4),
        SLOT(IFactorySettingSvc, SendKeyState0, 5),
        SLOT(IFactorySettingSvcData, GetFactoryData, 3),

        SLOT(IAudioSvc, SendKeyState1, 3),
        SLOT(IAudioSvc, SendKeyState2, 4),
        SLOT(IAudioSvc, SendKeyState0, 5),
        SLOT(IAudioSvc, QueryAudioInfo, 7),
        SLOT(IAudioSvc, SetAudioValue, 8),

        SLOT(IHVRCanBusSet, SendKeyState1, 3),
        SLOT(IHVRCanBusSet, SendKeyState2, 4),
        SLOT(IHVRCanBusSet, SendKeyState0, 5),
        SLOT(IHVRCanBusSet, QueryCarInfo, 7),

        SLOT(IMcuLinkSvc, QueryMcuInfo, 7),

        SLOT(ICommSvc, SendKeyState1, 10),
        SLOT(ICommSvc, SendKeyState2, 11),
        SLOT(ICommSvc, SendKeyState0, 12),
        SLOT(ICommSvc, QueryInfo, 16),
        SLOT(ICommSvc, SendCommMsg, 17),

        // The phone link's operations after IUnknown's three: one unused,
        // the three keys, command, current page, list item, two unused,
        // query, one unused, post.
        SLOT(IPhoneLinkSvc, SendKeyState1, 4),
        SLOT(IPhoneLinkSvc, SendKeyState2, 5),
        SLOT(IPhoneLinkSvc, SendKeyState0, 6),
        SLOT(IPhoneLinkSvc, SendBtCommand, 7),
        SLOT(IPhoneLinkSvc, SetCurPage, 8),
        SLOT(IPhoneLinkSvc, SelectListItem, 9),
        SLOT(IPhoneLinkSvc, QueryBtInfo, 12),
        SLOT(IPhoneLinkSvc, PostBtInfo, 14),

        // The source services: their query after a run of unused operations.
        SLOT(ITunerSvc, QueryTunerInfo, 8),
        SLOT(ISatTunerSvc, QuerySatTunerInfo, 7),
        SLOT(IDiscSvc, QueryDiscInfo, 7),
        SLOT(IVirtualDiscSvc, QueryVirtualDiscInfo, 8),
        SLOT(IPodSvc, QueryPodInfo, 6),
        SLOT(IChangerSvc, QueryChangerInfo, 6),

        SLOT(IWlanSvc, PostWifiCmd, 3),
        SLOT(IWlanSvc, QueryWifiInfo, 4),

        SLOT(ILogoStoreSvc, QueryLogoInfo, 3),
        SLOT(ILogoStoreSvc, LoadLogoData, 4),
        SLOT(ILogoStoreSvc, LoadLogoDataByIndex, 5),
        SLOT(ILogoStoreSvc, ApplyLogoData, 6),
    };
    for (const SlotCase& c : cases) {
        SCOPED_TRACE(c.operation);
        EXPECT_EQ(c.declared, c.documented);
    }
}
