// CHVRAudioSvcPage: the base of the settings pages that work on AudioSvc.

#include "settings/frame/CHVRAudioSvcPage.h"

#include "settings/frame/SettingPageParts.h"

#include "host/IHVRCtrlBase.h"
#include "host/ServiceIds.h"
#include "platform/Debug.h"

// Stores the page's number and file paths but binds no service: m_pIAudioSvc stays empty until
// BindAudioSvc is called.
CHVRAudioSvcPage::CHVRAudioSvcPage(UINT subPageId, const WCHAR* skin, const WCHAR* language, const WCHAR* layout)
{
    m_uSubPageID = subPageId;
    SetSkinPath(skin);
    SetLanguagePath(language);
    SetXMLPath(layout);
}

// The most-derived page has released AudioSvc already.
CHVRAudioSvcPage::~CHVRAudioSvcPage() = default;

// ShowPage takes the page lock again while it is held here, so PageGuard has to allow nesting on
// one thread.
int CHVRAudioSvcPage::ClosePage()
{
    const PageGuard lock(*this);
    ShowPage(0);
    return 0;
}

int CHVRAudioSvcPage::ShowPage(int show)
{
    const PageGuard lock(*this);
    return CHVRSettingBase::ShowPage(show);
}

void CHVRAudioSvcPage::DetachServices()
{
    m_pIAudioSvc.Detach();
    CHVRSettingBase::DetachServices();
}

// A repeated call keeps the existing binding, so the callback is not registered twice.
void CHVRAudioSvcPage::BindAudioSvc()
{
    if (!m_pIAudioSvc)
        m_pIAudioSvc.Bind({kLibAudioSvc, nullptr, &CLSID_AudioSvc, &IID_IAudioSvc, nullptr},
                          &CHVRPage::OnMcuEventCallBack, this);
}

LRESULT CHVRAudioSvcPage::RouteAudioKey(WPARAM ctrlId, LPARAM state)
{
    return RouteKeyTo(m_pIAudioSvc.Get(), ctrlId, state);
}

IHVRCtrlBase* CHVRAudioSvcPage::SendSliderValue(WPARAM wParam, UINT first, UINT stride, UINT count,
                                                bool (*accept)(UINT item), UINT& item, int& position)
{
    // wParam yields the slider's id, not its position; 0 means the message is no thumb drag.
    const UINT id = settings::ThumbPositionId(wParam);
    if (id == 0)
        return nullptr;
    // accept runs second because RunIndex fills item. With first 100, stride 5 and count 4, id 110
    // is item 2. A refused item has already been written, so callers may use item and position
    // only after a non-null return.
    if (!settings::RunIndex(id, first, stride, count, item) || (accept && !accept(item))) {
        NKDbgPrintfW(u"settings page %u: scroll from control %u, not one of its sliders\n", m_uSubPageID, id);
        return nullptr;
    }
    IHVRCtrlBase* slider = GetCtrlById(static_cast<int>(id));
    if (!slider || !m_pIAudioSvc)
        return nullptr;
    position = settings::ReadSliderPos(*slider);
    m_pIAudioSvc->SetAudioValue(item, position);
    return slider;
}
