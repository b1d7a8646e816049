// PhoneLinkSvc stand-in: keys, commands, page and list selections and the
// requests in message form are logged; QueryBtInfo answers through the
// callback.

#include "host/IPhoneLinkSvc.h"
#include "services/object/SvcExports.h"
#include "services/object/SvcKeyStates.h"
#include "services/object/SvcObject.h"

namespace {

class PhoneLinkSvc final : public hvr::SvcKeyStates<hvr::SvcEventsObject<IPhoneLinkSvc>> {
public:
    static constexpr std::u16string_view kService = u"PhoneLinkSvc";
    PhoneLinkSvc() : SvcKeyStates(kService) {}

    HRESULT STDMETHODCALLTYPE Unused3() override { return Unused("Unused3"); }
    HRESULT STDMETHODCALLTYPE Unused10() override { return Unused("Unused10"); }
    HRESULT STDMETHODCALLTYPE Unused11() override { return Unused("Unused11"); }
    HRESULT STDMETHODCALLTYPE Unused13() override { return Unused("Unused13"); }

    HRESULT STDMETHODCALLTYPE SendBtCommand(UINT command, UINT value) override
    {
        return Called("SendBtCommand", command, value);
    }

    HRESULT STDMETHODCALLTYPE SetCurPage(UINT subPageId) override { return Called("SetCurPage", subPageId); }

    HRESULT STDMETHODCALLTYPE SelectListItem(int row, UINT subPageId) override
    {
        return Called("SelectListItem", row, subPageId);
    }

    HRESULT STDMETHODCALLTYPE QueryBtInfo(UINT code, LPARAM value) override
    {
        Called("QueryBtInfo", code, value);
        return Answer(code);
    }

    HRESULT STDMETHODCALLTYPE PostBtInfo(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        return Called("PostBtInfo", message, wParam, lParam);
    }
};

} // namespace

HVR_SVC_SERVER_EXPORTS(PhoneLinkSvc)
