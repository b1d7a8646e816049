// McuLinkSvc stand-in for the climate read-out's MCU data: QueryMcuInfo answers through the callback.

#include "host/IMcuLinkSvc.h"
#include "services/object/SvcExports.h"
#include "services/object/SvcObject.h"

namespace {

// Holds no data of its own: the query passes straight to the base class, with kService as the name
// given at construction.
class McuLinkSvc final : public hvr::SvcEventsObject<IMcuLinkSvc> {
public:
    static constexpr std::u16string_view kService = u"McuLinkSvc";
    McuLinkSvc() : SvcEventsObject(kService) {}

    HRESULT STDMETHODCALLTYPE Unused3() override { return Unused("Unused3"); }
    HRESULT STDMETHODCALLTYPE Unused4() override { return Unused("Unused4"); }
    HRESULT STDMETHODCALLTYPE Unused5() override { return Unused("Unused5"); }
    HRESULT STDMETHODCALLTYPE Unused6() override { return Unused("Unused6"); }

    // The code is the whole request, with no extra value as in some sibling services. The HRESULT
    // is Answer's, not that of Called.
    HRESULT STDMETHODCALLTYPE QueryMcuInfo(UINT code) override
    {
        Called("QueryMcuInfo", code);
        return Answer(code);
    }
};

} // namespace

HVR_SVC_SERVER_EXPORTS(McuLinkSvc)
