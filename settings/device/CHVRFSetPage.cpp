// CHVRFSetPage: the factory settings sub page.

#include "settings/device/CHVRFSetPage.h"

#include "settings/device/DeviceLook.h"

#include "common/CPageCtrlMaker.h"
#include "common/PageFont.h"
#include "settings/frame/SettingFrameIds.h"

#include "host/CtrlKinds.h"
#include "host/CtrlMsgCodes.h"
#include "host/ICommSvc.h"
#include "host/IFactorySettingSvc.h"
#include "host/IFactorySettingSvcData.h"
#include "host/IHVRCtrlBase.h"
#include "host/Messages.h"
#include "host/ServiceIds.h"
#include "platform/Debug.h"
#include "platform/WideText.h"

#include <cstring>
#include <utility>

using namespace settings::factory;

namespace {

// Builds the factory page's check controls in code and keeps them in step with FactorySettingSvc.
// The service must be bound before CreateCtrls reads the states, item records and count from its
// data interface. Later changes enter through WindowProc and OnSettingInfo, and the mode report
// chooses between the items with their tabs and the message with the off button. Key presses go
// the other way, from DefWindowProcW through SendItemKey to a service, after which the item states
// may be read back. One index ties an item's place in m_vtItemCtrls to its state, record and
// control id.
BYTE LowByte(INT word)
{
    return static_cast<BYTE>(static_cast<UINT>(word) & 0xFF);
}

// Each channel is an INT of which only the low eight bits count: 300 becomes 44 and -1 becomes
// 255.
COLORREF ItemColour(const stFactoryItem& item)
{
    return RGB(LowByte(item.nRed), LowByte(item.nGreen), LowByte(item.nBlue));
}

// Keeps the text inside its record: one without a terminator is cut at the
// record's end.
void BoundItemText(stFactoryItem& item)
{
    // wcsnlen returns the limit itself when it meets no terminator, so a smaller result means the
    // text already ends inside the record.
    if (wcsnlen(item.szText, kFactoryItemTextChars) < kFactoryItemTextChars)
        return;
    NKDbgPrintfW(u"CHVRFSetPage: item %d text has no end within %u characters; cut\n", item.nIndex,
                 kFactoryItemTextChars);
    // The last unit gives way to the terminator, so one character of an overlong text is lost.
    item.szText[kFactoryItemTextChars - 1] = 0;
}

} // namespace

// Mode 0 is the state with the message and the off button, so the items stay hidden until a report
// brings another mode.
CHVRFSetPage::CHVRFSetPage()
    : m_pFactoryData(nullptr), m_nItemTop(kAreaTop), m_nItemLeft(kAreaLeft),
      m_nItemWidth(kAreaWidth), m_nItemHeight(kAreaHeight), m_nItemCount(0), m_nFactoryMode(0)
{
    m_uSubPageID = kSubPageId;
    SetSkinPath(kSkinFile);
}

CHVRFSetPage::~CHVRFSetPage()
{
    ReleaseFactorySvc();
}

// ---------------------------------------------------------------------------
// FactorySettingSvc

bool CHVRFSetPage::BindFactorySvc()
{
    const SvcBindSpec spec = {kLibFactorySettingSvc, nullptr, &CLSID_FactorySettingSvc, &IID_IFactorySettingSvc,
                              &IID_IFactorySettingSvcData};
    // The binding is given this page's address for its callback, so it must not outlive the page;
    // the destructor releases it.
    if (!m_pFactorySvc.Bind(spec, &CHVRPage::OnMcuEventCallBack, this)) {
        NKDbgPrintfW(u"CHVRFSetPage: FactorySettingSvc not bound\n");
        return false;
    }
    // The data pointer is taken only after a successful bind. Null therefore means there is
    // nothing to read, and the methods that read data test for it.
    m_pFactoryData = m_pFactorySvc.Data();
    return true;
}

