// CBtBasePage: the phone frame page and the base of the phone sub pages.

#include "handsfree/CBtBasePage.h"

#include "handsfree/BtFrameCtrls.h"
#include "handsfree/BtSubPages.h"
#include "handsfree/BtTexts.h"
#include "handsfree/CPageAutoLock.h"
#include "handsfree/HandsfreeIds.h"

#include "common/KeyState.h"
#include "common/CPageCtrlMaker.h"
#include "common/PageFont.h"

#include "host/CtrlMsgCodes.h"
#include "host/ICommSvc.h"
#include "host/IHVRCtrlBase.h"
#include "host/IHostLayer.h"
#include "host/Messages.h"
#include "host/ServiceIds.h"
#include "platform/Debug.h"
#include "platform/Timer.h"
#include "platform/Window.h"

#include <cstring>

using namespace handsfree;

std::atomic<CBtBasePage*> CBtBasePage::m_pTopPage{nullptr};
std::atomic<CBtBasePage*> CBtBasePage::m_pLastPage{nullptr};
std::vector<CBtBasePage*> CBtBasePage::m_vtPage;
std::atomic<BYTE> CBtBasePage::m_byCurSubPageID{static_cast<BYTE>(kSubPageDial)};
// This and the next two keep the last non-null arguments of SetCallBackFunAndHWnd. The constructor
// copies them into each page built later, which is how sub pages come by the host window and
// callback.
std::atomic<HWND> CBtBasePage::m_hSavedWnd{nullptr};
std::atomic<CtrlCallBackFun> CBtBasePage::m_pfnSavedCallBack{nullptr};
std::atomic<void*> CBtBasePage::m_pSavedCallBackParam{nullptr};
std::atomic<IHostLayer*> CBtBasePage::m_pHostFrame{nullptr};
std::atomic<IPhoneBookStore*> CBtBasePage::m_pPhoneBookStore{nullptr};
std::atomic<int> CBtBasePage::m_bActiveCall{0};
std::atomic<UINT_PTR> CBtBasePage::m_uPopupTimerID{0};
std::atomic<int> CBtBasePage::m_bPopupShown{0};
std::atomic<int> CBtBasePage::m_bPopupClosable{0};
// While this is set the timer holds the tick count at zero, so the pop-up does not time out.
std::atomic<int> CBtBasePage::m_bPopupHold{0};
std::atomic<BYTE> CBtBasePage::m_byPopupTicks{0};
std::atomic<CBtBasePage*> CBtBasePage::m_pPopupPage{nullptr};
std::mutex CBtBasePage::m_ModuleLock;

namespace {

CallInfoBlock InitialCallInfo()
{
    CallInfoBlock table{};
    for (int i = 0; i < CallInfoBlock::kRecords; ++i) {
        // Records are numbered from 1, so array slot 0 carries index 1. The braces above zero the
        // fields not set here.
        table.m_Calls[i].m_nIndex = i + 1;
        table.m_Calls[i].m_nState = -1;
    }
    return table;
}

PairRecordBlock InitialPairRecords()
{
    constexpr int kInitialReserved2 = 6;
    PairRecordBlock table{};
    for (int i = 0; i < PairRecordBlock::kRecords; ++i) {
        table.m_Pairs[i].m_nIndex = i + 1;
        table.m_Pairs[i].m_nReserved2 = kInitialReserved2;
    }
    return table;
}

constexpr int kShowCtrl = 5;
constexpr int kHideCtrl = 0;

// Applied before the page list is searched, so a request by alias finds the page already kept
// under the real id instead of building a second one.
UINT MapSubPageId(UINT id)
{
    if (id == kSubPageDialAlias)
        return kSubPageDial;
    if (id == kSubPagePairedAlias)
        return kSubPagePaired;
    return id;
}

} // namespace

CallInfoBlock CBtBasePage::CallInfoTable = InitialCallInfo();
PairRecordBlock CBtBasePage::PairRecordTable = InitialPairRecords();

// ---------------------------------------------------------------------------
// Construction and destruction

CBtBasePage::CBtBasePage() : m_pCurSubPage(nullptr), m_bClosing(0)
{
    m_uPageID = kPhonePageId;
    // Only a starting value: OpenNewSubPage overwrites it on a sub page before calling InitPage.
    m_uSubPageID = kSubPageMain;
    m_pLastPage.store(this);
    // A saved value that is still null leaves the field as the base class set it, as for a page
    // built before SetCallBackFunAndHWnd was ever called.
    if (HWND window = m_hSavedWnd.load())
        m_hWnd = window;
    if (CtrlCallBackFun callBack = m_pfnSavedCallBack.load())
        m_pfnCtrlCallBack = callBack;
    if (void* parameter = m_pSavedCallBackParam.load())
        m_pCallBackParam = parameter;
    SetSkinPath(kSkinFile);
    SetXMLPath(kFrameLayoutFile);
    SetLanguagePath(kLanguageFile);
}

