// FactorySettingSvc stand-in: keys are logged; GetFactoryData copies the
// code's scripted data block at once.

#include "host/IFactorySettingSvc.h"
#include "host/IFactorySettingSvcData.h"
#include "services/object/SvcExports.h"
#include "services/object/SvcKeyStates.h"
#include "services/object/SvcObject.h"

namespace {

// Serves two interfaces from one object, the second being IFactorySettingSvcData.
class FactorySettingSvc final
    : public hvr::SvcKeyStates<hvr::SvcEventsObject<IFactorySettingSvc, IFactorySettingSvcData>> {
public:
    static constexpr std::u16string_view kService = u"FactorySettingSvc";
    FactorySettingSvc() : SvcKeyStates(kService) {}

    BOOL STDMETHODCALLTYPE GetFactoryData(UINT code, void* buffer, UINT size) override
    {
        // Noted before the read, so a request for which ReadData fails is recorded too.
        Called("GetFactoryData", code, buffer, size);
        // The result tells the caller whether the buffer was filled: the data comes back within
        // the call, not through a callback, and ReadData's outcome becomes a Win32 BOOL.
        return hvr::SvcCore::Instance().ReadData(kService, code, buffer, size) ? TRUE : FALSE;
    }
};

} // namespace

HVR_SVC_SERVER_EXPORTS(FactorySettingSvc)