void CHVRFSetPage::DetachServices()
{
    // The page's own service is detached before the base detaches the ones it holds.
    m_pFactorySvc.Detach();
    CHVRSettingBase::DetachServices();
}

void CHVRFSetPage::ReleaseFactorySvc()
{
    // The data pointer is cleared before the release, so no later read can go through an interface
    // whose service has been let go.
    m_pFactoryData = nullptr;
    m_pFactorySvc.Release();
}

bool CHVRFSetPage::ReadStates(stFactoryStates& states)
{
    // Zeroing first gives a caller that ignores the result defined states: CreateCtrls goes on
    // with all zeros when there is no service.
    std::memset(&states, 0, sizeof(states));
    if (!m_pFactoryData)
        return false;
    return m_pFactoryData->GetFactoryData(kFactoryDataStates, &states, sizeof(states)) != 0;
}

void CHVRFSetPage::ShowStates(const stFactoryStates& states)
{
    // Both limits are needed: the first keeps the index inside the controls made, the second
    // inside the state array.
    for (size_t i = 0; i < m_vtItemCtrls.size() && i < kFactoryItemMax; ++i) {
        IHVRCtrlBase* control = m_vtItemCtrls[i];
        if (!control)
            break;
        const INT state = states.anState[i];
        control->SendCtrlMsg(kCheckSetState, static_cast<WPARAM>(state), static_cast<LPARAM>(state));
    }
}

void CHVRFSetPage::RefreshStates()
{
    stFactoryStates states;
    // A failed read changes nothing, so the controls keep the states last shown instead of
    // dropping to zero.
    if (ReadStates(states))
        ShowStates(states);
}

void CHVRFSetPage::ReadItemList(stFactoryItemList& list)
{
    std::memset(&list, 0, sizeof(list));
    if (!m_pFactoryData || !m_pFactoryData->GetFactoryData(kFactoryDataItems, &list, sizeof(list))) {
        // A failed call may have left something in the list; a count of zero makes callers treat
        // it as empty.
        list.nCount = 0;
        return;
    }
    // The count comes from the service and later bounds the walk over aItems, so it is held to
    // 0..kFactoryItemMax: -3 becomes 0, and a count above the maximum becomes the maximum.
    if (list.nCount < 0 || list.nCount > static_cast<INT>(kFactoryItemMax)) {
        const INT held = list.nCount < 0 ? 0 : static_cast<INT>(kFactoryItemMax);
        NKDbgPrintfW(u"CHVRFSetPage: item list of %d records held to %d\n", list.nCount, held);
        list.nCount = held;
    }
    for (INT i = 0; i < list.nCount; ++i)
        BoundItemText(list.aItems[i]);
}

// ---------------------------------------------------------------------------
// Lifecycle

int CHVRFSetPage::InitPage()
{
    // A page initialised again keeps the binding it has. When a first binding fails, the base's
    // set-up is not run and 0 is returned.
    if (!m_pFactorySvc && !BindFactorySvc())
        return 0;
    return CHVRSettingBase::InitPage();
}

int CHVRFSetPage::ClosePage()
{
    // Closing only hides the page. The binding and the controls stay, which is why InitPage can
    // find the service already bound.
    ShowPage(0);
    return 0;
}

int CHVRFSetPage::ShowPage(int show)
{
    // The title is written when hiding as well as when showing; the button and message texts are
    // renewed only for showing.
    SetTitleText(settings::kSettingLangFile, kTitleText);
    if (show) {
        SetCtrlText(settings::kSettingLangFile, kOffButtonId, kButtonText);
        SetCtrlText(settings::kSettingLangFile, kMessageId, kMessageText);
    }
    return CHVRSettingBase::ShowPage(show);
}

void CHVRFSetPage::InitLanguage()
{
    SetCtrlText(settings::kSettingLangFile, kMessageId, kMessageText);
    CHVRSettingBase::InitLanguage();
}