// When DestroySubPages deletes the frame, the top pointer has already been cleared, so the first
// block is skipped and the sub pages are not released twice.
CBtBasePage::~CBtBasePage()
{
    // The frame deleted by the host (not released by CommSvc) takes its sub
    // pages and the module's timer with it, as the release would.
    if (IsTopPage()) {
        {
            CPageAutoLock lock(m_Lock);
            // Set under the lock, so a report handler that already holds it ends first and later
            // ones answer 0. The inner scope frees the lock before ReleaseSubPages starts waiting
            // for callbacks.
            m_bClosing = 1;
        }
        ReleaseSubPages();
        ForgetModuleState();
        CBtBasePage* self = this;
        m_pTopPage.compare_exchange_strong(self, nullptr);
    }
    ReleasePhoneLink();
    CBtBasePage* self = this;
    // Cleared only while it still names this object; a page constructed later keeps its entry.
    m_pLastPage.compare_exchange_strong(self, nullptr);
    // A failed exchange writes the pointer it found into self. Without this reset the next
    // exchange could clear the entry of another page.
    self = this;
    m_pPopupPage.compare_exchange_strong(self, nullptr);
}

void CBtBasePage::ReleasePhoneLink()
{
    m_pPhoneLinkSvc.Release();
}

// ---------------------------------------------------------------------------
// Set-up

LONG CBtBasePage::AddInterfacePointer(void* pointer, int index)
{
    if (index == kHostIndexLayer && pointer)
        m_pHostFrame.store(static_cast<IHostLayer*>(pointer));
    if (index == kHostIndexPhoneBook && pointer)
        m_pPhoneBookStore.store(static_cast<IPhoneBookStore*>(pointer));
    return CHVRPage::AddInterfacePointer(pointer, index);
}

void CBtBasePage::SetCallBackFunAndHWnd(CtrlCallBackFun callBack, void* parameter, HWND window)
{
    // Null arguments leave the saved values alone, yet all three are passed on to the base as
    // given.
    if (callBack)
        m_pfnSavedCallBack.store(callBack);
    if (parameter)
        m_pSavedCallBackParam.store(parameter);
    if (window)
        m_hSavedWnd.store(window);
    CHVRPage::SetCallBackFunAndHWnd(callBack, parameter, window);
}

void CBtBasePage::StartPopupTimer()
{
    // Every page object comes through here from InitPage; the stored id keeps them to one shared
    // timer.
    if (m_uPopupTimerID.load() != 0)
        return;
    // With a null window the system chooses the id, so it has to be stored for the check in
    // StatusPopupTimerProc and for KillTimer. A failure stores 0, and the next InitPage tries
    // again.
    const UINT_PTR id = SetTimer(nullptr, 0, kPopupTimerMs, &CBtBasePage::StatusPopupTimerProc);
    if (id == 0)
        NKDbgPrintfW(u"HandsfreeDeck: the pop-up timer did not start\n");
    m_uPopupTimerID.store(id);
}

int CBtBasePage::InitPage()
{
    // Comes before the service is bound, so pop-ups can still time out when this function returns
    // 0.
    StartPopupTimer();
    CHVRPage::InitPage();
    const SvcBindSpec spec{kLibPhoneLinkSvc, nullptr, &CLSID_PhoneLinkSvc, &IID_IPhoneLinkSvc, nullptr};
    if (!m_pPhoneLinkSvc.Bind(spec, &CHVRPage::OnMcuEventCallBack, this)) {
        NKDbgPrintfW(u"HandsfreeDeck: page %u has no PhoneLinkSvc\n", m_uSubPageID);
        return 0;
    }
    // A refused callback is only logged and the page still counts as set up: keys can be sent
    // through the service, but its reports do not arrive.
    if (!m_pPhoneLinkSvc.Registered())
        NKDbgPrintfW(u"HandsfreeDeck: PhoneLinkSvc takes no callback of page %u\n", m_uSubPageID);
    return 1;
}

int CBtBasePage::ShowPage(int show)
{
    CPageAutoLock lock(m_Lock);
    return CHVRPage::ShowPage(show);
}

void CBtBasePage::InitLanguage()
{
    struct TabText {
        UINT ctrlId;
        int entry;
    };
    static constexpr TabText kTabTexts[] = {
        {kCtrlTabPaired, kTextTabPaired},       {kCtrlTabDial, kTextTabDial},   {kCtrlTabPhoneBook, kTextTabPhoneBook},
        {kCtrlTabCallLog, kTextTabCallLog},     {kCtrlTabMusic, kTextTabMusic}, {kCtrlTabSettings, kTextTabSettings},
    };
    SetLanguagePath(kLanguageFile);
    for (const TabText& tab : kTabTexts)
        SetCtrlEntry(tab.ctrlId, tab.entry);
}

// ---------------------------------------------------------------------------
// Controls

