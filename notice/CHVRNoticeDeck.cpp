// The notice page: its set-up and teardown, the fixed status-icon controls,
// the message dispatch, the keys and the pen.

#include "notice/CHVRNoticeDeck.h"

#include "host/IHVRCtrlBase.h"
#include "host/Messages.h"
#include "host/ServiceIds.h"
#include "platform/Debug.h"
#include "platform/Rect.h"

using namespace notice;

// The page starts busy, so WindowProc ignores messages until InitPage has finished. It also starts
// with no source, which keeps the reports tied to one source from being handled until a source is
// set.
CHVRNoticeDeck::CHVRNoticeDeck()
    : m_rcSlot{},
      m_ptSlotOrigin{0, 0},
      m_iPos(0),
      m_pHostFrame(nullptr),
      m_rcLayout{},
      m_TipStyle{},
      m_nVolumeMax(0),
      m_nToneMax(0),
      m_nValue3Max(0),
      m_bTouchInSlot(FALSE),
      m_bIconRowOn(FALSE),
      m_nCurSource(kNoSource),
      m_iNoticeStyle{},
      m_bNoticeShow{},
      m_abyIconState{},
      m_bInitBusy(TRUE)
{
    m_uPageID = kPageId;
    m_uSubPageID = kSubPageId;
    SetSkinPath(kSkinFile);
    SetXMLPath(kXmlFile);
}

CHVRNoticeDeck::~CHVRNoticeDeck()
{
    // No report may reach the page once its members start to go.
    ReleaseServices();
}

// --- Set-up ---------------------------------------------------------------

LONG CHVRNoticeDeck::AddInterfacePointer(void* pointer, int index)
{
    // A null pointer leaves the earlier frame in place. The cast from void* is valid only if the
    // caller passed exactly an IHostFrame pointer for this index. The base class gets every
    // pointer, this one included.
    if (index == kHostIndexLayer && pointer)
        m_pHostFrame = static_cast<IHostFrame*>(pointer);
    return CHVRPage::AddInterfacePointer(pointer, index);
}

// The order matters: the fixed controls are only a fallback for a failed XML layout, and the
// services are bound after the controls exist. Reports arriving while the busy flag is set are
// dropped, so the first queries wait until it is cleared; otherwise an immediate answer would be
// lost.
int CHVRNoticeDeck::InitPage()
{
    m_bInitBusy = TRUE;
    SetHeadPageDisplayMode(kHeadDisplayMode);
    if (!CreateXMLCtrls())
        CreateCtrls();
    InitLanguage();
    SetTipRect();
    BindServices();
    m_bInitBusy = FALSE;
    AskFirstValues();
    return 1;
}

// Sends nothing while the communication service is unbound; AskFirstValues sends the same query
// after binding.
void CHVRNoticeDeck::InitLanguage()
{
    if (m_pCommSvc)
        m_pCommSvc->QueryInfo(kCommLanguage);
}

void CHVRNoticeDeck::BindServices()
{
    // A second InitPage lets go of what the first one bound.
    ReleaseServices();
    // The holders are members of the page and the table only borrows their addresses, so
    // m_vtServices can keep those addresses after this function returns.
    struct Binding {
        CSvcHolder* holder;
        SvcBindSpec spec;
    };
    const Binding bindings[] = {
        {&m_pCommSvc, {kLibCommSvc, nullptr, &CLSID_CommSvc, &IID_ICommSvc, nullptr}},
        {&m_pAudioSvc, {kLibAudioSvc, nullptr, &CLSID_AudioSvc, &IID_IAudioSvc, nullptr}},
        {&m_pPhoneLinkSvc, {kLibPhoneLinkSvc, nullptr, &CLSID_PhoneLinkSvc, &IID_IPhoneLinkSvc, nullptr}},
        {&m_pDiscSvc, {kLibDiscSvc, nullptr, &CLSID_DiscSvc, &IID_IDiscSvc, nullptr}},
        {&m_pVirtualDiscSvc, {kLibVirtualDiscSvc, nullptr, &CLSID_VirtualDiscSvc, &IID_IVirtualDiscSvc, nullptr}},
        {&m_pTunerSvc, {kLibTunerSvc, nullptr, &CLSID_TunerSvc, &IID_ITunerSvc, nullptr}},
        {&m_pSatTunerSvc, {kLibSatTunerSvc, nullptr, &CLSID_SatTunerSvc, &IID_ISatTunerSvc, nullptr}},
        {&m_pPodSvc, {kLibPodSvc, nullptr, &CLSID_PodSvc, &IID_IPodSvc, nullptr}},
        {&m_pChangerSvc, {kLibChangerSvc, nullptr, &CLSID_ChangerSvc, &IID_IChangerSvc, nullptr}},
    };
    // One failed service does not stop the rest. It is logged and left out of m_vtServices, and
    // code that uses a service tests its holder first.
    for (const Binding& binding : bindings) {
        if (binding.holder->Bind(binding.spec, &CHVRPage::OnMcuEventCallBack, this))
            m_vtServices.push_back(binding.holder);
        else
            NKDbgPrintfW(u"NoticeDeck: %s cannot be bound\n", binding.spec.library);
    }
}

