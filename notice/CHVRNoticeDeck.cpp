#include "notice/CHVRNoticeDeck.h"

#include "common/CPageCtrlMaker.h"
#include "common/ModulePath.h"
#include "common/PageFont.h"

#include "host/CtrlKinds.h"
#include "host/IHVRCtrlBase.h"
#include "host/Messages.h"
#include "host/ServiceIds.h"
#include "platform/Debug.h"
#include "platform/Rect.h"
#include "platform/WideText.h"

#include <climits>
#include <cstring>

using namespace notice;

namespace {

const StyleRow* FindStyle(int style)
{
    for (const StyleRow& row : kStyleTable)
        if (row.style == style)
            return &row;
    return nullptr;
}

const SourceLabel* FindLabel(int source)
{
    for (const SourceLabel& row : kSourceLabels)
        if (row.source == source)
            return &row;
    return nullptr;
}

bool IsKeypadStyle(int style)
{
    return style == kStyleKeypad || style == kStyleKeypadLow;
}

template <class Block>
bool ReadBlock(LPARAM lParam, Block& block)
{
    if (!lParam)
        return false;
    std::memcpy(&block, reinterpret_cast<const void*>(lParam), sizeof(block));
    return true;
}


} // namespace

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
    if (index == kHostIndexLayer && pointer)
        m_pHostFrame = static_cast<IHostFrame*>(pointer);
    return CHVRPage::AddInterfacePointer(pointer, index);
}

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

void CHVRNoticeDeck::InitLanguage()
{
    if (m_pCommSvc)
        m_pCommSvc->QueryInfo(kCommLanguage);
}

void CHVRNoticeDeck::BindServices()
{
    // A second InitPage lets go of what the first one bound.
    ReleaseServices();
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
    for (const Binding& binding : bindings) {
        if (binding.holder->Bind(binding.spec, &CHVRPage::OnMcuEventCallBack, this))
            m_vtServices.push_back(binding.holder);
        else
            NKDbgPrintfW(u"NoticeDeck: %s cannot be bound\n", binding.spec.library);
    }
}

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

