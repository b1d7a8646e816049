// CarBusSvc stand-in: keys (with the vehicle sub-page id) are logged;
// QueryCarInfo answers through the callback.

#include "host/IHVRCanBusSet.h"
#include "services/object/SvcExports.h"
#include "services/object/SvcObject.h"

namespace {

// The methods stand in the order 1, 2, 0 here, but their vtable slots follow IHVRCanBusSet, so
// reordering them in this class changes nothing for callers.
class CarBusSvc final : public hvr::SvcEventsObject<IHVRCanBusSet> {
public:
    static constexpr std::u16string_view kService = u"CarBusSvc";
    CarBusSvc() : SvcEventsObject(kService) {}

    // The sub-page id comes before the key id, and the caller receives whatever Called returns.
    HRESULT STDMETHODCALLTYPE SendKeyState1(BYTE subPageId, UINT keyId) override
    {
        return Called("SendKeyState1", subPageId, keyId);
    }
    HRESULT STDMETHODCALLTYPE SendKeyState2(BYTE subPageId, UINT keyId) override
    {
        return Called("SendKeyState2", subPageId, keyId);
    }
    HRESULT STDMETHODCALLTYPE SendKeyState0(BYTE subPageId, UINT keyId) override
    {
        return Called("SendKeyState0", subPageId, keyId);
    }

    HRESULT STDMETHODCALLTYPE Unused6() override { return Unused("Unused6"); }

    HRESULT STDMETHODCALLTYPE QueryCarInfo(UINT code, LPARAM value) override
    {
        // The request is noted before Answer runs, so it comes ahead of anything the answer
        // causes.
        Called("QueryCarInfo", code, value);
        return Answer(code);
    }
};

} // namespace

HVR_SVC_SERVER_EXPORTS(CarBusSvc)
