/*
 * Maps an interface type to its IID at compile time, so that SvcObject can compare a requested id
 * with each interface in its template list. Each entry below specialises the template for one
 * type.
 */
#pragma once
// The interface id of each interface that a stand-in service offers, for the
// generic QueryInterface.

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
#include "host/ServiceIds.h"

namespace hvr {

// Declared without a body on purpose: using an interface that has no entry below fails to compile
// instead of failing at run time.
template <class Interface>
struct SvcInterfaceId;

// The id's name is pasted from the type's name, so ISvcEvents yields IID_ISvcEvents; the argument
// must therefore be the bare, unqualified name. The value is a reference, so no copy of the IID is
// made.
#define HVR_SVC_INTERFACE_ID(Interface)                   \
    template <>                                           \
    struct SvcInterfaceId<Interface> {                    \
        static constexpr const IID& value = IID_##Interface; \
    }

HVR_SVC_INTERFACE_ID(ISvcEvents);
HVR_SVC_INTERFACE_ID(ISettingSvc);
HVR_SVC_INTERFACE_ID(ISettingSvcData);
HVR_SVC_INTERFACE_ID(IFactorySettingSvc);
HVR_SVC_INTERFACE_ID(IFactorySettingSvcData);
HVR_SVC_INTERFACE_ID(IAudioSvc);
HVR_SVC_INTERFACE_ID(IPhoneLinkSvc);
HVR_SVC_INTERFACE_ID(IHVRCanBusSet);
HVR_SVC_INTERFACE_ID(IMcuLinkSvc);
HVR_SVC_INTERFACE_ID(ICommSvc);
HVR_SVC_INTERFACE_ID(IDiscSvc);
HVR_SVC_INTERFACE_ID(IVirtualDiscSvc);
HVR_SVC_INTERFACE_ID(ITunerSvc);
HVR_SVC_INTERFACE_ID(ISatTunerSvc);
HVR_SVC_INTERFACE_ID(IPodSvc);
HVR_SVC_INTERFACE_ID(IChangerSvc);
HVR_SVC_INTERFACE_ID(IWlanSvc);
HVR_SVC_INTERFACE_ID(ILogoStoreSvc);

#undef HVR_SVC_INTERFACE_ID

} // namespace hvr
