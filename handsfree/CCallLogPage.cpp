// CCallLogPage: the phone's call lists.

#include "handsfree/CCallLogPage.h"

#include "handsfree/BtListRows.h"
#include "handsfree/BtTexts.h"
#include "handsfree/CPageAutoLock.h"
#include "handsfree/HandsfreeIds.h"

#include "host/CtrlKinds.h"
#include "host/CtrlMsgCodes.h"
#include "host/ICommSvc.h"
#include "host/IHVRCtrlBase.h"
#include "host/Messages.h"
#include "platform/Debug.h"
#include "platform/Window.h"

#include <cstring>

using namespace handsfree;

namespace {

// Differs from both flags in use, 0 and 1, so the first call of EnableCtrlsWhenLoadList is
// applied.
constexpr int kNoLoadValue = -1;
constexpr int kShowCtrl = 5;
constexpr int kHideCtrl = 0;

// A list kind, its list and the button that shows it.
struct LogList {
    int kind;
    UINT listId;
    UINT buttonId;
};
// Ties each kind to its list and button for the reports, the buttons and the loading look.
// kListImages is read with the same index, so both tables must keep the same order and length.
constexpr LogList kLogLists[] = {
    {3, kCtrlLogList3, kCtrlLogShow3},
    {4, kCtrlLogList4, kCtrlLogShow4},
    {5, kCtrlLogList5, kCtrlLogShow5},
};

// Returns null for a kind outside 3 to 5, which the report handlers use to drop entries and clears
// meant for other pages.
const LogList* ListOfKind(int kind)
{
    for (const LogList& list : kLogLists)
        if (list.kind == kind)
            return &list;
    return nullptr;
}

const LogList* ListOfButton(UINT buttonId)
{
    for (const LogList& list : kLogLists)
        if (list.buttonId == buttonId)
            return &list;
    return nullptr;
}

// The idle set repeats the images the reload button is created with in kLogCtrls; change both
// together, or the button looks different after its first load.
constexpr int kReloadIdle[] = {139, 138, 139, 140};
constexpr int kReloadLoading[] = {135, 134, 135, 136};

constexpr BtCtrlSpec Button(UINT id, Box box, int a, int b, int c, int d, UINT key)
{
    return BtCtrlSpec{.id = id, .kind = &CtrlKindButton, .box = box, .imageCount = 4, .images = {a, b, c, d},
                      .keyId = key};
}

const BtCtrlSpec kLogCtrls[] = {
    Button(kCtrlLogDial, {209, 51, 108, 62}, 25, 137, 25, 27, 1),
    Button(kCtrlLogShow3, {317, 51, 106, 62}, 20, 133, 20, 21, 16),
    Button(kCtrlLogShow4, {423, 51, 106, 62}, 32, 141, 32, 33, 17),
    Button(kCtrlLogShow5, {529, 51, 106, 62}, 17, 132, 17, 18, 15),
    Button(kCtrlLogReload, {635, 51, 108, 62}, 139, 138, 139, 140, 7),
    {.id = kCtrlLogBack, .kind = &CtrlKindImage, .box = {195, 112, 590, 298}, .imageCount = 1, .images = {105}},
};

// The list image (the last of five) of each list, in list order.
constexpr int kListImages[] = {23, 34, 19};
constexpr Box kListBox = {196, 112, 522, 298};
constexpr int kListFontHeight = 30;
constexpr int kListFontWeight = 500;
constexpr COLORREF kListText = 0xFFFFFF;
constexpr COLORREF kListMarked = 0xFF9500;

// CreateCtrls picks these by index, with the slider and the frame animation created in between. A
// new entry at the front or in the middle would shift what each index creates.
const BtCtrlSpec kLogTailCtrls[] = {
    {.id = kCtrlLogUp, .kind = &CtrlKindButton, .box = {721, 115, 61, 62}, .imageCount = 2, .images = {218, 217}},
    {.id = kCtrlLogDown, .kind = &CtrlKindButton, .box = {721, 345, 61, 62}, .imageCount = 2, .images = {228, 227}},
    {.id = kCtrlLogLoading, .kind = &CtrlKindAnimation, .box = {347, 163, 187, 186}, .imageCount = 1,
     .images = {220}, .after = BtCtrlAfter::Hide},
    {.id = kCtrlLogCover, .kind = &CtrlKindImage, .box = {0, 53, 191, 375}, .imageCount = 1, .images = {212},
     .after = BtCtrlAfter::EnableAndHide},
};

} // namespace

CCallLogPage::CCallLogPage() : m_nCurList(kNoListYet), m_nLastLoadValue(kNoLoadValue)
{
    m_uSubPageID = kSubPageCallLog;
    SetXMLPath(kCallLogLayoutFile);
}

CCallLogPage::~CCallLogPage()
{
    ReleasePhoneLink();
}

