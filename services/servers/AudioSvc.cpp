// AudioSvc stand-in: keys and values set are logged; QueryAudioInfo answers
// through the callback.

#include "host/IAudioSvc.h"
#include "services/object/SvcExports.h"
#include "services/object/SvcKeyStates.h"
#include "services/object/SvcObject.h"

namespace {

class AudioSvc final : public hvr::SvcKeyStates<hvr::SvcEventsObject<IAudioSvc>> {
public:
    // A compile-time constant, so it is ready when the constructor passes it to the base.
    static constexpr std::u16string_view kService = u"AudioSvc";
    AudioSvc() : SvcKeyStates(kService) {}

    HRESULT STDMETHODCALLTYPE Unused6() override { return Unused("Unused6"); }

    HRESULT STDMETHODCALLTYPE QueryAudioInfo(UINT code, LPARAM value) override
    {
        // Only code selects the answer; value goes no further than this call, whose result is
        // dropped in favour of Answer's.
        Called("QueryAudioInfo", code, value);
        return Answer(code);
    }

    HRESULT STDMETHODCALLTYPE SetAudioValue(UINT item, int value) override
    {
        return Called("SetAudioValue", item, value);
    }
};

} // namespace

// Has to stay below the class in this file, as the unnamed namespace hides AudioSvc from other
// files.
HVR_SVC_SERVER_EXPORTS(AudioSvc)