// ---------------------------------------------------------------------------
// The code-built layout

void CHVRFSetPage::CreateCtrls()
{
    HighLightOneBtn(kMenuBtnId);
    SetSkinPath(kSkinFile);
    IHVRCtrlBase* background = CPageCtrlMaker(*this).Make(CtrlKindImage, kBackgroundId, kBackgroundBox, {kBackgroundImage});
    if (background)
        background->ShowCtrl(settings::kCtrlHide);

    // The result is not tested because ReadStates leaves all zeros when it has no data interface.
    stFactoryStates states;
    ReadStates(states);
    stFactoryItemList list;
    ReadItemList(list);
    // CreateItem appends, so the vector must start empty for a control's position to equal its
    // item index.
    m_vtItemCtrls.clear();
    // Controls are made for the full maximum and not just for the items listed, so a later count
    // or item report finds its control ready.
    for (int i = 0; i < static_cast<int>(kFactoryItemMax); ++i)
        CreateItem(i, states, list);

    CreateTabsAndOffView();

    // This count is asked for separately from the list's own nCount and decides how many items the
    // tabs show. The default is set again after a failed call, since the call could have altered
    // the variable.
    INT count = kDefaultItemCount;
    if (!m_pFactoryData || !m_pFactoryData->GetFactoryData(kFactoryDataCount, &count, sizeof(count)))
        count = kDefaultItemCount;
    m_nItemCount = count;
    HideItemsUpToMissing();
}

void CHVRFSetPage::CreateItem(int index, const stFactoryStates& states, const stFactoryItemList& list)
{
    const int columnWidth = (m_nItemWidth - kAreaMargin) / kColumns;
    const int rowHeight = m_nItemHeight / kRowsPerTab;
    // Items of both tabs share the same places, and UpdataTabPage shows one set at a time. With 2
    // columns and 10 items a tab, for example, index 13 has place 3, which is column 1 of row 1.
    const int place = index % kItemsPerTab;
    const Box box = {m_nItemLeft + columnWidth * (place % kColumns), m_nItemTop + rowHeight * (place / kColumns),
                     columnWidth, kItemHeight};
    // Ids run on from kFirstItemId in index order; OnItemReport computes the id the same way, and
    // IsItemCtrl tests for the range.
    const UINT ctrlId = kFirstItemId + static_cast<UINT>(index);
    IHVRCtrlBase* control = CPageCtrlMaker(*this).Make(CtrlKindCheck, ctrlId, box, {kItemImage, kItemImage});
    // A control that could not be made is stored as null, so the items after it keep their index.
    m_vtItemCtrls.push_back(control);
    if (!control)
        return;
    control->SendCtrlMsg(kCheckSetup772, 1, 0);
    // An index beyond the list has no record to read. Its control stays hidden without text or key
    // until an item report supplies them through ApplyItemLook.
    if (index < list.nCount) {
        const stFactoryItem& item = list.aItems[index];
        // The key is stored with the control id, where DefWindowProcW looks it up when the control
        // is pressed.
        SetPageCtrlKeyID(ctrlId, static_cast<UINT>(item.nKeyId), FALSE);
        const INT state = states.anState[index];
        control->SendCtrlMsg(kCheckSetState, static_cast<WPARAM>(state), static_cast<LPARAM>(state));
        control->SetTextColors(1, ItemColour(item));
        control->SetText(item.szText);
        control->ShowCtrl(settings::kCtrlHide);
        control->SendCtrlMsg(kCheckInit, 0, 0);
        const LOGFONTW font = MakePageFont(kItemFontHeight, kItemFontWeight);
        control->SetTextFont(1, &font);
        return;
    }
    control->ShowCtrl(settings::kCtrlHide);
    control->SendCtrlMsg(kCheckInit, 0, 0);
}

