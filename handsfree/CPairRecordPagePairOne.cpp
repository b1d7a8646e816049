// CPairRecordPagePairOne: the paired devices and the commands on them.

#include "handsfree/CPairRecordPagePairOne.h"

#include "handsfree/BtListRows.h"
#include "handsfree/BtTexts.h"
#include "handsfree/CPageAutoLock.h"
#include "handsfree/HandsfreeIds.h"

#include "host/CtrlKinds.h"
#include "host/CtrlMsgCodes.h"
#include "host/IHVRCtrlBase.h"
#include "host/Messages.h"
#include "platform/Window.h"

#include <cstring>

using namespace handsfree;

namespace {

// Keeps a list of pairings in step with the pair table that the service reports, and turns three
// buttons into commands posted back to it. InqInfo names the page and asks for the table; the
// report stores it for the whole module, then renews the rows, the selection and the button band.
// OnCommand later uses the selected row as an index into that stored table, so row numbers and
// record numbers must stay equal. It picks the command under the page lock and posts it after
// letting go.
constexpr COLORREF kListText = 0xFFFFFF;
constexpr COLORREF kListMarked = 0xFF9500;
constexpr int kListFontHeight = 32;
constexpr int kListFontWeight = 400;
constexpr UINT kListColumnFormat = 36;

// With the default key 0, commonKey stays false, as for connect, disconnect and delete.
constexpr BtCtrlSpec Button(UINT id, Box box, int a, int b, int c, int d, UINT key = 0)
{
    return BtCtrlSpec{.id = id, .kind = &CtrlKindButton, .box = box, .imageCount = 4, .images = {a, b, c, d},
                      .keyId = key, .commonKey = key != 0};
}

constexpr BtCtrlSpec Arrow(UINT id, Box box, int a, int b)
{
    return BtCtrlSpec{.id = id, .kind = &CtrlKindButton, .box = box, .imageCount = 2, .images = {a, b}};
}

// The search button starts with an empty box and has no place on the page until ShowSearchBtn
// gives it one.
const BtCtrlSpec kPairHead[] = {
    Button(kCtrlPairConnect, {292, 51, 106, 62}, 93, 92, 93, 94),
    Button(kCtrlPairDisconnect, {398, 51, 106, 62}, 86, 85, 86, 87),
    Button(kCtrlPairDelete, {504, 51, 106, 62}, 99, 98, 99, 100),
    Button(kCtrlPairSearch, {0, 0, 0, 0}, 102, 101, 102, 103, kKeyOpenSearch),
    {.id = kCtrlPairListBack, .kind = &CtrlKindImage, .box = {195, 112, 590, 298}, .imageCount = 1, .images = {83}},
};

// Places from left to right: search comes third and pushes delete to fourth. The lengths must
// match the counts 4 and 3 in ShowSearchBtn.
constexpr UINT kRowOfFour[] = {kCtrlPairConnect, kCtrlPairDisconnect, kCtrlPairSearch, kCtrlPairDelete};
constexpr UINT kRowOfThree[] = {kCtrlPairConnect, kCtrlPairDisconnect, kCtrlPairDelete};

bool IsUsed(const PairStruct& record)
{
    return record.m_bUsed != 0;
}

std::u16string NameOf(const PairStruct& record)
{
    // Passing the field's length keeps the read inside m_szName even when a name fills it without
    // a terminator.
    return BoundedText(record.m_szName, PairStruct::kNameChars);
}

} // namespace

CPairRecordPagePairOne::CPairRecordPagePairOne()
{
    m_uSubPageID = kSubPagePaired;
    SetXMLPath(kPairRecordLayoutFile);
}

CPairRecordPagePairOne::~CPairRecordPagePairOne()
{
    {
        // Whoever holds the page lock finishes before the closing flag changes. The block ends
        // before ReleasePhoneLink, so the link is not released with this lock held.
        CPageAutoLock lock(m_Lock);
        m_bClosing = 1;
    }
    ReleasePhoneLink();
}

// ---------------------------------------------------------------------------
// Controls