IHVRCtrlBase* CBtBasePage::MakeCtrl(const BtCtrlSpec& spec, UINT subPageId)
{
    const CPageCtrlMaker maker(*this, subPageId);
    IHVRCtrlBase* control =
        maker.Make(*spec.kind, spec.id, spec.box, std::vector<int>(spec.images, spec.images + spec.imageCount));
    // Stands ahead of the null check on purpose: a key is bound even to a control that was not
    // made, unless the spec sets keyOnlyWhenMade.
    if (spec.keyId != 0 && (control || !spec.keyOnlyWhenMade))
        SetPageCtrlKeyID(spec.id, spec.keyId, spec.commonKey ? TRUE : FALSE);
    if (!control)
        return nullptr;
    // From here on a zero in the spec (font height, format, text box width, held command) means
    // that the control keeps what the host gave it.
    if (spec.fontHeight != 0) {
        const LOGFONTW font = MakePageFont(spec.fontHeight, spec.fontWeight);
        control->SetTextFont(1, &font);
    }
    // Only one or four colours are handled; any other count leaves the colours alone.
    if (spec.colourCount == 1)
        control->SetTextColors(1, spec.colours[0]);
    else if (spec.colourCount == 4)
        control->SetTextColors(4, spec.colours[0], spec.colours[1], spec.colours[2], spec.colours[3]);
    if (spec.format != 0)
        control->SetTextFormat(spec.format);
    if (spec.textBox.cx != 0) {
        RECT text = ToRect(spec.textBox);
        control->SetTextRect(&text);
    }
    if (spec.textSetup != BtCtrlSpec::kNoSetup)
        control->SendCtrlMsg(kTextSetup1024, static_cast<WPARAM>(spec.textSetup), 0);
    if (spec.heldCommand != 0) {
        control->SendCtrlMsg(kBtnSetHeldCommand, 1, static_cast<LPARAM>(spec.heldCommand));
        control->SendCtrlMsg(kBtnSetHoldTime, spec.holdTime, 0);
    }
    // Keep leaves the control's visibility alone, EnableAndHide enables and then hides it, and any
    // other value only hides it.
    if (spec.after == BtCtrlAfter::EnableAndHide)
        control->EnableCtrl(TRUE);
    if (spec.after != BtCtrlAfter::Keep)
        control->ShowCtrl(kHideCtrl);
    return control;
}

void CBtBasePage::CreateCtrls()
{
    size_t count = 0;
    const BtCtrlSpec* panel = FramePanelCtrls(count);
    for (size_t i = 0; i < count; ++i)
        MakeCtrl(panel[i], kSubPageMain);
    // The side panel above is made under the main id in every page object, the keyboard under the
    // object's own id. m_uSubPageID must therefore be final before the controls are made.
    const BtCtrlSpec* keyboard = KeyboardCtrls(count);
    for (size_t i = 0; i < count; ++i)
        MakeCtrl(keyboard[i], m_uSubPageID);
    ShowInputKeyboard(0);
    SwitchBigCase(1);
}

void CBtBasePage::SetCtrlTextOf(UINT ctrlId, const WCHAR* text)
{
    if (IHVRCtrlBase* control = GetCtrl(static_cast<int>(ctrlId)))
        control->SetText(text ? text : u"");
}

const WCHAR* CBtBasePage::EntryText(int entry)
{
    return entry < 0 ? u"" : GetLanguageFileText(nullptr, entry);
}

void CBtBasePage::SetCtrlEntry(UINT ctrlId, int entry)
{
    if (IHVRCtrlBase* control = GetCtrl(static_cast<int>(ctrlId)))
        control->SetText(EntryText(entry));
}

void CBtBasePage::ShowCtrlOf(UINT ctrlId, bool show)
{
    if (IHVRCtrlBase* control = GetCtrl(static_cast<int>(ctrlId)))
        control->ShowCtrl(show ? kShowCtrl : kHideCtrl);
}

void CBtBasePage::SelectTabButton(UINT tabCtrlId)
{
    // The selected tab is the disabled one, and the others are enabled again. An id that is no tab
    // leaves all of them enabled.
    for (UINT tab : kTabCtrls)
        if (IHVRCtrlBase* control = GetCtrl(static_cast<int>(tab)))
            control->EnableCtrl(tab == tabCtrlId ? FALSE : TRUE);
}

void CBtBasePage::ShowInputKeyboard(int show)
{
    size_t count = 0;
    const BtCtrlSpec* keyboard = KeyboardCtrls(count);
    IHostLayer* frame = m_pHostFrame.load();
    for (size_t i = 0; i < count; ++i) {
        IHVRCtrlBase* control = GetCtrl(static_cast<int>(keyboard[i].id));
        if (!control)
            continue;
        // Hiding works without the host frame; showing needs it, and without it the key stays as
        // it was.
        if (!show) {
            control->ShowCtrl(kHideCtrl);
        } else if (frame) {
            // Each key is detached and attached anew before it is shown, so the keys reach the
            // frame in table order.
            frame->DetachCtrl(control);
            frame->AttachCtrl(control);
            control->ShowCtrl(kShowCtrl);
        }
    }
    // Only hiding goes on from here. It enables the two settings fields and the keys again, so
    // none of them stays disabled once the keyboard is gone.
    if (show)
        return;
    for (UINT id : {kCtrlSettingsField1, kCtrlSettingsField2})
        if (IHVRCtrlBase* control = GetCtrl(static_cast<int>(id)))
            control->EnableCtrl(TRUE);
    for (size_t i = 0; i < count; ++i)
        if (IHVRCtrlBase* control = GetCtrl(static_cast<int>(keyboard[i].id)))
            control->EnableCtrl(TRUE);
}

