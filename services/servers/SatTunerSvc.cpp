// SatTunerSvc stand-in for the satellite tuner's information: QuerySatTunerInfo answers through the callback.

#include "host/ISatTunerSvc.h"
#include "services/object/SvcExports.h"
#include "services/object/SvcObject.h"

namespace {

// Names its service once in kService, which the constructor hands to the base; the class itself
// adds no fields.
class SatTunerSvc final : public hvr::SvcEventsObject<ISatTunerSvc> {
public:
    static constexpr std::u16string_view kService = u"SatTunerSvc";
    SatTunerSvc() : SvcEventsObject(kService) {}

    HRESULT STDMETHODCALLTYPE Unused3() override { return Unused("Unused3"); }
    HRESULT STDMETHODCALLTYPE Unused4() override { return Unused("Unused4"); }
    HRESULT STDMETHODCALLTYPE Unused5() override { return Unused("Unused5"); }
    HRESULT STDMETHODCALLTYPE Unused6() override { return Unused("Unused6"); }

    // Takes no value besides the code, so equal codes make equal requests to Answer.
    HRESULT STDMETHODCALLTYPE QuerySatTunerInfo(UINT code) override
    {
        Called("QuerySatTunerInfo", code);
        return Answer(code);
    }
};

} // namespace

// The macro needs the complete class above it, and only this file can name a type from the unnamed
// namespace.
HVR_SVC_SERVER_EXPORTS(SatTunerSvc)