void CPairRecordPagePairOne::CreateCtrls()
{
    CBtBasePage::CreateCtrls();
    for (const BtCtrlSpec& spec : kPairHead)
        MakeCtrl(spec, m_uSubPageID);
    const BtCtrlSpec listSpec{.id = kCtrlPairList, .kind = &CtrlKindList, .box = {196, 112, 522, 298},
                              .fontHeight = kListFontHeight, .fontWeight = kListFontWeight, .colourCount = 4,
                              .colours = {kListText, kListMarked, kListMarked, kListMarked}};
    if (IHVRCtrlBase* list = MakeCtrl(listSpec, m_uSubPageID))
        list->SetImages(m_szSkinPath, 5, CHVRPage::kNoImage, 211, 210, CHVRPage::kNoImage, 104);
    MakeCtrl(Arrow(kCtrlPairUp, {721, 115, 61, 62}, 218, 217), m_uSubPageID);
    if (IHVRCtrlBase* bar = MakeCtrl({.id = kCtrlPairBar, .kind = &CtrlKindSlider, .box = {721, 180, 61, 163}},
                                     m_uSubPageID))
        bar->SetImages(m_szSkinPath, 6, 221, 221, 221, 28, 28, 28);
    MakeCtrl(Arrow(kCtrlPairDown, {721, 345, 61, 62}, 228, 227), m_uSubPageID);
    // Comes last because SetUpList finds the list and the bar by id, so both must have been made.
    SetUpList(kConnectColumnWidth);
}

// Runs twice for a page: CreateCtrls passes kConnectColumnWidth and InitPage
// kConnectColumnWidthShown. Either control may be absent; the two are bound to each other when
// both exist.
void CPairRecordPagePairOne::SetUpList(int columnWidth)
{
    IHVRCtrlBase* list = GetCtrl(static_cast<int>(kCtrlPairList));
    if (list) {
        ListAddColumn(list, 0, columnWidth, kListColumnFormat);
        ListAddColumn(list, 1, columnWidth, kListColumnFormat);
        ListAddColumn(list, 2, 0, kListColumnFormat);
    }
    if (IHVRCtrlBase* bar = GetCtrl(static_cast<int>(kCtrlPairBar))) {
        bar->SendCtrlMsg(kScrollBarSetup, 1, 0);
        bar->SendCtrlMsg(kScrollBarSetup14, 0, 0);
        bar->EnableCtrl(FALSE);
        if (list)
            list->SendCtrlMsg(kCtrlBindPartner, reinterpret_cast<WPARAM>(bar), 0);
    }
}

int CPairRecordPagePairOne::InitPage()
{
    CBtBasePage::InitPage();
    CPageAutoLock lock(m_Lock);
    SetUpList(kConnectColumnWidthShown);
    return 1;
}

// The line is put together from the language's label and the kept name, so InitLanguage can
// rebuild it without a new report. ShowPinLine does the same with the PIN.
void CPairRecordPagePairOne::ShowNameLine()
{
    if (GetCtrl(static_cast<int>(kCtrlPairNameLine))) {
        const std::u16string text = std::u16string(EntryText(kTextPairName)) + static_cast<const WCHAR*>(m_strDeviceName);
        SetCtrlTextOf(kCtrlPairNameLine, text.c_str());
    }
}

void CPairRecordPagePairOne::ShowPinLine()
{
    if (GetCtrl(static_cast<int>(kCtrlPairPinLine))) {
        const std::u16string text = std::u16string(EntryText(kTextPairPin)) + static_cast<const WCHAR*>(m_strPinCode);
        SetCtrlTextOf(kCtrlPairPinLine, text.c_str());
    }
}

void CPairRecordPagePairOne::InitLanguage()
{
    CBtBasePage::InitLanguage();
    CPageAutoLock lock(m_Lock);
    ShowNameLine();
    ShowPinLine();
}

void CPairRecordPagePairOne::InqInfo()
{
    if (m_pPhoneLinkSvc) {
        m_pPhoneLinkSvc->SetCurPage(m_uSubPageID);
        // The answer comes back as a kBtPairTable report, which fills the list.
        m_pPhoneLinkSvc->QueryBtInfo(kBtPairTable, 0);
    }
    {
        // Removes a message left from an earlier visit; the lock covers just this write.
        CPageAutoLock lock(m_Lock);
        SetCtrlTextOf(kCtrlPairMessage, u"");
    }
    SetTitleText(EntryText(kTextPairTitle));
    SelectTabButton(kCtrlTabPaired);
}

// ---------------------------------------------------------------------------
// The pair table and the buttons

int CPairRecordPagePairOne::GetCurConnectDevice()
{
    // The scan runs on a copy, so a table arriving meanwhile cannot change it halfway. With
    // records 1 and 4 both marked, the result is 1.
    const PairRecordBlock table = ReadPairRecordTable();
    for (int i = 0; i < PairRecordBlock::kRecords; ++i)
        if (table.m_Pairs[i].m_bConnected != 0)
            return i;
    return -1;
}

// The list is switched along with the buttons, so no other row can be picked while a connection is
// being made.
void CPairRecordPagePairOne::EnableCtrlsWhenConnctingState(int enable)
{
    for (UINT id : {kCtrlPairConnect, kCtrlPairDisconnect, kCtrlPairDelete, kCtrlPairSearch, kCtrlPairList})
        if (IHVRCtrlBase* control = GetCtrl(static_cast<int>(id)))
            control->EnableCtrl(enable ? TRUE : FALSE);
}