void CBtBasePage::SwitchBigCase(int big)
{
    for (int d = 0; d < kDigitCount; ++d) {
        const WCHAR text[2] = {static_cast<WCHAR>(u'0' + d), 0};
        SetCtrlTextOf(kCtrlFirstDigitKey + static_cast<UINT>(d), text);
    }
    // The key ids must follow the alphabet without gaps. For n = 2 the third key gets "C" when big
    // is set and "c" when it is not.
    for (int n = 0; n < kLetterCount; ++n) {
        const WCHAR text[2] = {static_cast<WCHAR>((big ? u'A' : u'a') + n), 0};
        SetCtrlTextOf(kCtrlFirstLetterKey + static_cast<UINT>(n), text);
    }
}

// ---------------------------------------------------------------------------
// Status pop-up

void CBtBasePage::ShowStatusPopup(int show, int closable)
{
    if (show) {
        // The lock has to admit a thread that already holds it: reports come here through
        // WindowProc, which took the same page lock. The scope ends before the hide step below,
        // which locks the owner instead.
        CPageAutoLock lock(m_Lock);
        // A show request on a page whose host state is hidden falls through to the hide step, so
        // m_bPopupShown ends at 0.
        if (m_nHostState != kHostStateHidden) {
            m_bPopupShown.store(1);
            m_bPopupClosable.store(closable);
            // Starts the timeout afresh, also when a new message replaces one already on screen.
            m_byPopupTicks.store(0);
            ShowPopupCtrls(closable);
            return;
        }
    }
    m_bPopupShown.store(0);
    m_bPopupClosable.store(closable);
    HidePopupOfOwner();
}

void CBtBasePage::HidePopupOfOwner()
{
    // Hidden on the object that showed it (the last constructed one when
    // none did), under that object's lock only.
    CBtBasePage* owner = m_pPopupPage.load();
    if (!owner)
        owner = m_pLastPage.load();
    if (!owner)
        return;
    CPageAutoLock lock(owner->m_Lock);
    owner->HidePopupCtrls();
}

void CBtBasePage::ShowPopupCtrls(int closable)
{
    IHostLayer* frame = m_pHostFrame.load();
    if (!frame)
        return;
    struct PopupCtrl {
        UINT id;
        bool shown;
    };
    // The picture and the close button exclude each other: closable 0 shows the picture, any other
    // value the button. The text is shown in both cases.
    const PopupCtrl ctrls[] = {
        {kCtrlPopupPicture, closable == 0}, {kCtrlPopupClose, closable != 0}, {kCtrlPopupText, true}};
    for (const PopupCtrl& entry : ctrls) {
        IHVRCtrlBase* control = GetCtrl(static_cast<int>(entry.id));
        if (!control)
            continue;
        frame->DetachCtrl(control);
        frame->AttachCtrl(control);
        control->ShowCtrl(entry.shown ? kShowCtrl : kHideCtrl);
    }
    // Recorded so that a later hide reaches these controls even when it is asked for through
    // another page object or the timer.
    m_pPopupPage.store(this);
}

void CBtBasePage::HidePopupCtrls()
{
    for (UINT id : {kCtrlPopupText, kCtrlPopupPicture, kCtrlPopupClose})
        ShowCtrlOf(id, false);
}

void CBtBasePage::StatusPopupTimerProc(HWND window, UINT message, UINT_PTR timerId, DWORD time)
{
    // KillTimer does not remove a tick that is already queued. Such a tick carries an id that no
    // longer matches and is dropped; 0 is refused because it stands for no timer.
    if (timerId == 0 || timerId != m_uPopupTimerID.load())
        return;
    // Resetting here makes the full timeout run from the moment a hold ends, not from when the
    // pop-up appeared.
    if (!m_bPopupShown.load() || m_bPopupHold.load()) {
        m_byPopupTicks.store(0);
        return;
    }
    // The pop-up goes on tick number kPopupHideTicks. The timer runs freely, so the first tick may
    // come at any point of its period and the real time can be up to one period shorter.
    const BYTE ticks = static_cast<BYTE>(m_byPopupTicks.load() + 1);
    m_byPopupTicks.store(ticks);
    if (ticks < kPopupHideTicks)
        return;
    // Cleared before the controls are hidden, so a kBtPopupAgain report arriving in between reads
    // 0 and does not bring the pop-up back.
    m_bPopupShown.store(0);
    m_bPopupClosable.store(0);
    HidePopupOfOwner();
    m_byPopupTicks.store(0);
}

