// WlanSvc stand-in: commands are logged; QueryWifiInfo answers through the
// callback.

#include "host/IWlanSvc.h"
#include "services/object/SvcExports.h"
#include "services/object/SvcObject.h"

namespace {

class WlanSvc final : public hvr::SvcEventsObject<IWlanSvc> {
public:
    static constexpr std::u16string_view kService = u"WlanSvc";
    WlanSvc() : SvcEventsObject(kService) {}

    HRESULT STDMETHODCALLTYPE PostWifiCmd(UINT message, UINT code, LPARAM value) override
    {
        return Called("PostWifiCmd", message, code, value);
    }

    HRESULT STDMETHODCALLTYPE QueryWifiInfo(UINT code, LPARAM value) override
    {
        Called("QueryWifiInfo", code, value);
        return Answer(code);
    }
};

} // namespace

HVR_SVC_SERVER_EXPORTS(WlanSvc)