// The tabs start hidden, while the message and the off button are left as made, which fits the
// starting mode 0.
void CHVRFSetPage::CreateTabsAndOffView()
{
    IHVRCtrlBase* tab0 = CPageCtrlMaker(*this).Make(CtrlKindButton, kTab0Id, kTab0Box,
                                 {kTab0Images[0], kTab0Images[1], kTab0Images[2], kTab0Images[3]});
    if (tab0)
        tab0->ShowCtrl(settings::kCtrlHide);
    IHVRCtrlBase* tab1 = CPageCtrlMaker(*this).Make(CtrlKindButton, kTab1Id, kTab1Box,
                                 {kTab1Images[0], kTab1Images[1], kTab1Images[2], kTab1Images[3]});
    if (tab1)
        tab1->ShowCtrl(settings::kCtrlHide);

    IHVRCtrlBase* message = CPageCtrlMaker(*this).Make(CtrlKindText, kMessageId, kMessageBox, {});
    if (message) {
        message->SetTextFormat(kMessageFormat);
        message->SendCtrlMsg(kTextSetup1024, 0, 0);
        const LOGFONTW font = MakePageFont(kMessageFontHeight, kMessageFontWeight);
        message->SetTextFont(1, &font);
    }
    IHVRCtrlBase* button = CPageCtrlMaker(*this).Make(CtrlKindButton, kOffButtonId, kOffButtonBox,
                                   {kOffButtonImages[0], kOffButtonImages[1]});
    if (button) {
        SetCtrlText(settings::kSettingLangFile, kOffButtonId, kButtonText);
        button->MoveText(kOffButtonBox.x, kOffButtonBox.y, kOffButtonBox.cx, kOffButtonBox.cy);
        button->SetTextFormat(kOffButtonFormat);
        button->SetTextColors(2, kOffButtonColours[0], kOffButtonColours[1]);
    }
    // The key is bound to the id and not through the control pointer, so this stands outside the
    // test for the button.
    SetPageCtrlKeyID(kOffButtonId, kOffButtonKey, FALSE);
}

void CHVRFSetPage::HideItemsUpToMissing()
{
    for (IHVRCtrlBase* control : m_vtItemCtrls) {
        if (!control)
            break;
        control->ShowCtrl(settings::kCtrlHide);
    }
}

void CHVRFSetPage::ShowCtrlIf(UINT ctrlId, int show)
{
    // The control is looked up at each call, and an id without a control is passed over, so
    // callers need no test of their own.
    IHVRCtrlBase* control = GetCtrlById(static_cast<int>(ctrlId));
    if (control)
        control->ShowCtrl(show);
}

// ---------------------------------------------------------------------------
// Tabs

void CHVRFSetPage::UpdataTabPage(int tab, int count)
{
    // Tabs appear only when the items do not fit on one: a count of exactly kItemsPerTab still
    // hides both.
    const int tabsShown = count > kItemsPerTab ? settings::kCtrlShow : settings::kCtrlHide;
    ShowCtrlIf(kTab0Id, tabsShown);
    ShowCtrlIf(kTab1Id, tabsShown);
    IHVRCtrlBase* tab0 = GetCtrlById(static_cast<int>(kTab0Id));
    IHVRCtrlBase* tab1 = GetCtrlById(static_cast<int>(kTab1Id));
    // The tab being shown has its button disabled and the other one enabled, so only a change of
    // tab can be pressed.
    if (tab0)
        tab0->EnableCtrl(tab == 0 ? FALSE : TRUE);
    if (tab1)
        tab1->EnableCtrl(tab == 0 ? TRUE : FALSE);
    // Any tab number other than 0 means the second tab, which runs from kItemsPerTab to the
    // maximum.
    const int first = tab == 0 ? 0 : kItemsPerTab;
    const int end = tab == 0 ? kItemsPerTab : static_cast<int>(kFactoryItemMax);
    for (size_t i = 0; i < m_vtItemCtrls.size(); ++i) {
        IHVRCtrlBase* control = m_vtItemCtrls[i];
        // A missing control is skipped here and does not end the walk, so the items after it are
        // still shown or hidden.
        if (!control)
            continue;
        const int index = static_cast<int>(i);
        // An item must lie in the tab's range and below the count. With 10 items a tab and a count
        // of 13, the second tab shows indexes 10, 11 and 12 and hides the rest.
        control->ShowCtrl(index >= first && index < end && index < count ? settings::kCtrlShow : settings::kCtrlHide);
    }
}