void CBtBasePage::ShowPopupEntry(int entry, int closable)
{
    // The text is set first, so the pop-up does not appear with the previous message.
    SetCtrlEntry(kCtrlPopupText, entry);
    ShowStatusPopup(1, closable);
}

// ---------------------------------------------------------------------------
// Phone state and the main page's reports

void CBtBasePage::ApplyCallState(LPARAM state)
{
    // A value in neither range leaves the flag as it was. RouteBtnState reads it to hold back
    // common keys during a call.
    if (state >= 0 && state <= kBtStateLastIdle)
        m_bActiveCall.store(0);
    else if (state >= kBtStateFirstActive && state <= kBtStateLastActive)
        m_bActiveCall.store(1);
}

CallInfoBlock CBtBasePage::ReadCallInfoTable()
{
    std::lock_guard<std::mutex> lock(m_ModuleLock);
    // The copy is finished before the guard unlocks, so the caller gets one consistent table and
    // holds no lock while using it.
    return CallInfoTable;
}

PairRecordBlock CBtBasePage::ReadPairRecordTable()
{
    std::lock_guard<std::mutex> lock(m_ModuleLock);
    return PairRecordTable;
}

LONG CBtBasePage::OnBluetoothInfo(UINT code, LPARAM value)
{
    // Kept at full width, so a large value is not cut down to a small notice number before the
    // range tests.
    const long long n = static_cast<long long>(value);
    switch (code) {
    case WPARAM_BT_STATE:
        ApplyCallState(value);
        break;
    case kBtKeyboardShow:
        ShowInputKeyboard(value != 0 ? 1 : 0);
        break;
    case kBtKeyboardCase:
        SwitchBigCase(value != 0 ? 1 : 0);
        break;
    case kBtInputLine:
        // Here the value is the address of a text. It is read only when this page has an input
        // line.
        if (value && GetCtrl(static_cast<int>(kCtrlInputLine)))
            SetCtrlTextOf(kCtrlInputLine,
                          BoundedText(reinterpret_cast<const WCHAR*>(value), kMaxBlockText).c_str());
        break;
    case kBtPairDone:
        // Any other value changes neither the pop-up nor the hold.
        if (n == 2) {
            ShowPopupEntry(kTextPairDone, 1);
            m_bPopupHold.store(0);
        }
        break;
    case kBtLinkNotice:
        // With n = 3 the entry is kTextLinkNoticeFirst + 3. A value outside 0 to 4 shows nothing
        // new but still ends the hold below, so a held pop-up starts to time out.
        if (n >= 0 && n <= 4)
            ShowPopupEntry(EntryNumber(kTextLinkNoticeFirst, n), 1);
        m_bPopupHold.store(0);
        break;
    case kBtPairRequest:
        OnPairRequest(value);
        break;
    case WPARAM_BT_CONNCETINGSTATE:
        OnConnectingState(n);
        break;
    case kBtNotice55:
        OnNotice55(n);
        break;
    case kBtNotice56:
        OnNotice56(n);
        break;
    case kBtPairTable:
        OnPairTable(value);
        break;
    case kBtPopupAgain: {
        // Both flags are read first because ShowStatusPopup overwrites them. A shown pop-up is put
        // up again with a fresh timeout, while shown = 0 repeats the hide.
        const int shown = m_bPopupShown.load();
        const int closable = m_bPopupClosable.load();
        ShowStatusPopup(shown, closable);
        // A pop-up without a close button keeps its hold, since it is waiting for a later report
        // to end it.
        if (shown && closable)
            m_bPopupHold.store(0);
        break;
    }
    default:
        break;
    }
    return 0;
}

void CBtBasePage::OnPairRequest(LPARAM block)
{
    if (!block)
        return;
    BtPairRequestBlock request;
    // Copied bytewise into a local, so the fields are read from aligned memory. The sender must
    // supply a whole block, because the full size is read.
    std::memcpy(&request, reinterpret_cast<const void*>(block), sizeof(request));
    if (request.m_uKind > 1)
        return;
    // The limit is the size of the array, so a name that fills it without a terminating zero is
    // still read within the block.
    const std::u16string device = BoundedText(request.m_szText, BtPairRequestBlock::kTextChars);
    if (device.empty()) {
        SetCtrlEntry(kCtrlPopupText, kTextPairRequestAlone);
    } else {
        std::u16string text = EntryText(kTextPairRequestWith);
        text += device;
        SetCtrlTextOf(kCtrlPopupText, text.c_str());
    }
    ShowStatusPopup(1, 1);
    // Set after showing: the request outlasts the timeout until a later report ends the hold or
    // the pop-up is hidden.
    m_bPopupHold.store(1);
}

