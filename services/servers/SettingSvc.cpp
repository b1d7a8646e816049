// SettingSvc stand-in: keys and settings commands are logged; GetSettingData
// copies the code's scripted data block at once; QuerySettingInfo answers
// through the callback.

#include "host/ISettingSvc.h"
#include "host/ISettingSvcData.h"
#include "services/object/SvcExports.h"
#include "services/object/SvcKeyStates.h"
#include "services/object/SvcObject.h"

namespace {

class SettingSvc final : public hvr::SvcKeyStates<hvr::SvcEventsObject<ISettingSvc, ISettingSvcData>> {
public:
    static constexpr std::u16string_view kService = u"SettingSvc";
    SettingSvc() : SvcKeyStates(kService) {}

    HRESULT STDMETHODCALLTYPE SendSettingCmd(UINT code, WPARAM wParam, LPARAM lParam) override
    {
        return Called("SendSettingCmd", code, wParam, lParam);
    }

    BOOL STDMETHODCALLTYPE GetSettingData(UINT code, void* buffer, UINT size) override
    {
        Called("GetSettingData", code, buffer, size);
        return hvr::SvcCore::Instance().ReadData(kService, code, buffer, size) ? TRUE : FALSE;
    }

    HRESULT STDMETHODCALLTYPE QuerySettingInfo(UINT code, LPARAM value) override
    {
        Called("QuerySettingInfo", code, value);
        return Answer(code);
    }
};

} // namespace

HVR_SVC_SERVER_EXPORTS(SettingSvc)