void CCallLogPage::CreateCtrls()
{
    CBtBasePage::CreateCtrls();
    for (const BtCtrlSpec& spec : kLogCtrls)
        MakeCtrl(spec, m_uSubPageID);
    // The three lists occupy the same box and start hidden, so showing one means hiding the
    // others. A list that could not be created is skipped and the rest are still built.
    for (size_t i = 0; i < std::size(kLogLists); ++i) {
        const BtCtrlSpec spec{.id = kLogLists[i].listId, .kind = &CtrlKindList, .box = kListBox, .imageCount = 4,
                              .fontHeight = kListFontHeight, .fontWeight = kListFontWeight, .colourCount = 4,
                              .colours = {kListText, kListMarked, kListMarked, kListMarked},
                              .after = BtCtrlAfter::Hide};
        IHVRCtrlBase* list = MakeCtrl(spec, m_uSubPageID);
        if (!list)
            continue;
        list->SetImages(m_szSkinPath, 5, CHVRPage::kNoImage, 211, 210, CHVRPage::kNoImage, kListImages[i]);
        ListAddColumn(list, 0, kLogColumnWidth, kLogColumnFormat);
        ListAddColumn(list, 1, kLogColumnWidth, kLogColumnFormat);
        list->SendCtrlMsg(kListSetup281, 1, 0);
    }
    MakeCtrl(kLogTailCtrls[0], m_uSubPageID);
    const BtCtrlSpec bar{.id = kCtrlLogBar, .kind = &CtrlKindSlider, .box = {721, 180, 61, 163}, .imageCount = 4,
                         .images = {221, 221, 221, 28}};
    if (IHVRCtrlBase* slider = MakeCtrl(bar, m_uSubPageID)) {
        slider->SetImages(m_szSkinPath, 6, 221, 221, 221, 28, 28, 28);
        slider->SendCtrlMsg(kScrollBarSetup, 1, 0);
        // The bar has no list to move yet; OnListItem enables it when it binds the list of an
        // arriving entry.
        slider->EnableCtrl(FALSE);
    }
    MakeCtrl(kLogTailCtrls[1], m_uSubPageID);
    MakeCtrl(kLogTailCtrls[2], m_uSubPageID);
    const BtCtrlSpec anim{.id = kCtrlLogLoadAnim, .kind = &CtrlKindAnimation, .box = {347, 163, 187, 186},
                          .after = BtCtrlAfter::Hide};
    if (IHVRCtrlBase* frames = MakeCtrl(anim, m_uSubPageID))
        frames->SetImages(m_szSkinPath, 12, 0, 4, 5, 6, 7, 8, 9, 10, 11, 1, 2, 3);
    MakeCtrl(kLogTailCtrls[3], m_uSubPageID);
}

int CCallLogPage::InitPage()
{
    CBtBasePage::InitPage();
    // Taken for the whole set-up below, because a report on another thread may show or fill the
    // same lists.
    CPageAutoLock lock(m_Lock);
    for (const LogList& entry : kLogLists) {
        IHVRCtrlBase* list = GetCtrl(static_cast<int>(entry.listId));
        if (!list)
            continue;
        ListAddColumn(list, 0, kLogColumn0Width, kLogColumnFormat);
        ListAddColumn(list, 1, kLogColumn1Width, kLogColumnFormat);
        list->ShowCtrl(kHideCtrl);
        list->SendCtrlMsg(kListSetup281, 1, 0);
        list->ShowCtrl(kHideCtrl);
    }
    if (IHVRCtrlBase* bar = GetCtrl(static_cast<int>(kCtrlLogBar))) {
        bar->SendCtrlMsg(kScrollBarSetup, 1, 0);
        bar->EnableCtrl(FALSE);
    }
    ShowCtrlOf(kCtrlLogLoading, false);
    ShowCtrlOf(kCtrlLogLoadAnim, false);
    if (IHVRCtrlBase* cover = GetCtrl(static_cast<int>(kCtrlLogCover))) {
        // Enabled while still hidden, so that EnableCtrlsWhenLoadList only has to show it.
        cover->EnableCtrl(TRUE);
        cover->ShowCtrl(kHideCtrl);
    }
    return 1;
}

// The tab and the title are set even when there is no phone service; only the announcement and the
// query depend on it.
void CCallLogPage::InqInfo()
{
    SelectTabButton(kCtrlTabCallLog);
    if (m_pPhoneLinkSvc) {
        m_pPhoneLinkSvc->SetCurPage(m_uSubPageID);
        m_pPhoneLinkSvc->QueryBtInfo(kBtCallLogQuery, 0);
    }
    SetTitleText(EntryText(kTextDialTitle));
}