void CBtBasePage::OnConnectingState(long long n)
{
    constexpr long long kHeldLow = 15;
    constexpr long long kHeldHigh = 16;
    constexpr long long kNoText = 17;
    // States 15 and 16 show the picture instead of the close button and stay up until another
    // report; the other states time out.
    const bool held = n == kHeldLow || n == kHeldHigh;
    if (n >= 0 && n <= 6)
        ShowPopupEntry(EntryNumber(kTextConnectingLow, n), 1);
    else if (n >= 14 && n <= kHeldHigh)
        ShowPopupEntry(EntryNumber(kTextConnectingHigh, n), held ? 0 : 1);
    else if (n == kNoText)
        ShowStatusPopup(1, 1);
    m_bPopupHold.store(held ? 1 : 0);
}

void CBtBasePage::OnNotice55(long long n)
{
    // Zero is the lasting form, without a close button and held. Any other number is closable and
    // timed: n = 3 shows entry kTextNotice55 + 3.
    if (n == 0) {
        ShowPopupEntry(kTextNotice55, 0);
        m_bPopupHold.store(1);
        return;
    }
    ShowPopupEntry(EntryNumber(kTextNotice55, n), 1);
    m_bPopupHold.store(0);
}

void CBtBasePage::OnNotice56(long long n)
{
    // Number 1 is left out of this run because it has its own text and is held. Numbers outside 0
    // to 8 show nothing but end a hold.
    if (n == 0 || (n >= 2 && n <= 8))
        ShowPopupEntry(EntryNumber(kTextNotice56, n), 1);
    else if (n == 1)
        ShowPopupEntry(kTextNotice56Held, 0);
    m_bPopupHold.store(n == 1 ? 1 : 0);
}

void CBtBasePage::OnPairTable(LPARAM block)
{
    if (!block)
        return;
    PairRecordBlock table;
    // The block is copied before the lock is taken, so the lock covers only the comparison and the
    // assignment.
    std::memcpy(&table, reinterpret_cast<const void*>(block), sizeof(table));
    std::lock_guard<std::mutex> lock(m_ModuleLock);
    if (std::memcmp(&table, &PairRecordTable, sizeof(table)) != 0)
        PairRecordTable = table;
}

// ---------------------------------------------------------------------------
// Messages

LRESULT CBtBasePage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (IsTopPage())
        return MainWindowProc(message, wParam, lParam);
    return SubWindowProc(message, wParam, lParam);
}

LRESULT CBtBasePage::MainWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    CPageAutoLock lock(m_Lock);
    if (m_bClosing)
        return 0;
    if (message == WM_HVRCOMMINFO && wParam == WPARAM_COMM_RELEASEPAGES) {
        // Set here, not in the timer, so later reports are answered 0 and a repeated release
        // report posts nothing. The page cannot be deleted on the spot, because this function
        // still holds its lock.
        m_bClosing = 1;
        PostRelease();
    } else if (message == WM_HVRBLUETOOTHINFO) {
        OnBluetoothInfo(static_cast<UINT>(wParam), lParam);
    }
    return 1;
}

LRESULT CBtBasePage::SubWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    CPageAutoLock lock(m_Lock);
    if (m_bClosing)
        return 0;
    // A release report has no effect on a sub page; the frame closes it later through
    // ReleaseSubPage.
    if (message == WM_HVRBLUETOOTHINFO)
        OnBluetoothInfo(static_cast<UINT>(wParam), lParam);
    return 1;
}

LRESULT CBtBasePage::DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_BTNSTATE:
        return RouteBtnState(static_cast<UINT>(wParam), lParam);
    case WM_COMMAND:
        // The frame answers the close button itself, whichever sub page is current; the sub page
        // does not get that command.
        if (wParam == kCtrlPopupClose)
            ShowStatusPopup(0, 0);
        else if (m_pCurSubPage)
            m_pCurSubPage->DefWindowProcW(message, wParam, lParam);
        return 1;
    case WM_PAGEBROADCAST:
        RouteBroadcast(message, wParam, lParam);
        return 1;
    default:
        // Unlike commands, these messages go to the sub page and to the host's handling as well,
        // and only the latter's result is returned.
        if (m_pCurSubPage)
            m_pCurSubPage->DefWindowProcW(message, wParam, lParam);
        return CHVRPage::DefWindowProcW(message, wParam, lParam);
    }
}

LRESULT CBtBasePage::RouteBtnState(UINT ctrlId, LPARAM state)
{
    const UINT current = m_byCurSubPageID.load();
    // These three sub pages see the raw button state first; the key routing below still follows.
    if (m_pCurSubPage &&
        (current == kSubPagePhoneBook || current == kSubPageCallLog || current == kSubPageDeviceSearch))
        m_pCurSubPage->DefWindowProcW(WM_BTNSTATE, ctrlId, state);
    BOOL common = FALSE;
    const UINT keyId = GetPageCtrlKeyID(ctrlId, &common);
    // The sub page has just received this press, so a keyboard key is not also sent to a service
    // as a phone key.
    if (current == kSubPagePhoneBook && keyId >= kKeyboardKeyFirst && keyId <= kKeyboardKeyLast)
        return 0;
    // Without PhoneLinkSvc common keys stop here too, although they would go to CommSvc.
    if (!m_pPhoneLinkSvc || keyId == 0)
        return 1;
    if (!common) {
        SendKeyByState(m_pPhoneLinkSvc.Get(), state, keyId);
        return 0;
    }
    // During a call a common key is dropped, but still answered 0 like one that was sent.
    if (m_bActiveCall.load() || !m_pICommSvc)
        return 0;
    SendKeyByState(m_pICommSvc, state, keyId);
    return 0;
}

