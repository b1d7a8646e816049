// ChangerSvc stand-in for the disc changer's information: QueryChangerInfo answers through the callback.

#include "host/IChangerSvc.h"
#include "services/object/SvcExports.h"
#include "services/object/SvcObject.h"

namespace {

// Derives from SvcEventsObject directly, without the SvcKeyStates layer, and implements one query
// itself.
class ChangerSvc final : public hvr::SvcEventsObject<IChangerSvc> {
public:
    static constexpr std::u16string_view kService = u"ChangerSvc";
    ChangerSvc() : SvcEventsObject(kService) {}

    // The text is not tied to the method's name by the compiler, so a renamed slot needs both
    // changed.
    HRESULT STDMETHODCALLTYPE Unused3() override { return Unused("Unused3"); }
    HRESULT STDMETHODCALLTYPE Unused4() override { return Unused("Unused4"); }
    HRESULT STDMETHODCALLTYPE Unused5() override { return Unused("Unused5"); }

    HRESULT STDMETHODCALLTYPE QueryChangerInfo(UINT message, UINT code, LPARAM value) override
    {
        // Both message and value end here; two requests with the same code but different messages
        // reach Answer alike.
        Called("QueryChangerInfo", message, code, value);
        return Answer(code);
    }
};

} // namespace

HVR_SVC_SERVER_EXPORTS(ChangerSvc)
