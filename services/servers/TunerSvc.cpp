// TunerSvc stand-in for the radio tuner's information: QueryTunerInfo answers through the callback.

#include "host/ITunerSvc.h"
#include "services/object/SvcExports.h"
#include "services/object/SvcObject.h"

namespace {

// Logs each tuner query and then answers it from the script, so the result reaches the page as a
// report to its registered callback and not through the return value.
class TunerSvc final : public hvr::SvcEventsObject<ITunerSvc> {
public:
    static constexpr std::u16string_view kService = u"TunerSvc";
    TunerSvc() : SvcEventsObject(kService) {}

    HRESULT STDMETHODCALLTYPE Unused3() override { return Unused("Unused3"); }
    HRESULT STDMETHODCALLTYPE Unused4() override { return Unused("Unused4"); }
    HRESULT STDMETHODCALLTYPE Unused5() override { return Unused("Unused5"); }
    HRESULT STDMETHODCALLTYPE Unused6() override { return Unused("Unused6"); }
    HRESULT STDMETHODCALLTYPE Unused7() override { return Unused("Unused7"); }

    HRESULT STDMETHODCALLTYPE QueryTunerInfo(UINT code) override
    {
        Called("QueryTunerInfo", code);
        // The code selects the answer: with value 7 scripted for code 5, QueryTunerInfo(5) gives
        // one report of code 5 carrying 7.
        return Answer(code);
    }
};

} // namespace

HVR_SVC_SERVER_EXPORTS(TunerSvc)