void CBtBasePage::RouteBroadcast(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Only the frame's own handling depends on its host state; the sub pages get the broadcast
    // even while the frame is hidden.
    if (m_nHostState != kHostStateHidden)
        CHVRPage::DefWindowProcW(message, wParam, lParam);
    std::vector<CBtBasePage*> pages;
    {
        std::lock_guard<std::mutex> lock(m_ModuleLock);
        // A copy is walked because a page's handler may need the module lock, and std::mutex
        // cannot be taken twice by one thread. Sub pages must answer this message themselves,
        // since passing it to this base would walk the list again.
        pages = m_vtPage;
    }
    for (CBtBasePage* page : pages)
        if (page)
            page->DefWindowProcW(message, wParam, lParam);
}

// ---------------------------------------------------------------------------
// Sub pages

CBtBasePage* CBtBasePage::FindSubPage(UINT subPageId)
{
    std::lock_guard<std::mutex> lock(m_ModuleLock);
    for (CBtBasePage* page : m_vtPage)
        if (page && page->m_uSubPageID == subPageId)
            return page;
    return nullptr;
}

void CBtBasePage::SwitchSubPage(UINT subPageId)
{
    CPageAutoLock lock(m_Lock);
    if (m_bClosing)
        return;
    const UINT id = MapSubPageId(subPageId);
    std::vector<CBtBasePage*> pages;
    {
        std::lock_guard<std::mutex> moduleLock(m_ModuleLock);
        pages = m_vtPage;
    }
    // All kept pages are hidden first, so the one opened below is the only sub page left showing.
    for (CBtBasePage* page : pages)
        if (page)
            page->ShowPage(0);
    CBtBasePage* found = FindSubPage(id);
    // Stored before the page opens, and also when no page can be made, so button routing follows
    // the requested id.
    m_byCurSubPageID.store(static_cast<BYTE>(id));
    ShowInputKeyboard(0);
    SetHeadPageDisplayMode(kHeadModeSubPage);
    // A page is built on its first visit only; later visits reuse it with its controls and service
    // binding.
    if (found)
        ReopenSubPage(found);
    else
        OpenNewSubPage(FindSubPageEntry(id), id);
    ShowPage(1);
}

int CBtBasePage::OpenUnlistedSubPage(const char* className)
{
    // Unlike SwitchSubPage, this does not look for a kept page: each successful call adds a new
    // object to the list.
    const BtSubPageEntry* entry = FindUnlistedSubPageEntry(className);
    if (!entry) {
        NKDbgPrintfW(u"HandsfreeDeck: no unlisted sub page of that class\n");
        return 0;
    }
    CPageAutoLock lock(m_Lock);
    if (m_bClosing)
        return 0;
    std::vector<CBtBasePage*> pages;
    {
        std::lock_guard<std::mutex> moduleLock(m_ModuleLock);
        pages = m_vtPage;
    }
    for (CBtBasePage* page : pages)
        if (page)
            page->ShowPage(0);
    m_byCurSubPageID.store(static_cast<BYTE>(entry->uOpened));
    ShowInputKeyboard(0);
    SetHeadPageDisplayMode(kHeadModeSubPage);
    OpenNewSubPage(entry, entry->uOpened);
    ShowPage(1);
    // The entry is not null here, so OpenNewSubPage has just stored its result in this field, null
    // when the page was not made.
    return m_pCurSubPage ? 1 : 0;
}

void CBtBasePage::OpenNewSubPage(const BtSubPageEntry* entry, UINT subPageId)
{
    if (entry) {
        CBtBasePage* page = entry->pfnMake ? entry->pfnMake() : nullptr;
        // Stored even when null, so input no longer goes to the page that was just hidden.
        m_pCurSubPage = page;
        if (page) {
            page->m_uSubPageID = subPageId;
            {
                std::lock_guard<std::mutex> moduleLock(m_ModuleLock);
                // From here the list owns the page. The result of InitPage is not checked, so a
                // page without its service stays listed and is deleted with the rest.
                m_vtPage.push_back(page);
            }
            page->AddInterfacePointer(m_pHostFrame.load(), kHostIndexLayer);
            page->AddInterfacePointer(m_pHostLink, kHostIndexLink);
            page->InitPage();
            // The table decides whether a page asks for its data before it is shown or appears
            // first and is filled afterwards.
            if (entry->bInqFirst) {
                page->InqInfo();
                page->ShowPage(1);
            } else {
                page->ShowPage(1);
                page->InqInfo();
            }
        } else {
            NKDbgPrintfW(u"HandsfreeDeck: sub page %u not made\n", subPageId);
        }
    }
    InvalidateRect(m_hSavedWnd.load(), &kSwitchInvalidRect, FALSE);
}