void CHVRNoticeDeck::CreateCtrls()
{
    m_vtFixedCtrlIDs.clear();
    for (const FixedCtrl& fixed : kFixedCtrls) {
        IHVRCtrlBase* control = nullptr;
        RECT rect = kEmptyRect;
        if (fixed.image == kNoImage)
            CreateCtrl(m_uPageID, m_uSubPageID, m_pfnCtrlCallBack, m_pCallBackParam, m_hWnd, &control,
                       *fixed.kind, fixed.id, &rect, m_szSkinPath, 0);
        else
            CreateCtrl(m_uPageID, m_uSubPageID, m_pfnCtrlCallBack, m_pCallBackParam, m_hWnd, &control,
                       *fixed.kind, fixed.id, &rect, m_szSkinPath, 1, fixed.image);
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

void CHVRNoticeDeck::SetTipRect()
{
    for (int group = 0; group < kLayoutGroups; ++group)
        for (int slot = 0; slot < kSlots; ++slot)
            m_rcLayout[group][slot] = kLayoutTable[group][slot];
}

void CHVRNoticeDeck::SetLeftTopPoint(POINT point, int slot)
{
    if (slot < 0 || slot >= kSlots) {
        NKDbgPrintfW(u"NoticeDeck: SetLeftTopPoint with slot %d ignored\n", slot);
        return;
    }
    m_ptSlotOrigin = point;
    m_iPos = slot;
}

// --- Messages ---------------------------------------------------------------

LRESULT CHVRNoticeDeck::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_bInitBusy)
        return 0;
    const UINT code = static_cast<UINT>(wParam);
    switch (message) {
    case WM_HVRTIPNOTICE:
        return OnNoticeBlock(wParam, lParam);
    case WM_HVRCOMMINFO:
        OnCommInfo(wParam, lParam);
        break;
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
    int value = -1;
    if (slider)
        slider->SendCtrlMsg(kMsgSliderPos, reinterpret_cast<WPARAM>(&value), 0);
    if (value >= 0 && m_pAudioSvc)
        m_pAudioSvc->SetAudioValue(kAudioVolume, value);
}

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

LRESULT CHVRNoticeDeck::OnLButtonDown(UINT, POINT point)
{
    m_bTouchInSlot = InSlot(point) ? TRUE : FALSE;
    return m_bTouchInSlot ? 0 : 1;
}

LRESULT CHVRNoticeDeck::OnLButtonUp(UINT, POINT point)
{
    return (InSlot(point) || m_bTouchInSlot) ? 0 : 1;
}

LRESULT CHVRNoticeDeck::OnMouseMove(UINT, POINT point)
{
    return (InSlot(point) || m_bTouchInSlot) ? 0 : 1;
}

// --- Notice slots ---------------------------------------------------------------

LRESULT CHVRNoticeDeck::OnNoticeBlock(WPARAM wParam, LPARAM lParam)
{
    if (wParam == 0 || lParam == 0) {
        // Rebuilds the slot handled last, with the rectangle it has.
        OnTipInfo(lParam);
        return 1;
    }
    TIPNOTICEINFO info;
    ReadBlock(lParam, info);
    for (int slot = 0; slot < kSlots; ++slot) {
        m_iPos = slot;
        m_iNoticeStyle[slot] = info.m_iStyle[slot];
        m_bNoticeShow[slot] = info.m_bShow[slot];
        if (!info.m_bShow[slot]) {
            if (IsKeypadStyle(info.m_iStyle[slot]))
                SetCtrlTextIf(kKeyEntryLine, u"");
            SetRectEmpty(&m_rcSlot[slot]);
            ClearSlot(slot, false);
            continue;
        }
        if (info.m_iStyle[slot] == kStyleNone) {
            SetRectEmpty(&m_rcSlot[slot]);
            ClearSlot(slot, false);
            return 1;
        }
        const StyleRow* row = FindStyle(info.m_iStyle[slot]);
        if (row && row->group != kNoGroup) {
            const RECT& layout = m_rcLayout[row->group][slot];
            m_ptSlotOrigin = POINT{layout.left, layout.top};
            m_rcSlot[slot] = layout;
        }
        OnTipInfo(lParam);
        // A slot that shows nothing takes no presses.
        if (!row || row->builder == Builder::None)
            SetRectEmpty(&m_rcSlot[slot]);
    }
    return 1;
}

void CHVRNoticeDeck::OnTipInfo(LPARAM block)
{
    TIPNOTICEINFO info;
    if (!ReadBlock(block, info))
        return;
    const int slot = m_iPos;
    if (!info.m_bShow[slot])
        return;
    if (m_pHostFrame) {
        const int passed = m_pHostFrame->PassTipNotice(reinterpret_cast<void*>(block), info.m_bShow[slot]);
        NKDbgPrintfW(u"NoticeDeck: PassTipNotice gave %d\n", passed);
    }
    m_TipStyle[slot] = info.m_iStyle[slot];
    ClearSlot(slot, true);
    const StyleRow* row = FindStyle(info.m_iStyle[slot]);
    if (!row || row->builder == Builder::None) {
        NKDbgPrintfW(u"NoticeDeck: style %d builds nothing in slot %d\n", info.m_iStyle[slot], slot);
        return;
    }
    RunBuilder(*row);
    RunFollowUps(*row);
}

void CHVRNoticeDeck::ClearSlot(int slot, bool deleteCtrls)
{
    std::vector<IHVRCtrlBase*> controls;
    controls.swap(m_vtSlotCtrls[slot]);
    for (IHVRCtrlBase* control : controls) {
        if (!control)
            continue;
        if (m_pHostFrame)
            m_pHostFrame->DetachCtrl(control);
        control->SendCtrlMsg(kMsgRelease, 0, kReleaseParam);
        if (deleteCtrls)
            DeleteCtrl(control->GetCtrlID());
    }
}

void CHVRNoticeDeck::RunBuilder(const StyleRow& row)
{
    const int create = (row.probe != 0 && !GetCtrl(static_cast<int>(row.probe))) ? 1 : 0;
    switch (row.builder) {
    case Builder::Vol: AddVolCtrls(create, row.kind); break;
    case Builder::PA: AddPACtrls(create, row.kind); break;
    case Builder::AirSys: AddAirSysCtrls(); break;
    case Builder::KeyBD: AddKeyBDCtrls(create, row.kind); break;
    case Builder::Bluetooth: AddBluetoothCtrls(create); break;
    case Builder::MediaInfo: AddMediaInfoCtrls(create); break;
    case Builder::OilHost: AddOilHostCtrls(); break;
    case Builder::Warning: AddWarningCtrls(); break;
    case Builder::ConnectBt: AddConnectBt(); break;
    case Builder::StartNavi: AddStartNavi(); break;
    case Builder::ZunoTip: AddZunoTipInfo(); break;
    case Builder::Siri: AddSiriInfo(); break;
    case Builder::NoNavi: AddNoNavi(); break;
    case Builder::None: break;
    }
}

void CHVRNoticeDeck::RunFollowUps(const StyleRow& row)
{
    for (int i = 0; i < row.followUpCount; ++i) {
        const FollowUp& next = row.followUps[i];
        switch (next.ask) {
        case Ask::Comm:
            if (m_pCommSvc)
                m_pCommSvc->QueryInfo(next.code);
            break;
        case Ask::Audio:
            if (m_pAudioSvc)
                m_pAudioSvc->QueryAudioInfo(next.code, 0);
            break;
        case Ask::Phone:
            if (m_pPhoneLinkSvc)
                m_pPhoneLinkSvc->QueryBtInfo(next.code, 0);
            break;
        case Ask::MediaOfSource:
            GetMediaInfoOfSource(m_nCurSource);
            break;
        case Ask::PostUpdate:
            PostUpdate();
            break;
        }
    }
}

bool CHVRNoticeDeck::SlotShowsStyle(int style) const
{
    for (int tipStyle : m_TipStyle)
        if (tipStyle == style)
            return true;
    return false;
}

// --- Controls of the slot being built -------------------------------------------

Box CHVRNoticeDeck::At(const Box& offset) const
{
    return Box{m_ptSlotOrigin.x + offset.x, m_ptSlotOrigin.y + offset.y, offset.cx, offset.cy};
}

IHVRCtrlBase* CHVRNoticeDeck::MakeCtrl(const GUID& kind, UINT ctrlId, const Box& box, LPCWSTR skin,
                                       std::vector<int> images)
{
    // The host's CreateCtrl takes the skin path as a plain pointer and only
    // reads it; no copy is made for it.
    IHVRCtrlBase* control =
        CPageCtrlMaker(*this).Make(kind, ctrlId, box, std::move(images), const_cast<WCHAR*>(skin));
    if (!control)
        NKDbgPrintfW(u"NoticeDeck: control %u was not made\n", ctrlId);
    return control;
}

IHVRCtrlBase* CHVRNoticeDeck::ReuseCtrl(UINT ctrlId, const Box& box)
{
    IHVRCtrlBase* control = GetCtrl(static_cast<int>(ctrlId));
    if (control)
        control->MoveCtrl(box.x, box.y, box.cx, box.cy);
    return control;
}

void CHVRNoticeDeck::AttachToSlot(IHVRCtrlBase* control)
{
    if (!control)
        return;
    if (m_pHostFrame)
        m_pHostFrame->AttachCtrl(control);
    // A control stands in one slot only: taken from another slot's list, so
    // that emptying that slot cannot delete it under this one.
    for (int slot = 0; slot < kSlots; ++slot) {
        if (slot == m_iPos)
            continue;
        std::vector<IHVRCtrlBase*>& list = m_vtSlotCtrls[slot];
        std::erase(list, control);
    }
    m_vtSlotCtrls[m_iPos].push_back(control);
}

void CHVRNoticeDeck::SetFont(IHVRCtrlBase* control, int height, int weight)
{
    if (!control)
        return;
    const LOGFONTW font = MakePageFont(height, weight);
    control->SetTextFont(1, &font);
}

void CHVRNoticeDeck::SetCtrlTextIf(UINT ctrlId, LPCWSTR text)
{
    IHVRCtrlBase* control = GetCtrl(static_cast<int>(ctrlId));
    if (control)
        control->SetText(text ? text : u"");
}

void CHVRNoticeDeck::SendCtrlMsgIf(UINT ctrlId, UINT code, WPARAM wParam, LPARAM lParam)
{
    IHVRCtrlBase* control = GetCtrl(static_cast<int>(ctrlId));
    if (control)
        control->SendCtrlMsg(code, wParam, lParam);
}

void CHVRNoticeDeck::SendUpdate()
{
    if (m_hWnd)
        SendMessageW(m_hWnd, WM_HVRTIPUPDATE, 0, 0);
}

void CHVRNoticeDeck::PostUpdate()
{
    if (m_hWnd)
        PostMessageW(m_hWnd, WM_HVRTIPUPDATE, 0, 0);
}

LPCWSTR CHVRNoticeDeck::Lang(LPCWSTR file, LONG_PTR entry)
{
    if (entry < 0 || entry > INT_MAX) {
        NKDbgPrintfW(u"NoticeDeck: language entry %ld of %s is out of range\n", static_cast<long>(entry), file);
        return u"";
    }
    LPCWSTR text = GetLanguageFileText(file, static_cast<int>(entry));
    return text ? text : u"";
}

// --- Builders ---------------------------------------------------------------------

void CHVRNoticeDeck::AddVolCtrls(int create, int kind)
{
    if (kind < 0 || kind >= static_cast<int>(std::size(kVolKinds))) {
        NKDbgPrintfW(u"NoticeDeck: volume bar kind %d unknown\n", kind);
        return;
    }
    LPCWSTR skin = m_szSkinPath;
    auto makeOrReuse = [&](const GUID& kindOf, UINT id, const Box& box, std::initializer_list<int> images) {
        return create ? MakeCtrl(kindOf, id, At(box), skin, images) : ReuseCtrl(id, At(box));
    };

    AttachToSlot(makeOrReuse(CtrlKindImage, kVolBar, kBarBox, {kBarImage}));

    IHVRCtrlBase* number = nullptr;
    IHVRCtrlBase* line = nullptr;
    for (UINT id : {kVolNumber, kAudioLine}) {
        IHVRCtrlBase* text = makeOrReuse(CtrlKindText, id, kBarNumberBox, {});
        if (text && create) {
            SetFont(text, kFontBar, kWeightBar);
            text->SetTextFormat(kFormatCentre);
        }
        if (text)
            text->ShowCtrl(kShow);
        AttachToSlot(text);
        (id == kVolNumber ? number : line) = text;
    }

    IHVRCtrlBase* left = makeOrReuse(CtrlKindButton, kVolLeft, kVolLeftBox, {});
    if (left) {
        if (create)
            SetFont(left, kFontBar, kWeightBar);
        const Box text = At(kVolLeftTextBox);
        left->MoveText(text.x, text.y, text.cx, text.cy);
        if (create)
            left->SetTextFormat(kFormatCentre);
        left->EnableCtrl(FALSE);
    }
    AttachToSlot(left);
    if (left) {
        const VolKind& look = kVolKinds[kind];
        CHVRString text;
        if (look.textEntry)
            text.Format(u"%s", Lang(kAudioLang, look.textEntry));
        left->SetImages(skin, 1, look.image);
        left->SetText(text);
        const bool withIcon = kind < kVolKindsWithIcon;
        if (number)
            number->ShowCtrl(withIcon ? kShow : kHide);
        if (line)
            line->ShowCtrl(withIcon ? kHide : kShow);
    }

    IHVRCtrlBase* slider =
        makeOrReuse(CtrlKindSlider, kVolSlider, kVolSliderBox, {kSliderImages[0], kSliderImages[1]});
    if (slider && create) {
        slider->SendCtrlMsg(kMsgSliderSetup, 0, 0);
        slider->SendCtrlMsg(kMsgSliderRange, 0, m_nVolumeMax);
    }
    if (slider) {
        slider->ShowCtrl(kShow);
        if (create)
            slider->EnableCtrl(FALSE);
    }
    AttachToSlot(slider);

    IHVRCtrlBase* mark = makeOrReuse(CtrlKindCheck, kVolMark, kVolMarkBox, {kMarkImages[0], kMarkImages[1]});
    if (mark) {
        mark->SendCtrlMsg(kMsgCheckInit, m_abyIconState[0], 0);
        mark->ShowCtrl(kShow);
        mark->EnableCtrl(FALSE);
    }
    AttachToSlot(mark);
}

void CHVRNoticeDeck::AddMediaInfoCtrls(int create)
{
    for (const MediaPart& part : kMediaStrip) {
        IHVRCtrlBase* control = nullptr;
        if (!create) {
            control = ReuseCtrl(part.id, At(part.box));
        } else if (part.image != kNoImage) {
            control = MakeCtrl(*part.kind, part.id, At(part.box), m_szSkinPath, {part.image});
        } else {
            control = MakeCtrl(*part.kind, part.id, At(part.box), m_szSkinPath, {});
            if (control) {
                SetFont(control, kFontBar, kWeightBar);
                control->SetTextFormat(kFormatCentre);
            }
            // A strip made anew shows the source it was made under.
            if (control && part.id == kMediaTitle)
                control->SetText(m_strSourceLabel);
        }
        AttachToSlot(control);
    }
}

void CHVRNoticeDeck::AddPACtrls(int create, int kind)
{
    NKDbgPrintfW(u"NoticeDeck: text bar (%d, %d)\n", create, kind);
    LPCWSTR skin = m_szSkinPath;
    static constexpr Box kNowhere = {0, 0, 0, 0};

    IHVRCtrlBase* bar = GetCtrl(static_cast<int>(kVolBar));
    if (bar) {
        bar->SetImages(skin, 1, kBarImage);
        bar = ReuseCtrl(kVolBar, At(kBarBox));
    } else {
        bar = MakeCtrl(CtrlKindImage, kVolBar, At(kBarBox), skin, {kBarImage});
    }
    AttachToSlot(bar);

    IHVRCtrlBase* number = GetCtrl(static_cast<int>(kVolNumber));
    if (number) {
        SetFont(number, kFontBar, kWeightBar);
        ReuseCtrl(kVolNumber, At(kBarNumberBox));
    } else if ((number = MakeCtrl(CtrlKindText, kVolNumber, At(kBarNumberBox), skin, {}))) {
        SetFont(number, kFontBar, kWeightBar);
        number->SetTextFormat(kFormatCentre);
    }
    if (number)
        number->ShowCtrl(kHide);
    AttachToSlot(number);

    IHVRCtrlBase* line = GetCtrl(static_cast<int>(kAudioLine));
    if (line) {
        SetFont(line, kFontBar, kWeightBar);
        ReuseCtrl(kAudioLine, At(kBarBox));
    } else if ((line = MakeCtrl(CtrlKindText, kAudioLine, At(kBarBox), skin, {}))) {
        SetFont(line, kFontBar, kWeightBar);
    }
    if (line) {
        line->SetTextFormat(kFormatCentre);
        line->ShowCtrl(kShow);
    }
    AttachToSlot(line);

    IHVRCtrlBase* left = GetCtrl(static_cast<int>(kVolLeft));
    if (left) {
        SetFont(left, kFontBar, kWeightBar);
        left->SetTextFormat(kFormatCentre);
        ReuseCtrl(kVolLeft, kNowhere);
    } else if ((left = MakeCtrl(CtrlKindButton, kVolLeft, kNowhere, skin, {}))) {
        SetFont(left, kFontBar, kWeightBar);
        left->SetTextFormat(kFormatCentre);
    }
    if (left) {
        left->SetText(u"");
        left->SetImages(skin, 1, kNoImage);
    }
    AttachToSlot(left);

    IHVRCtrlBase* slider = ReuseCtrl(kVolSlider, At(kTextSliderBox));
    if (slider) {
        slider->ShowCtrl(kHide);
    } else if ((slider = MakeCtrl(CtrlKindSlider, kVolSlider, At(kTextSliderBox), skin,
                                  {kSliderImages[0], kSliderImages[1]}))) {
        slider->SendCtrlMsg(kMsgSliderSetup, 0, 0);
        slider->SendCtrlMsg(kMsgSliderRange, 0, m_nVolumeMax);
        slider->ShowCtrl(kHide);
        slider->EnableCtrl(FALSE);
    }
    AttachToSlot(slider);

    IHVRCtrlBase* mark = ReuseCtrl(kVolMark, At(kVolMarkBox));
    if (mark) {
        mark->ShowCtrl(kShow);
        mark->EnableCtrl(FALSE);
        mark->SendCtrlMsg(kMsgCheckInit, m_abyIconState[0], 0);
        mark->ShowCtrl(kHide);
    } else if ((mark = MakeCtrl(CtrlKindCheck, kVolMark, At(kVolMarkBox), skin, {kMarkImages[0], kMarkImages[1]}))) {
        mark->SendCtrlMsg(kMsgCheckInit, 0, 0);
        mark->ShowCtrl(kShow);
        mark->EnableCtrl(FALSE);
        mark->ShowCtrl(kHide);
    }
    AttachToSlot(mark);
}

void CHVRNoticeDeck::AddAirSysCtrls()
{
    // Takes the slot's controls off up to the first 4932 (OnTipInfo hands
    // it an empty list, so a style 11 notice shows nothing).
    std::vector<IHVRCtrlBase*>& list = m_vtSlotCtrls[m_iPos];
    auto stop = list.begin();
    while (stop != list.end() && !(*stop && (*stop)->GetCtrlID() == kAirSysStop))
        ++stop;
    for (auto it = list.begin(); it != stop; ++it) {
        if (!*it)
            continue;
        if (m_pHostFrame)
            m_pHostFrame->DetachCtrl(*it);
        (*it)->SendCtrlMsg(kMsgRelease, 0, kReleaseParam);
    }
    list.erase(list.begin(), stop);
}

IHVRCtrlBase* CHVRNoticeDeck::PlaceKey(UINT ctrlId, const Box& box, const int (&images)[2], UINT key,
                                       bool imagesAgain)
{
    LPCWSTR skin = m_szSkinPath;
    IHVRCtrlBase* control = GetCtrl(static_cast<int>(ctrlId));
    if (control) {
        if (imagesAgain)
            control->SetImages(skin, 2, images[0], images[1]);
        return ReuseCtrl(ctrlId, box);
    }
    control = MakeCtrl(CtrlKindButton, ctrlId, box, skin, {images[0], images[1]});
    if (control)
        SetPageCtrlKeyID(ctrlId, key, TRUE);
    return control;
}

void CHVRNoticeDeck::AddKeyBDCtrls(int /*create: not read*/, int layout)
{
    const bool low = layout == 1;
    const int x0 = m_ptSlotOrigin.x;
    const int y0 = m_ptSlotOrigin.y;
    const int dy = low ? kKeypadLowShift : 0;
    LPCWSTR skin = m_szSkinPath;

    const int backImage = low ? kKeypadLowImage : kKeypadImage;
    const Box backBox = At(Box{kKeypadBox.x, kKeypadBox.y + dy, kKeypadBox.cx, kKeypadBox.cy});
    IHVRCtrlBase* back = GetCtrl(static_cast<int>(kKeyBackground));
    if (back) {
        back->SetImages(skin, 1, backImage);
        back = ReuseCtrl(kKeyBackground, backBox);
    } else {
        back = MakeCtrl(CtrlKindImage, kKeyBackground, backBox, skin, {backImage});
    }
    AttachToSlot(back);

    if (!low) {
        IHVRCtrlBase* entry = ReuseCtrl(kKeyEntryLine, At(kKeyEntryBox));
        if (!entry)
            entry = MakeCtrl(CtrlKindText, kKeyEntryLine, At(kKeyEntryBox), skin, {});
        if (entry) {
            entry->SetTextFormat(kFormatRight);
            SetFont(entry, kFontEntryLine, kWeightEntryLine);
            entry->SetTextColors(1, kEntryLineColour);
        }
        AttachToSlot(entry);
        AttachToSlot(PlaceKey(kKeyBeside, At(kKeyBesideBox), kKeyBesideImages, kKeyBesideKey, false));
    }

    int x = kGridFirstX;
    int y = kGridFirstY;
    for (size_t i = 0; i < std::size(kGridKeys); ++i) {
        if (i % kGridColumns == 0) {
            x = kGridFirstX;
            y = (i == 0 && low) ? kGridLowFirstY : y + kGridStepY;
        }
        const GridKey& grid = kGridKeys[i];
        IHVRCtrlBase* key = PlaceKey(grid.id, Box{x0 + x, y0 + y + dy, kGridKeyWidth, kGridKeyHeight}, grid.images,
                                     grid.key, false);
        AttachToSlot(key);
        // A key that is missing leaves its column to the next one.
        if (key)
            x += kGridStepX;
    }

    if (!low) {
        AttachToSlot(PlaceKey(kKeyWide, Box{x0 + x, y0 + y + dy, kKeyWideWidth, kKeyWideHeight}, kKeyWideImages,
                              kKeyWideKey, true));
        if (IHVRCtrlBase* lastRow = GetCtrl(static_cast<int>(kKeyLastRow)))
            lastRow->ShowCtrl(kHide);
        return;
    }
    IHVRCtrlBase* lastRow = PlaceKey(kKeyLastRow, Box{x0 + x, y0 + y + dy, kKeyLastRowWidth, kKeyLastRowHeight},
                                     kKeyLastRowImages, kKeyLastRowKey, true);
    if (lastRow)
        lastRow->ShowCtrl(kShow);
    AttachToSlot(lastRow);
    x += kLastRowStepX;
    AttachToSlot(PlaceKey(kKeyWide, Box{x0 + x, y0 + y + dy, kKeyWideWidth, kKeyWideHeight}, kKeyWideLowImages,
                          kKeyWideKey, true));
}

IHVRCtrlBase* CHVRNoticeDeck::MakePanelCtrl(const PanelCtrl& part, int x, int y, LPCWSTR skin)
{
    IHVRCtrlBase* control = MakeCtrl(*part.kind, part.id, Box{x + part.x, y + part.y, part.cx, part.cy}, skin,
                                     std::vector<int>(part.images, part.images + part.imageCount));
    if (control && part.key)
        SetPageCtrlKeyID(part.id, part.key, part.common ? TRUE : FALSE);
    return control;
}

void CHVRNoticeDeck::AddBluetoothCtrls(int create)
{
    const int x = m_ptSlotOrigin.x;
    const int y = m_ptSlotOrigin.y;
    for (const PanelCtrl& part : kPhoneCtrls) {
        IHVRCtrlBase* control = create ? MakePanelCtrl(part, x, y, m_szSkinPath)
                                       : ReuseCtrl(part.id, Box{x + part.x, y + part.y, part.cx, part.cy});
        if (!control)
            continue;
        if (part.id == kPhoneText) {
            control->SetTextColors(1, kPhoneTextColour);
            control->SetTextFormat(kFormatCentre);
            SetFont(control, kFontPhoneText, kWeightPhone);
            AttachToSlot(control);
            control->SendCtrlMsg(kMsgTextSetup, 1, 0);
            continue;
        }
        if (part.id == kPhoneTime) {
            if (create)
                control->SetTextFormat(kFormatRight);
            SetFont(control, kFontPhoneTime, kWeightPhone);
            control->SetTextColors(1, kPhoneTextColour);
        }
        AttachToSlot(control);
    }
}

void CHVRNoticeDeck::AddReservedCtrls(std::span<const ReservedCtrl> controls)
{
    static constexpr RECT kNowhere = kEmptyRect;
    for (const ReservedCtrl& part : controls) {
        IHVRCtrlBase* control = GetCtrl(static_cast<int>(part.id));
        if (control)
            control->SetCtrlRect(&kNowhere);
        else
            control = MakeCtrl(part.format ? CtrlKindText : CtrlKindImage, part.id, Box{0, 0, 0, 0}, m_szSkinPath, {});
        if (!control)
            continue;
        if (part.format) {
            SetFont(control, kFontBar, kWeightBar);
            control->SetTextFormat(part.format);
        }
        AttachToSlot(control);
    }
}

void CHVRNoticeDeck::AddOilHostCtrls()
{
    AddReservedCtrls(kOilHostCtrls);
}

void CHVRNoticeDeck::AddWarningCtrls()
{
    AddReservedCtrls(kWarningCtrls);
}

bool CHVRNoticeDeck::ModuleSkin(LPCWSTR name, WCHAR (&path)[MAX_PATH])
{
    path[0] = 0;
    if (MakeModulePath(path, MAX_PATH, name) == 0) {
        NKDbgPrintfW(u"NoticeDeck: no path for the skin %s; the notice stays empty\n", name);
        return false;
    }
    return true;
}

void CHVRNoticeDeck::BuildPrompt(const PromptPanel& panel)
{
    WCHAR skin[MAX_PATH];
    if (!ModuleSkin(kZunoSkin, skin))
        return;
    const RECT& corner = m_rcLayout[panel.group][m_iPos];
    for (int i = 0; i < panel.count; ++i) {
        const PromptCtrl& part = panel.ctrls[i];
        const RECT rect = {corner.left + part.x, corner.top + part.y, corner.left + part.x + part.cx,
                           corner.top + part.y + part.cy};
        IHVRCtrlBase* control = GetCtrl(static_cast<int>(part.id));
        if (control) {
            control->SetCtrlRect(&rect);
            if (part.part == PromptPart::Text && panel.textAgain)
                control->SetText(Lang(kTavOnlineLang, part.text));
            AttachToSlot(control);
            continue;
        }
        const GUID& kind = part.part == PromptPart::Picture ? CtrlKindImage
                           : part.part == PromptPart::Text  ? CtrlKindText
                                                            : CtrlKindButton;
        control = MakeCtrl(kind, part.id, Box{rect.left, rect.top, part.cx, part.cy}, skin,
                           std::vector<int>(part.images, part.images + part.imageCount));
        if (!control)
            continue;
        switch (part.part) {
        case PromptPart::Picture:
            control->EnableCtrl(TRUE);
            break;
        case PromptPart::Text:
            control->SetTextFormat(kFormatCentre);
            control->SendCtrlMsg(kMsgTextSetup, 0, 0);
            if (part.text >= 0)
                control->SetText(Lang(kTavOnlineLang, part.text));
            SetFont(control, kFontBar, kWeightBar);
            break;
        case PromptPart::Key:
            SetPageCtrlKeyID(part.id, part.key, TRUE);
            control->SetTextFormat(kFormatCentre);
            control->SetTextRect(&rect);
            control->SendCtrlMsg(kMsgTextSetup, 0, 0);
            control->SetText(Lang(kTavOnlineLang, part.text));
            SetFont(control, kFontPromptKey, kWeightBar);
            break;
        }
        AttachToSlot(control);
    }
}

void CHVRNoticeDeck::AddConnectBt()
{
    BuildPrompt(kConnectPanel);
}

void CHVRNoticeDeck::AddStartNavi()
{
    BuildPrompt(kStartNaviPanel);
}

void CHVRNoticeDeck::AddZunoTipInfo()
{
    BuildPrompt(kZunoTipPanel);
}

void CHVRNoticeDeck::AddNoNavi()
{
    BuildPrompt(kNoNaviPanel);
}

void CHVRNoticeDeck::AddSiriInfo()
{
    WCHAR skin[MAX_PATH];
    if (!ModuleSkin(kVoiceSkin, skin))
        return;
    const RECT& corner = m_rcLayout[kVoiceGroup][m_iPos];
    for (const PanelCtrl& part : kVoiceCtrls) {
        const RECT rect = {corner.left + part.x, corner.top + part.y, corner.left + part.x + part.cx,
                           corner.top + part.y + part.cy};
        IHVRCtrlBase* control = GetCtrl(static_cast<int>(part.id));
        if (control) {
            control->SetCtrlRect(&rect);
        } else if ((control = MakePanelCtrl(part, corner.left, corner.top, skin))) {
            if (part.kind != &CtrlKindButton)
                control->EnableCtrl(TRUE);
        }
        if (!control)
            continue;
        if (part.id == kVoiceCheck)
            control->SendCtrlMsg(kMsgCheckInit, 0, 0);
        AttachToSlot(control);
    }
}

// --- CommSvc reports ---------------------------------------------------------------

void CHVRNoticeDeck::OnCommInfo(WPARAM code, LPARAM lParam)
{
    switch (code) {
    case WPARAM_COMM_ICONDISPLAY:
        OnIconDisplay(lParam);
        break;
    case kCommKeyboardText:
        OnKeyboardText(lParam);
        break;
    case WPARAM_COMM_CURSOURCE:
        OnCurSource(lParam);
        break;
    case kCommLabelInfo:
        GetLableInfo(static_cast<int>(lParam & 0xFF));
        break;
    case kCommVolumeMax:
        OnVolumeMax(lParam);
        break;
    default:
        break;
    }
}

void CHVRNoticeDeck::OnKeyboardText(LPARAM lParam)
{
    if (!lParam)
        return;
    for (int slot = 0; slot < kSlots; ++slot) {
        if (m_iNoticeStyle[slot] == kStyleKeypad && m_bNoticeShow[slot]) {
            SetCtrlTextIf(kKeyEntryLine, reinterpret_cast<LPCWSTR>(lParam));
            SendUpdate();
            return;
        }
    }
}

void CHVRNoticeDeck::OnCurSource(LPARAM lParam)
{
    const int source = static_cast<int>(lParam);
    if (source == m_nCurSource)
        return;
    m_nCurSource = source;
    if (const SourceLabel* label = FindLabel(source)) {
        LPCWSTR text = Lang(kLauncherLang, label->currentEntry);
        SetCtrlTextIf(kMediaTitle, text);
        m_strSourceLabel.Format(u"%s", text);
    } else if (source == kSourceNoTitle) {
        SetTitleText(u"");
    } else {
        SetCtrlTextIf(kMediaTitle, u"");
        m_strSourceLabel = u"";
    }
    GetMediaInfoOfSource(source);
}

void CHVRNoticeDeck::OnVolumeMax(LPARAM lParam)
{
    stCommVolumeInfo info;
    if (ReadBlock(lParam, info))
        m_nVolumeMax = info.byVolumeMax;
}

// --- Source read-outs ------------------------------------------------------------

void CHVRNoticeDeck::GetMediaInfoOfSource(int source)
{
    switch (source) {
    case kNoSource:
        // No source reported yet: nothing to ask for.
        return;
    case kSourceTuner:
        if (m_pTunerSvc)
            m_pTunerSvc->QueryTunerInfo(kRadioFreq);
        return;
    case kSourceDisc:
    case kSourceDisc + 1:
    case kSourceDiscLast:
        if (m_pDiscSvc) {
            m_pDiscSvc->QueryDiscInfo(kDiscState, 0);
            m_pDiscSvc->QueryDiscInfo(kDiscTrack, 0);
        }
        return;
    case kSourceIpod:
    case kSourceIpod2:
        if (m_pPodSvc) {
            m_pPodSvc->QueryPodInfo(kPodTrack);
            m_pPodSvc->QueryPodInfo(kPodState);
        }
        return;
    case kSourceAux:
    case kSourceOnline:
        m_strMediaState = u"";
        m_strMediaPos = u"";
        m_strMediaExtra = u"";
        UpdataShowInfo();
        return;
    case kSourceChanger:
        if (m_pChangerSvc) {
            m_pChangerSvc->QueryChangerInfo(WM_HVRCDCINFO, kChangerState, 0);
            m_pChangerSvc->QueryChangerInfo(WM_HVRCDCINFO, kChangerTrack, 0);
        }
        return;
    case kSourceVirtualDisc:
        if (m_pVirtualDiscSvc) {
            m_pVirtualDiscSvc->QueryVirtualDiscInfo(kVirtualState);
            m_pVirtualDiscSvc->QueryVirtualDiscInfo(kVirtualTrack);
        }
        return;
    case kSourceSatTuner:
        if (m_pSatTunerSvc)
            m_pSatTunerSvc->QuerySatTunerInfo(kSatQuery);
        return;
    case kSourceTv:
    case kSourceAvIn:
        // No TV service is bound: its reports come when they come.
        return;
    default:
        SetCtrlTextIf(kMediaLine, u"");
        SetTitleText(u"");
        return;
    }
}

void CHVRNoticeDeck::UpdataShowInfo()
{
    IHVRCtrlBase* line = GetCtrl(static_cast<int>(kMediaLine));
    if (line) {
        CHVRString text;
        text.Format(u"%s    %s  %s", static_cast<LPCWSTR>(m_strMediaState), static_cast<LPCWSTR>(m_strMediaPos),
                    static_cast<LPCWSTR>(m_strMediaExtra));
        line->SetText(text);
    }
    if (!SlotShowsStyle(kStyleMediaLabel))
        return;
    LPCWSTR label = m_strSourceLabel;
    CHVRString text;
    if (!m_strMediaPos.IsEmpty() && !m_strMediaExtra.IsEmpty())
        text.Format(u"%s:   %s %s %s", label, static_cast<LPCWSTR>(m_strMediaState),
                    static_cast<LPCWSTR>(m_strMediaPos), static_cast<LPCWSTR>(m_strMediaExtra));
    else if (m_strMediaExtra.IsEmpty() && !m_strMediaPos.IsEmpty())
        text.Format(u"%s:   %s %s", label, static_cast<LPCWSTR>(m_strMediaState),
                    static_cast<LPCWSTR>(m_strMediaPos));
    else if (m_strMediaState.IsEmpty())
        text = m_strSourceLabel;
    SetCtrlTextIf(kAudioLine, text);
    SendUpdate();
}

void CHVRNoticeDeck::GetLableInfo(int source)
{
    if (!SlotShowsStyle(kStyleLabel))
        return;
    LPCWSTR text = u"";
    if (const SourceLabel* label = FindLabel(source))
        text = Lang(kLauncherLang, label->labelEntry);
    else if (source == kSourceNoTitle)
        SetTitleText(u"");
    SetCtrlTextIf(kAudioLine, text);
    SendUpdate();
}

void CHVRNoticeDeck::SetStateText(const StateTable& table, int state, int speed)
{
    const StateRule& rule = (state >= 0 && state < kStateRows) ? table.rows[state] : table.other;
    switch (rule.text) {
    case StateText::Entry:
        m_strMediaState.Format(u"%s", Lang(kDvdLang, rule.entry));
        break;
    case StateText::EntrySpeed:
        if (speed != table.speedOff)
            m_strMediaState.Format(u"%sX%d", Lang(kDvdLang, rule.entry), speed);
        else
            m_strMediaState.Format(u"%s", Lang(kDvdLang, rule.entry));
        break;
    case StateText::EntryIpod:
        m_strMediaState.Format(u"%s iPod", Lang(kDvdLang, rule.entry));
        break;
    case StateText::Space:
        m_strMediaState = u" ";
        break;
    case StateText::Empty:
        m_strMediaState = u"";
        break;
    case StateText::Unchanged:
        break;
    }
}

void CHVRNoticeDeck::SetTrackText(const stTrackNumberInfo& info)
{
    LPCWSTR track = Lang(kDvdLang, kDvdTrackEntry);
    if (info.nTotal >= 1)
        m_strMediaPos.Format(u"%s %d/%d ", track, info.nCurrent, info.nTotal);
    else if (info.nCurrent < 0)
        m_strMediaPos.Format(u"%s ", track);
    else
        m_strMediaPos.Format(u"%s %d ", track, info.nCurrent);
    m_strMediaExtra = u"";
}

void CHVRNoticeDeck::OnRadioInfo(UINT code, LPARAM lParam)
{
    stTunerFreqInfo info;
    if (code != kRadioFreq || !ReadBlock(lParam, info))
        return;
    struct Band {
        LPCWSTR state;
        LPCWSTR unit;
    };
    static constexpr Band kBands[] = {{u"FM%d", u"MHz"}, {u"AM%d", u"KHz"}, {u"FML%d", u"MHz"}};
    if (info.chBand >= 0 && info.chBand < static_cast<int>(std::size(kBands))) {
        m_strMediaExtra = kBands[info.chBand].unit;
        m_strMediaState.Format(kBands[info.chBand].state, info.nMemory);
        if (info.nPreset)
            m_strMediaPos.Format(u"CH%d %0.2f", info.nPreset, static_cast<double>(info.fFrequency));
        else
            m_strMediaPos.Format(u"%0.2f", static_cast<double>(info.fFrequency));
    }
    UpdataShowInfo();
}

void CHVRNoticeDeck::OnSatRadioInfo(UINT code, LPARAM lParam)
{
    if (code == kSatState) {
        if (lParam == kSatLive)
            m_strMediaState.Format(u" %s", Lang(kLauncherLang, kSatStateOn));
        else if (lParam >= kSatQuietFirst && lParam <= kSatQuietLast)
            m_strMediaState = u"";
        else
            m_strMediaState.Format(u" %s", Lang(kLauncherLang, kSatStateOther));
        UpdataShowInfo();
        return;
    }
    stSatChannelInfo info;
    if (code != kSatChannel || !ReadBlock(lParam, info))
        return;
    m_strMediaPos.Format(u"Band%d", info.chBand + 1);
    m_strMediaExtra.Format(u"%d  %s", info.nChannel, info.Name() ? info.Name() : u"");
    UpdataShowInfo();
}

void CHVRNoticeDeck::OnDVDInfo(UINT code, LPARAM lParam)
{
    if (code == kDiscState) {
        stPlayStateInfo info;
        if (!ReadBlock(lParam, info))
            return;
        SetStateText(kDiscStates, info.nState, info.nSpeed);
        UpdataShowInfo();
    } else if (code == kDiscTrack) {
        stTrackNumberInfo info;
        if (!ReadBlock(lParam, info))
            return;
        SetTrackText(info);
        UpdataShowInfo();
    }
}

void CHVRNoticeDeck::OnCDCInfo(UINT code, LPARAM lParam)
{
    if (code == kChangerState) {
        stPlayStateInfo info;
        if (!ReadBlock(lParam, info))
            return;
        SetStateText(kChangerStates, info.nState, info.nSpeed);
        UpdataShowInfo();
        return;
    }
    if (code != kChangerTrack && code != kChangerTrack2)
        return;
    stChangerTrackInfo info;
    if (ReadBlock(lParam, info)) {
        LPCWSTR track = Lang(kDvdLang, kDvdTrackEntry);
        CHVRString trackPart;
        if (info.nTotal == 0)
            trackPart.Format(u" %s %d ", track, info.nTrack);
        else if (info.nTotal != -1)
            trackPart.Format(u" %s %d/%d", track, info.nTrack, info.nTotal);
        CHVRString discPart;
        if (info.nDisc != -1)
            discPart.Format(u"%s %d ", Lang(kDvdLang, kDvdDiscEntry), info.nDisc);
        m_strMediaPos.Format(u"%s %s", static_cast<LPCWSTR>(discPart), static_cast<LPCWSTR>(trackPart));
    }
    UpdataShowInfo();
}

void CHVRNoticeDeck::OnDVDVirtInfo(UINT code, LPARAM lParam)
{
    if (code == kVirtualState) {
        stPlayStateInfo info;
        if (ReadBlock(lParam, info))
            SetStateText(kVirtualDiscStates, info.nState, info.nSpeed);
        return;
    }
    if (code != kVirtualTrack && code != kVirtualTrack2)
        return;
    stTrackNumberInfo info;
    if (!ReadBlock(lParam, info))
        return;
    SetTrackText(info);
    UpdataShowInfo();
}

void CHVRNoticeDeck::OnIpodInfo(UINT code, LPARAM lParam)
{
    if (code == kPodState) {
        stPodStateInfo info;
        if (!ReadBlock(lParam, info))
            return;
        SetStateText(kPodStates, info.byState, 0);
        UpdataShowInfo();
        return;
    }
    stTrackNumberInfo info;
    if (code != kPodTrack || !ReadBlock(lParam, info))
        return;
    LPCWSTR track = Lang(kDvdLang, kDvdTrackEntry);
    if (info.nTotal != 0)
        m_strMediaPos.Format(u"%s %d/%d", track, info.nCurrent, info.nTotal);
    else if (info.nCurrent != 0)
        m_strMediaPos.Format(u"%s %d", track, info.nCurrent);
    else
        m_strMediaPos.Format(u"%s ", track);
    m_strMediaExtra = u"";
    UpdataShowInfo();
}

void CHVRNoticeDeck::OnTVInfo(UINT code, LPARAM lParam)
{
    if (code == kTvState) {
        m_strMediaState = u"";
        for (const TvState& tv : kTvStates)
            if (tv.state == lParam)
                m_strMediaState.Format(u"%s ", Lang(tv.file, tv.entry));
    } else if (code == kTvChannel) {
        if (lParam == kTvNoChannel)
            m_strMediaPos = u"--";
        else
            m_strMediaPos.Format(u"%d", static_cast<int>(lParam));
    } else if (code == kTvText && lParam) {
        m_strMediaExtra.Format(u"%s", reinterpret_cast<LPCWSTR>(lParam));
    }
    UpdataShowInfo();
}

LRESULT CHVRNoticeDeck::OnBluetoothInfo(UINT code, LPARAM lParam)
{
    switch (code) {
    case kBtCallerText:
    case kBtNumberText:
    case kBtNameText:
        if (lParam)
            SetCtrlTextIf(kPhoneText, reinterpret_cast<LPCWSTR>(lParam));
        PostUpdate();
        break;
    case kBtCallTime: {
        CHVRString text;
        if (lParam < 0 || lParam > INT_MAX)
            NKDbgPrintfW(u"NoticeDeck: call time %ld out of range\n", static_cast<long>(lParam));
        else if (lParam)
            text.Format(u"%02d:%02d", static_cast<int>(lParam / kSecondsPerMinute),
                        static_cast<int>(lParam % kSecondsPerMinute));
        SetCtrlTextIf(kPhoneTime, text);
        PostUpdate();
        break;
    }
    case kBtZunoTip:
        if (IHVRCtrlBase* tip = GetCtrl(static_cast<int>(kZunoTipText))) {
            tip->SetText(Lang(kZunoTipLang, lParam));
            if (SlotShowsStyle(kStyleZunoTip))
                PostUpdate();
        }
        break;
    case kBtVoiceState:
        SendCtrlMsgIf(kVoiceCheck, kMsgCheckState, static_cast<WPARAM>(lParam), 0);
        break;
    default:
        break;
    }
    return 0;
}

LRESULT CHVRNoticeDeck::OnAudioInfo(UINT code, LPARAM lParam)
{
    if (code == kAudioMaximums) {
        stAudioMaxInfo info;
        if (ReadBlock(lParam, info)) {
            m_nToneMax = info.byToneMax;
            m_nVolumeMax = info.byVolumeMax;
            m_nValue3Max = info.byValue3Max;
        }
        return 0;
    }
    const AudioRow* row = nullptr;
    for (const AudioRow& candidate : kAudioRows)
        if (candidate.code == code)
            row = &candidate;
    if (!row || !SlotShowsStyle(row->style))
        return 0;
    const int value = static_cast<int>(lParam);
    CHVRString text;
    switch (row->fill) {
    case AudioFill::Tone:
    case AudioFill::Value3:
        text.Format(u"%d", value);
        SetCtrlTextIf(kAudioLine, text);
        SendCtrlMsgIf(kVolSlider, kMsgSliderRange, 0, row->fill == AudioFill::Tone ? m_nToneMax : m_nValue3Max);
        SendCtrlMsgIf(kVolSlider, kMsgSliderSetPos, static_cast<WPARAM>(lParam), 0);
        break;
    case AudioFill::Eq:
        if (value >= 0 && value < kAudioEqPresets)
            SetCtrlTextIf(kAudioLine, Lang(kAudioLang, kAudioEqEntry + value));
        break;
    case AudioFill::Loudness:
    case AudioFill::Balance:
        text.Format(u"%s:%d", Lang(kAudioLang, row->fill == AudioFill::Loudness ? kAudioLoudnessEntry
                                                                                 : kAudioBalanceEntry),
                    value);
        SetCtrlTextIf(kAudioLine, text);
        break;
    case AudioFill::Volume:
        text.Format(u"%d", value);
        SetCtrlTextIf(kVolNumber, text);
        if (IHVRCtrlBase* left = GetCtrl(static_cast<int>(kVolLeft))) {
            left->SetImages(m_szSkinPath, 1, row->leftImage);
            if (code == kAudioVolume)
                left->SetText(u"");
            else
                left->ShowCtrl(kShow);
        }
        SendCtrlMsgIf(kVolSlider, kMsgSliderRange, 0, m_nVolumeMax);
        SendCtrlMsgIf(kVolSlider, kMsgSliderSetPos, static_cast<WPARAM>(lParam), 0);
        break;
    }
    SendUpdate();
    return 0;
}

// --- Status icons -----------------------------------------------------------------

void CHVRNoticeDeck::OnIconDisplay(LPARAM lParam)
{
    stIconDisplayInfo info;
    if (!ReadBlock(lParam, info))
        return;
    std::memcpy(m_abyIconState, info.abyIcon, sizeof(m_abyIconState));
    SendCtrlMsgIf(kVolMark, kMsgCheckState, m_abyIconState[0], 0);
    if (m_bIconRowOn && GetCtrl(static_cast<int>(kIconBackground)))
        AddIncoCtrls(0);
    SendUpdate();
}

void CHVRNoticeDeck::OnIconState(LPARAM lParam)
{
    if (lParam) {
        m_bIconRowOn = FALSE;
        for (UINT id : m_vtFixedCtrlIDs)
            if (IHVRCtrlBase* control = GetCtrl(static_cast<int>(id)))
                control->ShowCtrl(kHide);
    } else {
        m_bIconRowOn = TRUE;
        AddIncoCtrls(GetCtrl(static_cast<int>(kIconBackground)) ? 0 : 1);
        if (m_pCommSvc)
            m_pCommSvc->QueryInfo(WPARAM_COMM_ICONDISPLAY);
    }
    SendUpdate();
}

void CHVRNoticeDeck::AddIncoCtrls(int reason)
{
    NKDbgPrintfW(u"NoticeDeck: icon row laid out (%d)\n", reason);
    if (IHVRCtrlBase* strip = GetCtrl(static_cast<int>(kIconBackground))) {
        strip->MoveCtrl(kIconStrip.left, kIconStrip.top, kIconStrip.right - kIconStrip.left,
                        kIconStrip.bottom - kIconStrip.top);
        strip->ShowCtrl(kShow);
    }
    int x = kIconFirstX;
    for (const IconPlace& place : kIconPlaces) {
        IHVRCtrlBase* icon = GetCtrl(static_cast<int>(place.id));
        if (!icon)
            continue;
        if (m_abyIconState[place.byte]) {
            icon->MoveCtrl(x, 0, kIconWidth, kIconHeight);
            icon->ShowCtrl(kShow);
            x -= kIconStep;
        } else {
            icon->MoveCtrl(0, 0, 0, 0);
        }
    }
}