// Clearing the list makes a repeated call harmless, which both a second InitPage and the
// destructor depend on.
void CHVRNoticeDeck::ReleaseServices()
{
    for (CSvcHolder* holder : m_vtServices)
        holder->Release();
    m_vtServices.clear();
}

void CHVRNoticeDeck::AskFirstValues()
{
    if (m_pAudioSvc)
        m_pAudioSvc->QueryAudioInfo(kAudioMaximums, 0);
    if (m_pCommSvc) {
        m_pCommSvc->QueryInfo(kCommStartup);
        m_pCommSvc->QueryInfo(kCommLanguage);
    }
}

// Builds the controls from the fixed table with empty rectangles. The ID list is restarted and
// takes only controls that were really made, so it can be shorter than the table.
void CHVRNoticeDeck::CreateCtrls()
{
    m_vtFixedCtrlIDs.clear();
    for (const FixedCtrl& fixed : kFixedCtrls) {
        IHVRCtrlBase* control = nullptr;
        RECT rect = kEmptyRect;
        // The calls differ in their tail: 0 when there is no image, or 1 followed by the image
        // index. The number must match the arguments after it.
        if (fixed.image == kNoImage)
            CreateCtrl(m_uPageID, m_uSubPageID, m_pfnCtrlCallBack, m_pCallBackParam, m_hWnd, &control,
                       *fixed.kind, fixed.id, &rect, m_szSkinPath, 0);
        else
            CreateCtrl(m_uPageID, m_uSubPageID, m_pfnCtrlCallBack, m_pCallBackParam, m_hWnd, &control,
                       *fixed.kind, fixed.id, &rect, m_szSkinPath, 1, fixed.image);
        // The key is registered before the null check, so the mapping is set even when the control
        // could not be made. OnBtnState looks keys up by control ID.
        if (fixed.id == kIconPanelKey)
            SetPageCtrlKeyID(kIconPanelKey, kPanelKeyId, TRUE);
        if (!control) {
            NKDbgPrintfW(u"NoticeDeck: fixed control %u was not made\n", fixed.id);
            continue;
        }
        if (m_pHostFrame)
            m_pHostFrame->AttachCtrl(control);
        m_vtFixedCtrlIDs.push_back(fixed.id);
        if (fixed.id == kIconPanelKey)
            control->EnableCtrl(FALSE);
    }
}

// --- Messages ---------------------------------------------------------------

LRESULT CHVRNoticeDeck::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Dropped messages are not queued or replayed; the page has to ask again for what it missed.
    if (m_bInitBusy)
        return 0;
    const UINT code = static_cast<UINT>(wParam);
    switch (message) {
    case WM_HVRTIPNOTICE:
        return OnNoticeBlock(wParam, lParam);
    case WM_HVRCOMMINFO:
        OnCommInfo(wParam, lParam);
        break;
    // Reports tied to a source pass only while that source is current, so a late report from the
    // one just left cannot overwrite what is shown. Communication, phone, audio and icon reports
    // pass whatever the source.
    case WM_HVRRADIOINFO:
        if (m_nCurSource == kSourceTuner)
            OnRadioInfo(code, lParam);
        break;
    case WM_HVRSATRADIOINFO:
        if (m_nCurSource == kSourceSatTuner)
            OnSatRadioInfo(code, lParam);
        break;
    case WM_HVRBLUETOOTHINFO:
        OnBluetoothInfo(code, lParam);
        break;
    case WM_HVRDVDINFO:
        // The disc sources form a range with both ends included, so a source numbered between them
        // is accepted too.
        if (m_nCurSource >= kSourceDisc && m_nCurSource <= kSourceDiscLast)
            OnDVDInfo(code, lParam);
        break;
    case WM_HVRTVINFO:
        if (m_nCurSource == kSourceTv || m_nCurSource == kSourceAvIn)
            OnTVInfo(code, lParam);
        break;
    case WM_HVRSETAUDIOINFO:
        OnAudioInfo(code, lParam);
        break;
    case WM_HVRICONSTATE:
        OnIconState(lParam);
        break;
    case WM_HVRIPODINFO:
        if (m_nCurSource == kSourceIpod || m_nCurSource == kSourceIpod2)
            OnIpodInfo(code, lParam);
        break;
    case WM_HVRDVDVIRTINFO:
        if (m_nCurSource == kSourceVirtualDisc)
            OnDVDVirtInfo(code, lParam);
        break;
    case WM_HVRCDCINFO:
        if (m_nCurSource == kSourceChanger)
            OnCDCInfo(code, lParam);
        break;
    default:
        break;
    }
    return 1;
}

