// DiscSvc stand-in for the disc player's information: QueryDiscInfo answers through the callback.

#include "host/IDiscSvc.h"
#include "services/object/SvcExports.h"
#include "services/object/SvcObject.h"

namespace {

// The override marks make the compiler reject this class if a signature in IDiscSvc changes,
// rather than leave a slot silently unmatched.
class DiscSvc final : public hvr::SvcEventsObject<IDiscSvc> {
public:
    static constexpr std::u16string_view kService = u"DiscSvc";
    DiscSvc() : SvcEventsObject(kService) {}

    HRESULT STDMETHODCALLTYPE Unused3() override { return Unused("Unused3"); }
    HRESULT STDMETHODCALLTYPE Unused4() override { return Unused("Unused4"); }
    HRESULT STDMETHODCALLTYPE Unused5() override { return Unused("Unused5"); }
    HRESULT STDMETHODCALLTYPE Unused6() override { return Unused("Unused6"); }

    HRESULT STDMETHODCALLTYPE QueryDiscInfo(UINT code, LPARAM value) override
    {
        // Comes first so that the request is on record whatever Answer returns; value is not used
        // to choose the answer.
        Called("QueryDiscInfo", code, value);
        return Answer(code);
    }
};

} // namespace

HVR_SVC_SERVER_EXPORTS(DiscSvc)