void CPairRecordPagePairOne::ShowSearchBtn(int bShow)
{
    const UINT* order = bShow ? kRowOfFour : kRowOfThree;
    const int count = bShow ? 4 : 3;
    // Centres the buttons in the band: one button fewer moves the left edge right by half a
    // button's width.
    const int left = kPairButtonBandLeft + (kPairButtonBandWidth - kPairButtonWidth * count) / 2;
    for (int i = 0; i < count; ++i)
        if (IHVRCtrlBase* button = GetCtrl(static_cast<int>(order[i]))) {
            const RECT rect = ToRect({left + kPairButtonWidth * i, kPairButtonTop, kPairButtonWidth,
                                      kPairButtonHeight});
            button->SetCtrlRect(&rect);
        }
    // The order of three leaves search out, so without this it would keep its old place among the
    // moved buttons.
    if (!bShow)
        if (IHVRCtrlBase* search = GetCtrl(static_cast<int>(kCtrlPairSearch))) {
            const RECT none = {0, 0, 0, 0};
            search->SetCtrlRect(&none);
        }
    // The moved buttons leave their former places behind, so the whole band is repainted.
    InvalidateRect(m_hWnd, &kPairButtonBand, FALSE);
}

// A row past the end is appended, wherever the end is, so rows must be written in rising order:
// with two rows present, writing row 3 before row 2 would put its text in row 2.
void CPairRecordPagePairOne::WriteRow(IHVRCtrlBase* list, int row, const std::u16string& text)
{
    if (row < ListRowCount(list))
        ListSetCell(list, row, 0, text);
    else
        ListAppendRow(list, text);
}

void CPairRecordPagePairOne::RemoveRowsFrom(IHVRCtrlBase* list, int firstRemoved)
{
    // Going from the last row upwards keeps the numbers of the rows still to be removed: with five
    // rows and firstRemoved 3, row 4 goes first, then row 3.
    for (int row = ListRowCount(list) - 1; row >= firstRemoved; --row)
        list->SendCtrlMsg(kListDeleteItem, static_cast<WPARAM>(row), 0);
}

void CPairRecordPagePairOne::OnPairTableReport(LPARAM block)
{
    if (!block)
        return;
    PairRecordBlock table;
    // Taken as a copy, so the steps below do not depend on the sender's block.
    std::memcpy(&table, reinterpret_cast<const void*>(block), sizeof(table));
    {
        // The module lock is held for this assignment alone and is gone before any control is
        // touched.
        const std::lock_guard<std::mutex> lock(m_ModuleLock);
        PairRecordTable = table;
    }
    IHVRCtrlBase* list = GetCtrl(static_cast<int>(kCtrlPairList));
    const std::u16string freeText = EntryText(kTextPairFree);
    bool freeSlot = false;
    if (list) {
        // These rows stay in the list even when their records are free, and then show the free
        // text. Just these records count towards freeSlot, which decides about the search button.
        for (int i = 0; i < kPairRowsAlways; ++i) {
            const PairStruct& record = table.m_Pairs[i];
            freeSlot = freeSlot || !IsUsed(record);
            WriteRow(list, i, IsUsed(record) ? NameOf(record) : freeText);
        }
        const PairStruct& third = table.m_Pairs[kPairRowsAlways];
        const PairStruct& fourth = table.m_Pairs[kPairRowsShown - 1];
        // Two further rows appear on demand. If the last record is used, both are written, and a
        // free one before it shows the free text so that the last keeps its row number. If just
        // the earlier one is used, the last row goes; if neither is, both go.
        if (IsUsed(fourth)) {
            WriteRow(list, kPairRowsAlways, IsUsed(third) ? NameOf(third) : freeText);
            WriteRow(list, kPairRowsShown - 1, NameOf(fourth));
        } else if (IsUsed(third)) {
            WriteRow(list, kPairRowsAlways, NameOf(third));
            RemoveRowsFrom(list, kPairRowsShown - 1);
        } else {
            RemoveRowsFrom(list, kPairRowsAlways);
        }
    } else {
        // The search button depends on freeSlot even when the page has no list.
        for (int i = 0; i < kPairRowsAlways; ++i)
            freeSlot = freeSlot || !IsUsed(table.m_Pairs[i]);
    }
    // The same rule as GetCurConnectDevice, applied to the local copy, so the selection fits the
    // rows just written.
    int connected = -1;
    for (int i = 0; i < PairRecordBlock::kRecords && connected < 0; ++i)
        if (table.m_Pairs[i].m_bConnected != 0)
            connected = i;
    // When nothing is connected this passes -1, which takes the selection away.
    if (list)
        list->SendCtrlMsg(kListSetCurSel, static_cast<WPARAM>(connected), 1);
    // Searching is offered when a new device could be paired now: with no connection and record 1
    // free the button shows, but as soon as any record is connected it goes.
    if (connected == -1 && freeSlot) {
        ShowSearchBtn(1);
    } else {
        ShowSearchBtn(0);
        InvalidateRect(m_hWnd, &kPairPageArea, FALSE);
    }
}