LRESULT CHVRNoticeDeck::DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        return 1;
    case WM_HSCROLL:
        // The high word of wParam is compared with the slider's control ID; scrolling from other
        // controls is swallowed without action.
        if (HIWORD(static_cast<DWORD>(wParam)) == kVolSlider)
            OnVolumeSlider();
        return 1;
    case WM_BTNSTATE:
        return OnBtnState(wParam, lParam);
    default:
        return CHVRPage::DefWindowProcW(message, wParam, lParam);
    }
}

void CHVRNoticeDeck::OnVolumeSlider()
{
    IHVRCtrlBase* slider = GetCtrl(kVolSlider);
    // The slider writes its position through the pointer passed in wParam. The -1 stays if there
    // is no slider or it does not answer, and then no volume is sent; 0 is a valid position and is
    // sent.
    int value = -1;
    if (slider)
        slider->SendCtrlMsg(kMsgSliderPos, reinterpret_cast<WPARAM>(&value), 0);
    if (value >= 0 && m_pAudioSvc)
        m_pAudioSvc->SetAudioValue(kAudioVolume, value);
}

// Translates a control into its key and passes the state on: common keys go to the communication
// service, the others to the phone link. A control without a key, or an unknown state, returns 1;
// a handled state returns 0 even if the service is unbound.
LRESULT CHVRNoticeDeck::OnBtnState(WPARAM ctrlId, LPARAM state)
{
    BOOL common = FALSE;
    const UINT key = GetPageCtrlKeyID(static_cast<UINT>(ctrlId), &common);
    if (key == 0)
        return 1;
    switch (state) {
    case kBtnState0:
        if (common && m_pCommSvc)
            m_pCommSvc->SendKeyState0(key);
        else if (!common && m_pPhoneLinkSvc)
            m_pPhoneLinkSvc->SendKeyState0(key);
        return 0;
    case kBtnState1:
        if (common && m_pCommSvc)
            m_pCommSvc->SendKeyState1(key);
        else if (!common && m_pPhoneLinkSvc)
            m_pPhoneLinkSvc->SendKeyState1(key);
        return 0;
    // Only common keys forward this state; for a phone key it is consumed without a call.
    case kBtnState2:
        if (common && m_pCommSvc)
            m_pCommSvc->SendKeyState2(key);
        return 0;
    default:
        return 1;
    }
}

// --- Pen ----------------------------------------------------------------------

bool CHVRNoticeDeck::InSlot(POINT point) const
{
    for (const RECT& rect : m_rcSlot)
        if (PtInRect(&rect, point))
            return true;
    // A shown control of a slot may reach past the slot's rectangle (the
    // low keypad's wide key, the voice panel's close key).
    for (const std::vector<IHVRCtrlBase*>& list : m_vtSlotCtrls) {
        // Hidden controls are skipped, so one that stays in the list after being hidden does not
        // claim touches. The area is read afresh each time, so a moved control is tested where it
        // is now.
        for (IHVRCtrlBase* control : list) {
            if (!control || !control->IsCtrlShown())
                continue;
            RECT area = kEmptyRect;
            control->GetCtrlArea(&area);
            if (PtInRect(&area, point))
                return true;
        }
    }
    return false;
}

// Remembers where the press began, for the move and release handlers. The result is 0 for a touch
// that belongs to the notice and 1 for one that does not.
LRESULT CHVRNoticeDeck::OnLButtonDown(UINT, POINT point)
{
    m_bTouchInSlot = InSlot(point) ? TRUE : FALSE;
    return m_bTouchInSlot ? 0 : 1;
}

// Either condition is enough: a press inside a slot released outside it still returns 0 through
// the flag, and a press outside released inside returns 0 through the position.
LRESULT CHVRNoticeDeck::OnLButtonUp(UINT, POINT point)
{
    return (InSlot(point) || m_bTouchInSlot) ? 0 : 1;
}

LRESULT CHVRNoticeDeck::OnMouseMove(UINT, POINT point)
{
    return (InSlot(point) || m_bTouchInSlot) ? 0 : 1;
}