// A 0 disables the three list buttons, gives the reload button images 135, 134, 135, 136 and shows
// both animations and the cover; a 1 reverses all of it.
void CCallLogPage::EnableCtrlsWhenLoadList(int enable)
{
    // OnListItem passes 0 for every entry, so without this test each entry of a long list would
    // set the images and show the animations again.
    if (enable == m_nLastLoadValue)
        return;
    m_nLastLoadValue = enable;
    for (const LogList& list : kLogLists)
        if (IHVRCtrlBase* button = GetCtrl(static_cast<int>(list.buttonId)))
            button->EnableCtrl(enable ? TRUE : FALSE);
    if (IHVRCtrlBase* reload = GetCtrl(static_cast<int>(kCtrlLogReload))) {
        const int* look = enable ? kReloadIdle : kReloadLoading;
        reload->SetImages(m_szSkinPath, 4, look[0], look[1], look[2], look[3]);
    }
    for (UINT id : {kCtrlLogLoadAnim, kCtrlLogLoading, kCtrlLogCover})
        ShowCtrlOf(id, !enable);
}

// ---------------------------------------------------------------------------
// Reports

LONG CCallLogPage::OnBluetoothInfo(UINT code, LPARAM value)
{
    // Loading begins with an item or a nonzero load report and ends with the list end or a load
    // report of 0. Codes not named here are ignored, and the result is 0 for every code.
    switch (code) {
    case WPARAM_BT_STATE:
        OnCallState(value);
        break;
    case WPARAM_BT_LISTITEM:
        OnListItem(value);
        break;
    case PARAM_BT_LISTEND:
        EnableCtrlsWhenLoadList(1);
        break;
    case WPARAM_BT_CLEARLIST:
        if (const LogList* list = ListOfKind(static_cast<int>(value)))
            ClearList(list->listId);
        break;
    case kBtCallLogLoad:
        // The report and the flag run in opposite directions: a value of 1 means loading and
        // becomes 0, a value of 0 becomes 1.
        EnableCtrlsWhenLoadList(value != 0 ? 0 : 1);
        break;
    default:
        break;
    }
    return 0;
}

void CCallLogPage::ClearList(UINT listId)
{
    ListClearRows(GetCtrl(static_cast<int>(listId)));
}

// States 2 to 5 and 15 leave the lists as they are; any other state empties all three. State 4
// keeps the entries, for example, while 1 and 6 clear them. The shared call state is updated in
// either case, since that comes before the early return.
void CCallLogPage::OnCallState(LPARAM state)
{
    constexpr LPARAM kKeepsListsFirst = 2;
    constexpr LPARAM kKeepsListsLast = 5;
    constexpr LPARAM kKeepsListsToo = 15;
    ApplyCallState(state);
    if ((state >= kKeepsListsFirst && state <= kKeepsListsLast) || state == kKeepsListsToo)
        return;
    for (const LogList& list : kLogLists)
        ClearList(list.listId);
}

// The slider is bound to the chosen list so that the arrows and the thumb move the one on screen.
// The others are hidden before this one is shown, because they share its box.
void CCallLogPage::ShowList(UINT listId, bool hideOthers)
{
    IHVRCtrlBase* list = GetCtrl(static_cast<int>(listId));
    if (hideOthers) {
        if (IHVRCtrlBase* bar = GetCtrl(static_cast<int>(kCtrlLogBar)))
            bar->SendCtrlMsg(kSliderBindList, reinterpret_cast<WPARAM>(list), 0);
        for (const LogList& other : kLogLists)
            if (other.listId != listId)
                ShowCtrlOf(other.listId, false);
    }
    if (list)
        list->ShowCtrl(kShowCtrl);
}