LONG CPairRecordPagePairOne::OnBluetoothInfo(UINT code, LPARAM value)
{
    // This reading of value holds for the name and PIN codes alone; with the others value is a
    // number or a table block and must not be read as text.
    const WCHAR* text = reinterpret_cast<const WCHAR*>(value);
    switch (code) {
    case kBtDeviceName:
        if (text && GetCtrl(static_cast<int>(kCtrlPairNameLine))) {
            m_strDeviceName = BoundedText(text, kMaxBlockText).c_str();
            ShowNameLine();
        }
        break;
    case kBtDevicePin:
        if (text && GetCtrl(static_cast<int>(kCtrlPairPinLine))) {
            m_strPinCode = BoundedText(text, kMaxBlockText).c_str();
            ShowPinLine();
        }
        break;
    case kBtConnectingState:
        SetCtrlTextOf(kCtrlPairMessage, u"");
        // The two busy values lock the controls, and any other state frees them again.
        EnableCtrlsWhenConnctingState(value == kConnectingBusyFirst || value == kConnectingBusyLast ? FALSE : TRUE);
        break;
    case kBtPairTable:
        OnPairTableReport(value);
        break;
    default:
        break;
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Input

void CPairRecordPagePairOne::OnCommand(UINT ctrlId)
{
    // Command 0 means there is nothing to post; it stays so when the chosen button does not fit
    // the chosen row.
    WPARAM command = 0;
    LPARAM device = 0;
    {
        CPageAutoLock lock(m_Lock);
        if (ctrlId != kCtrlPairConnect && ctrlId != kCtrlPairDisconnect && ctrlId != kCtrlPairDelete)
            return;
        SetCtrlTextOf(kCtrlPairMessage, u"");
        const PairRecordBlock table = ReadPairRecordTable();
        const int connected = GetCurConnectDevice();
        const int row = ListCurrentRow(GetCtrl(static_cast<int>(kCtrlPairList)));
        // The range is tested before the table is indexed. A row showing the free text is not
        // used, so connect and delete ignore it.
        const bool rowUsed = row >= 0 && row < PairRecordBlock::kRecords && IsUsed(table.m_Pairs[row]);
        // Connect needs an unconnected row and no connection elsewhere: with row 2 chosen and
        // record 0 connected, the page shows a message and posts nothing. Disconnect ignores the
        // chosen row and takes the connected record. Delete accepts a used row, connected or not.
        if (ctrlId == kCtrlPairConnect && rowUsed && table.m_Pairs[row].m_bConnected == 0) {
            if (connected == -1) {
                command = kPostPairConnect;
                // The service is given the record's own m_nIndex, not the row number.
                device = table.m_Pairs[row].m_nIndex;
            } else {
                SetCtrlEntry(kCtrlPairMessage, kTextPairOtherLinked);
            }
        } else if (ctrlId == kCtrlPairDisconnect && connected >= 0) {
            command = kPostPairDisconnect;
            device = table.m_Pairs[connected].m_nIndex;
        } else if (ctrlId == kCtrlPairDelete && rowUsed) {
            command = kPostPairDelete;
            device = table.m_Pairs[row].m_nIndex;
        }
    }
    // Posted without the page lock, so a report sent in answer does not have to wait for this
    // command to finish.
    if (command != 0 && m_pPhoneLinkSvc)
        m_pPhoneLinkSvc->PostBtInfo(WM_HVRBLUETOOTHINFO, command, device);
}

LRESULT CPairRecordPagePairOne::DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        OnCommand(static_cast<UINT>(wParam));
        break;
    case WM_BTNSTATE: {
        // Other buttons and states end here with 0 and do not reach the base class.
        if (wParam != kCtrlPairConnect || lParam != kBtnState1)
            return 0;
        int row = -1;
        {
            CPageAutoLock lock(m_Lock);
            row = ListCurrentRow(GetCtrl(static_cast<int>(kCtrlPairList)));
        }
        // The row is read under the lock but handed over outside it; a negative row, meaning no
        // selection, is passed on as it is.
        if (m_pPhoneLinkSvc)
            m_pPhoneLinkSvc->SelectListItem(row, m_uSubPageID);
        break;
    }
    case WM_PAGEBROADCAST:
        CHVRPage::DefWindowProcW(message, wParam, lParam);
        return 0;
    default:
        break;
    }
    return CBtBasePage::DefWindowProcW(message, wParam, lParam);
}
