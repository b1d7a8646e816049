// VirtualDiscSvc stand-in for the virtual disc's information: QueryVirtualDiscInfo answers through the callback.

#include "host/IVirtualDiscSvc.h"
#include "services/object/SvcExports.h"
#include "services/object/SvcObject.h"

namespace {

// Logs each virtual disc query and then hands its code to the scripted answers, which reach the
// page through the callback it registered beforehand.
class VirtualDiscSvc final : public hvr::SvcEventsObject<IVirtualDiscSvc> {
public:
    static constexpr std::u16string_view kService = u"VirtualDiscSvc";
    VirtualDiscSvc() : SvcEventsObject(kService) {}

    HRESULT STDMETHODCALLTYPE Unused3() override { return Unused("Unused3"); }
    HRESULT STDMETHODCALLTYPE Unused4() override { return Unused("Unused4"); }
    HRESULT STDMETHODCALLTYPE Unused5() override { return Unused("Unused5"); }
    HRESULT STDMETHODCALLTYPE Unused6() override { return Unused("Unused6"); }
    HRESULT STDMETHODCALLTYPE Unused7() override { return Unused("Unused7"); }

    HRESULT STDMETHODCALLTYPE QueryVirtualDiscInfo(UINT code) override
    {
        // The entry is written before the answer goes out, so calls that the page makes from
        // inside its callback come after this one in the log.
        Called("QueryVirtualDiscInfo", code);
        return Answer(code);
    }
};

} // namespace

HVR_SVC_SERVER_EXPORTS(VirtualDiscSvc)