void CCallLogPage::OnListItem(LPARAM block)
{
    // Comes before the checks, so even an item that is dropped afterwards turns the loading look
    // on.
    EnableCtrlsWhenLoadList(0);
    if (!block)
        return;
    BTLISTITEMINFO item;
    std::memcpy(&item, reinterpret_cast<const void*>(block), sizeof(item));
    const LogList* kind = ListOfKind(item.m_CurList);
    if (!kind)
        return;
    // Binding the slider and hiding the other lists is done once when the kind changes, not for
    // each entry of a run of the same kind.
    if (m_nCurList != kind->kind) {
        m_nCurList = kind->kind;
        if (IHVRCtrlBase* bar = GetCtrl(static_cast<int>(kCtrlLogBar))) {
            bar->SendCtrlMsg(kSliderBindList, reinterpret_cast<WPARAM>(GetCtrl(static_cast<int>(kind->listId))), 0);
            bar->EnableCtrl(TRUE);
        }
        for (const LogList& other : kLogLists)
            if (other.listId != kind->listId)
                ShowCtrlOf(other.listId, false);
    }
    IHVRCtrlBase* list = GetCtrl(static_cast<int>(kind->listId));
    if (!list)
        return;
    // The list is shown before the entry test, so an item without an entry still brings up its
    // list, even an empty one.
    list->ShowCtrl(kShowCtrl);
    if (item.m_nState != kBtItemHasEntry)
        return;
    // Positions count from 1 and become row numbers by subtracting 1; position 0 would address row
    // -1.
    if (item.m_uIndex < 1) {
        NKDbgPrintfW(u"CCallLogPage: entry at position %d ignored\n", item.m_uIndex);
        return;
    }
    const std::u16string name = BoundedText(item.m_szName, BTLISTITEMINFO::kNameChars);
    const std::u16string number = BoundedText(item.m_szNumber, BTLISTITEMINFO::kNumberChars);
    const int count = ListRowCount(list);
    // With 4 rows, position 5 appends a row and position 3 rewrites row 2. A position further
    // ahead, such as 9, is appended as row 4 too, so entries are expected in order.
    if (count < item.m_uIndex) {
        // A caller without a name is shown by number, and the unknown-name marker is replaced by
        // the page's own text. The number still goes to column 1, where DialSelected reads it.
        std::u16string shown = name.empty() ? number : name;
        if (shown == kUnknownName)
            shown = EntryText(kTextUnknownName);
        const int row = ListAppendRow(list, shown);
        // A negative row means that nothing was appended, so there is no cell for the number.
        if (row >= 0)
            ListSetCell(list, row, 1, number);
        return;
    }
    ListSetCell(list, item.m_uIndex - 1, 0, name);
    ListSetCell(list, item.m_uIndex - 1, 1, number);
}

// ---------------------------------------------------------------------------
// Input

void CCallLogPage::DialSelected()
{
    IHVRCtrlBase* list = nullptr;
    // Lists 3 and 4 are asked whether they are shown; list 5 is taken when neither is. The caller
    // holds the page lock, so no report can switch or clear the list between choosing it and
    // reading its row.
    for (UINT id : {kCtrlLogList3, kCtrlLogList4}) {
        IHVRCtrlBase* candidate = GetCtrl(static_cast<int>(id));
        if (candidate && candidate->IsCtrlShown()) {
            list = candidate;
            break;
        }
    }
    if (!list)
        list = GetCtrl(static_cast<int>(kCtrlLogList5));
    if (!list || !m_pPhoneLinkSvc)
        return;
    const int row = ListCurrentRow(list);
    if (row < 0)
        return;
    // Column 1 is read because column 0 may hold a name. A row with an empty number is not
    // dialled.
    const std::u16string number = ListReadCell(list, row, 1);
    if (number.empty())
        return;
    m_pPhoneLinkSvc->PostBtInfo(kPostDial, reinterpret_cast<WPARAM>(number.c_str()),
                                static_cast<LPARAM>(m_uSubPageID));
}

LRESULT CCallLogPage::DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND: {
        {
            // The inner block ends the lock before the message goes on to the base routing.
            CPageAutoLock lock(m_Lock);
            if (const LogList* list = ListOfButton(static_cast<UINT>(wParam)))
                ShowList(list->listId, true);
            else if (IHVRCtrlBase* bar = GetCtrl(static_cast<int>(kCtrlLogBar));
                     bar && (wParam == kCtrlLogUp || wParam == kCtrlLogDown))
                bar->SendCtrlMsg(kSliderStep, wParam == kCtrlLogUp ? 1 : 0, 0);
        }
        return CBtBasePage::DefWindowProcW(message, wParam, lParam);
    }
    case WM_VSCROLL:
        // The low byte of wParam is the scroll code and the upper 16 bits are the control id:
        // 0x012C0005 splits into code 5 and id 300. Only thumb tracking on this page's own bar
        // passes.
        if ((wParam & 0xFF) == kScrollThumbTrack && ((wParam >> 16) & 0xFFFF) == kCtrlLogBar && m_pICommSvc) {
            // State 1 is followed at once by state 0 for the same key, so each tracking step sends
            // a complete pair.
            m_pICommSvc->SendKeyState1(kCommKeyScroll);
            m_pICommSvc->SendKeyState0(kCommKeyScroll);
        }
        return CBtBasePage::DefWindowProcW(message, wParam, lParam);
    case WM_BTNSTATE:
        // Dialling follows the button's state message, not WM_COMMAND. The 0 below is returned for
        // other buttons as well, without reaching the base routing.
        if (wParam == kCtrlLogDial && lParam == kBtnState1) {
            CPageAutoLock lock(m_Lock);
            DialSelected();
        }
        return 0;
    case WM_PAGEBROADCAST:
        CHVRPage::DefWindowProcW(message, wParam, lParam);
        return 0;
    default:
        return CBtBasePage::DefWindowProcW(message, wParam, lParam);
    }
}
