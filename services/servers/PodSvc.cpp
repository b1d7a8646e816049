// PodSvc stand-in for the iPod source's information: QueryPodInfo answers through the callback.

#include "host/IPodSvc.h"
#include "services/object/SvcExports.h"
#include "services/object/SvcObject.h"

namespace {

// Keeps no fields of its own, so successive queries do not influence each other through this
// class.
class PodSvc final : public hvr::SvcEventsObject<IPodSvc> {
public:
    static constexpr std::u16string_view kService = u"PodSvc";
    PodSvc() : SvcEventsObject(kService) {}

    HRESULT STDMETHODCALLTYPE Unused3() override { return Unused("Unused3"); }
    HRESULT STDMETHODCALLTYPE Unused4() override { return Unused("Unused4"); }
    HRESULT STDMETHODCALLTYPE Unused5() override { return Unused("Unused5"); }

    HRESULT STDMETHODCALLTYPE QueryPodInfo(UINT code) override
    {
        // The returned value is ignored on purpose of the next line, which supplies the caller's
        // HRESULT from the code alone.
        Called("QueryPodInfo", code);
        return Answer(code);
    }
};

} // namespace

HVR_SVC_SERVER_EXPORTS(PodSvc)