void CBtBasePage::ReopenSubPage(CBtBasePage* page)
{
    page->ShowPage(1);
    // There is no InitPage on this path; the empty broadcast and InqInfo bring the kept page up to
    // date.
    page->DefWindowProcW(WM_PAGEBROADCAST, 0, 0);
    page->InqInfo();
    // Changed only after the page has handled its refresh; until then input forwarding still names
    // the previous sub page.
    m_pCurSubPage = page;
    InvalidateRect(m_hSavedWnd.load(), &kSwitchInvalidRect, FALSE);
    if (m_pPhoneLinkSvc)
        m_pPhoneLinkSvc->PostBtInfo(WM_HVRBLUETOOTHINFO, kBtPostKeyboardCase, 0);
}

void CBtBasePage::InqInfo() {}

void CBtBasePage::DeleteSelfCtrl() {}

int CBtBasePage::ClosePage()
{
    ShowPage(0);
    ShowStatusPopup(0, 0);
    std::vector<CBtBasePage*> pages;
    {
        std::lock_guard<std::mutex> lock(m_ModuleLock);
        // The list is copied, not emptied: the pages live on, and SwitchSubPage finds them again.
        pages = m_vtPage;
    }
    for (CBtBasePage* page : pages)
        if (page)
            page->ShowPage(0);
    if (m_pPhoneLinkSvc)
        m_pPhoneLinkSvc->SetCurPage(kSubPageNone);
    return 1;
}

// ---------------------------------------------------------------------------
// Release of every phone page object

void CBtBasePage::PostRelease()
{
    HWND window = m_hSavedWnd.load();
    if (!window)
        window = m_hWnd;
    // With a real window the timer keeps the given id, so posting twice replaces the timer instead
    // of adding one.
    if (SetTimer(window, kReleaseTimerId, kReleaseTimerMs, &CBtBasePage::ReleaseTimerProc) == 0)
        NKDbgPrintfW(u"HandsfreeDeck: the release of the phone pages could not be posted\n");
}

void CBtBasePage::ReleaseTimerProc(HWND window, UINT message, UINT_PTR timerId, DWORD time)
{
    // Windows timers repeat, so it is stopped before the work to make this run once.
    KillTimer(window, timerId);
    // Read now rather than when the release was posted: the host may have deleted the frame in
    // between, and then nothing is left to do.
    if (CBtBasePage* top = m_pTopPage.load())
        top->DestroySubPages();
}

void CBtBasePage::ReleaseSubPage(CBtBasePage* page)
{
    if (!page)
        return;
    {
        CPageAutoLock lock(page->m_Lock);
        page->m_bClosing = 1;
    }
    // No page lock and not the module lock: a report running in the page
    // finishes (it finds the closing flag) before this returns.
    page->ReleasePhoneLink();
    // The destructor calls ReleasePhoneLink again, so that call has to tolerate a link already
    // released.
    delete page;
}

void CBtBasePage::ReleaseSubPages()
{
    std::vector<CBtBasePage*> pages;
    {
        std::lock_guard<std::mutex> lock(m_ModuleLock);
        // The swap empties the shared list in one step, so no page can be found or deleted a
        // second time.
        pages.swap(m_vtPage);
    }
    {
        CPageAutoLock lock(m_Lock);
        // Cleared before any page is deleted, so DefWindowProcW cannot forward a message to a page
        // that is gone.
        m_pCurSubPage = nullptr;
    }
    for (CBtBasePage* page : pages)
        ReleaseSubPage(page);
}

void CBtBasePage::ForgetModuleState()
{
    // The exchange takes the id and clears it at once, so the timer is stopped only once and a
    // queued tick no longer matches.
    const UINT_PTR timer = m_uPopupTimerID.exchange(0);
    if (timer != 0)
        KillTimer(nullptr, timer);
    m_byPopupTicks.store(0);
    m_bPopupHold.store(0);
    m_bPopupShown.store(0);
    m_bPopupClosable.store(0);
    // Both pointers may name deleted pages by now; with both null, HidePopupOfOwner returns
    // without locking anything.
    m_pPopupPage.store(nullptr);
    m_pLastPage.store(nullptr);
}

void CBtBasePage::DestroySubPages()
{
    ReleaseSubPages();
    ForgetModuleState();
    CBtBasePage* self = this;
    // Must come before the delete: the destructor then no longer sees itself as the frame and does
    // not repeat the release.
    m_pTopPage.compare_exchange_strong(self, nullptr);
    ReleasePhoneLink();
    // The last statement, as no member may be touched afterwards; ReleaseTimerProc does not use
    // the pointer again either.
    delete this;
}
