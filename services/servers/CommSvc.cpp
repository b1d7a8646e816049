// CommSvc stand-in: the common keys and the unit-wide information. A message
// handed in with SendCommMsg is delivered back through every registration at
// once, as the unit's service returns it; a WM_HVRCOMMINFO request whose code
// the script answers (e.g. "answer CommSvc 257 value 1", the network state)
// is answered as scripted instead.

#include "host/ICommSvc.h"
#include "host/Messages.h"
#include "host/ShotCupBlocks.h"
#include "services/object/SvcExports.h"
#include "services/object/SvcKeyStates.h"
#include "services/object/SvcObject.h"

#include <string>

namespace {

class CommSvc final : public hvr::SvcKeyStates<hvr::SvcEventsObject<ICommSvc>> {
public:
    static constexpr std::u16string_view kService = u"CommSvc";
    CommSvc() : SvcKeyStates(kService) {}

    HRESULT STDMETHODCALLTYPE Unused3() override { return Unused("Unused3"); }
    HRESULT STDMETHODCALLTYPE Unused4() override { return Unused("Unused4"); }
    HRESULT STDMETHODCALLTYPE Unused5() override { return Unused("Unused5"); }
    HRESULT STDMETHODCALLTYPE Unused6() override { return Unused("Unused6"); }
    HRESULT STDMETHODCALLTYPE Unused7() override { return Unused("Unused7"); }
    HRESULT STDMETHODCALLTYPE Unused8() override { return Unused("Unused8"); }
    HRESULT STDMETHODCALLTYPE Unused9() override { return Unused("Unused9"); }
    HRESULT STDMETHODCALLTYPE Unused13() override { return Unused("Unused13"); }
    HRESULT STDMETHODCALLTYPE Unused14() override { return Unused("Unused14"); }
    HRESULT STDMETHODCALLTYPE Unused15() override { return Unused("Unused15"); }

    HRESULT STDMETHODCALLTYPE QueryInfo(UINT code) override
    {
        Called("QueryInfo", code);
        return Answer(code);
    }

    HRESULT STDMETHODCALLTYPE SendCommMsg(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        Called("SendCommMsg", message, wParam, lParam);
        if (message == kCommMsgShotCupKeys && wParam)
            LogShotCupKeys(*reinterpret_cast<const stShotCupKeys*>(wParam));
        hvr::SvcCore& core = hvr::SvcCore::Instance();
        const DWORD code = static_cast<DWORD>(wParam);
        if (message == WM_HVRCOMMINFO && code == wParam && core.FindAnswer(kService, code)) {
            core.Query(kService, code);
            return S_OK;
        }
        core.SendBack(kService, message, wParam, lParam);
        return S_OK;
    }

private:
    // The shortcut key record handed in with message 13, as
    // "ShotCupKeys(n:c1,c2,...)" (at most 30 codes).
    void LogShotCupKeys(const stShotCupKeys& keys)
    {
        std::string text = "ShotCupKeys(" + std::to_string(keys.byCount) + ":";
        const size_t count = keys.byCount < kShotCupMaxKeys ? keys.byCount : kShotCupMaxKeys;
        for (size_t i = 0; i < count; ++i) {
            if (i)
                text += ',';
            text += std::to_string(keys.abyCodes[i]);
        }
        hvr::SvcCore::Instance().LogCall(kService, text + ")");
    }
};

} // namespace

HVR_SVC_SERVER_EXPORTS(CommSvc)