// ---------------------------------------------------------------------------
// Reports

LRESULT CHVRFSetPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_HVRFSETTINGINFO)
        OnSettingInfo(static_cast<UINT>(wParam), lParam);
    return 1;
}

LRESULT CHVRFSetPage::OnSettingInfo(UINT code, LPARAM value)
{
    switch (code) {
    case kFactoryInfoStates:
        // For states, count and item the value is the address of a block, so null is passed over
        // and the data is copied out before use.
        if (value != 0) {
            stFactoryStates states;
            std::memcpy(&states, reinterpret_cast<const void*>(value), sizeof(states));
            ShowStates(states);
        }
        break;
    case kFactoryInfoCount:
        OnCountReport(value);
        break;
    case kFactoryInfoItem:
        OnItemReport(value);
        break;
    case kFactoryInfoMode:
        // Here the value is the mode itself and not an address, so 0 is a valid report.
        OnModeReport(value);
        break;
    default:
        break;
    }
    // Every code goes on to the base afterwards, including those handled above, and the base's
    // result is returned.
    return CHVRSettingBase::OnSettingInfo(code, value);
}

void CHVRFSetPage::OnCountReport(LPARAM block)
{
    if (block == 0)
        return;
    INT count = 0;
    std::memcpy(&count, reinterpret_cast<const void*>(block), sizeof(count));
    // An unchanged count is dropped, because laying the items out again would throw the user back
    // to the first tab.
    if (count == m_nItemCount)
        return;
    m_nItemCount = count;
    // In mode 0 the items are hidden, so the count is only stored; OnModeReport uses it when the
    // items are next shown.
    if (m_nFactoryMode != 0)
        UpdataTabPage(0, m_nItemCount);
}

// Text, colour and key change together, so a press sends the key of the item now named. Visibility
// and check state are left alone.
void CHVRFSetPage::ApplyItemLook(IHVRCtrlBase* control, UINT ctrlId, const stFactoryItem& item)
{
    control->SetTextColors(1, ItemColour(item));
    control->SetText(item.szText);
    SetPageCtrlKeyID(ctrlId, static_cast<UINT>(item.nKeyId), FALSE);
}

void CHVRFSetPage::OnItemReport(LPARAM block)
{
    if (block == 0)
        return;
    stFactoryItem item;
    std::memcpy(&item, reinterpret_cast<const void*>(block), sizeof(item));
    BoundItemText(item);
    // The negative test comes first, since a negative index cast to size_t would become a huge
    // number. The upper limit is the number of controls made, which also keeps the computed id
    // inside the item range.
    if (item.nIndex < 0 || static_cast<size_t>(item.nIndex) >= m_vtItemCtrls.size()) {
        NKDbgPrintfW(u"CHVRFSetPage: item report of index %d ignored\n", item.nIndex);
        return;
    }
    IHVRCtrlBase* control = m_vtItemCtrls[static_cast<size_t>(item.nIndex)];
    if (!control)
        return;
    ApplyItemLook(control, kFirstItemId + static_cast<UINT>(item.nIndex), item);
}

