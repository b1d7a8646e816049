// PhoneLinkSvc stand-in: keys, commands, page and list selections and the
// requests in message form are logged (a number to dial as its text);
// QueryBtInfo answers through the callback.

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

    // Message 1 hands a number to dial as a text that the page frees right
    // after the call: it is copied into the log here.
    HRESULT STDMETHODCALLTYPE PostBtInfo(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kDialMessage && wParam != 0)
            return Called("PostBtInfo", message, reinterpret_cast<LPCWSTR>(wParam), lParam);
        return Called("PostBtInfo", message, wParam, lParam);
    }

private:
    static constexpr UINT kDialMessage = 1;
};

} // namespace

HVR_SVC_SERVER_EXPORTS(PhoneLinkSvc)