void CHVRFSetPage::OnModeReport(LPARAM value)
{
    // While mode 1 is on, a further report other than 0 is ignored, so a repeated one does not
    // take the user back to the first tab. A report of 0 passes and switches the view.
    if (m_nFactoryMode == 1 && value != 0)
        return;
    m_nFactoryMode = static_cast<int>(value);
    if (m_nFactoryMode != 0) {
        // Entering the item view starts on the first tab with the last count stored, even one that
        // arrived while the items were hidden.
        UpdataTabPage(0, m_nItemCount);
        ShowCtrlIf(kBackgroundId, settings::kCtrlShow);
        ShowCtrlIf(kMessageId, settings::kCtrlHide);
        ShowCtrlIf(kOffButtonId, settings::kCtrlHide);
        return;
    }
    // Leaving the item view hides the items of both tabs, their buttons and the background before
    // the message and the off button appear.
    for (IHVRCtrlBase* control : m_vtItemCtrls)
        if (control)
            control->ShowCtrl(settings::kCtrlHide);
    ShowCtrlIf(kTab0Id, settings::kCtrlHide);
    ShowCtrlIf(kTab1Id, settings::kCtrlHide);
    ShowCtrlIf(kBackgroundId, settings::kCtrlHide);
    ShowCtrlIf(kMessageId, settings::kCtrlShow);
    ShowCtrlIf(kOffButtonId, settings::kCtrlShow);
}

// ---------------------------------------------------------------------------
// Keys

bool CHVRFSetPage::IsItemCtrl(UINT ctrlId)
{
    return ctrlId >= kFirstItemId && ctrlId <= kLastItemId;
}

LRESULT CHVRFSetPage::SendItemKey(UINT ctrlId, UINT keyId, BOOL common, LPARAM state)
{
    // A common key goes to CommSvc and is dropped when that service is absent; it is not passed to
    // the factory service instead. Other keys use m_pFactorySvc without a test, so the caller must
    // have made sure it is bound.
    switch (state) {
    case kBtnState1:
        if (common && m_pICommSvc)
            m_pICommSvc->SendKeyState1(keyId);
        else if (!common)
            m_pFactorySvc->SendKeyState1(keyId);
        break;
    case kBtnState2:
        if (common && m_pICommSvc)
            m_pICommSvc->SendKeyState2(keyId);
        else if (!common)
            m_pFactorySvc->SendKeyState2(keyId);
        break;
    case kBtnState0:
        if (common && m_pICommSvc)
            m_pICommSvc->SendKeyState0(keyId);
        else if (!common)
            m_pFactorySvc->SendKeyState0(keyId);
        // The states are read back only after the key has gone out, so the check boxes show what
        // the service holds and not what the press alone suggests.
        if (IsItemCtrl(ctrlId))
            RefreshStates();
        break;
    default:
        break;
    }
    return 0;
}

LRESULT CHVRFSetPage::DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_BTNSTATE)
        return CHVRSettingBase::DefWindowProcW(message, wParam, lParam);
    const UINT ctrlId = static_cast<UINT>(wParam);
    BOOL common = FALSE;
    const UINT keyId = GetPageCtrlKeyID(ctrlId, &common);
    // The off button goes to the base although it has a key of its own. Leaving here when no
    // service is bound is also what allows SendItemKey to use m_pFactorySvc untested.
    if (ctrlId == kOffButtonId || !m_pFactorySvc)
        return CHVRSettingBase::DefWindowProcW(message, wParam, lParam);
    // A control with a key is finished here, and the base does not see the message.
    if (keyId != 0)
        return SendItemKey(ctrlId, keyId, common, lParam);
    // Controls without a key act on kBtnState0 alone, so one press switches the tab once. The
    // message still goes on to the base afterwards.
    if (lParam == kBtnState0) {
        if (ctrlId == kTab0Id)
            UpdataTabPage(0, m_nItemCount);
        else if (ctrlId == kTab1Id)
            UpdataTabPage(1, m_nItemCount);
        else if (IsItemCtrl(ctrlId))
            RefreshStates();
    }
    return CHVRSettingBase::DefWindowProcW(message, wParam, lParam);
}
