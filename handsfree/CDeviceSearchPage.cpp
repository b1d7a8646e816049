// CDeviceSearchPage: the device search and the connection to a found device.

#include "handsfree/CDeviceSearchPage.h"

#include "handsfree/BtListRows.h"
#include "handsfree/CPageAutoLock.h"
#include "handsfree/HandsfreeIds.h"

#include "host/CtrlKinds.h"
#include "host/CtrlMsgCodes.h"
#include "host/IHVRCtrlBase.h"
#include "host/Messages.h"

using namespace handsfree;

namespace {

constexpr COLORREF kListText = 0xFFFFFF;
constexpr COLORREF kListMarked = 0xFF9500;
constexpr int kListFontHeight = 30;
constexpr int kListFontWeight = 500;
constexpr UINT kListColumnFormat = 36;

constexpr BtCtrlSpec Button(UINT id, Box box, int a, int b, int c, int d, UINT key = 0, bool common = false)
{
    return BtCtrlSpec{.id = id, .kind = &CtrlKindButton, .box = box, .imageCount = 4, .images = {a, b, c, d},
                      .keyId = key, .commonKey = common};
}

constexpr BtCtrlSpec Arrow(UINT id, Box box, int a, int b)
{
    return BtCtrlSpec{.id = id, .kind = &CtrlKindButton, .box = box, .imageCount = 2, .images = {a, b}};
}

const BtCtrlSpec kSearchHead[] = {
    Button(kCtrlSearchConnect, {292, 51, 106, 62}, 93, 92, 93, 94, kKeyConnect),
    Button(kCtrlSearchToggle, {398, 51, 106, 62}, 130, 129, 130, 131, kKeySearchStart),
    Button(kCtrlSearchPairTab, {504, 51, 106, 62}, 90, 89, 90, 89, kKeyTabPaired, true),
    {.id = kCtrlSearchListBack, .kind = &CtrlKindImage, .box = {195, 112, 590, 298}, .imageCount = 1, .images = {83}},
};

} // namespace

// The timer callback receives no object, so this static record is its only way to the page. It
// must outlive every page of the class, as a late tick still locks it.
BtConnectClass CDeviceSearchPage::m_DeviceSearchClass;

// The setup makes the shared connection code work on the search list, accept items and clears of
// the search kind and read kBtSearchResult as the item report.
CDeviceSearchPage::CDeviceSearchPage()
    : CBtConnectPage(m_DeviceSearchClass, {kCtrlSearchList, kListKindSearch, kBtSearchResult})
{
    m_uSubPageID = kSubPageDeviceSearch;
    SetXMLPath(kDeviceSearchLayoutFile);
}

CDeviceSearchPage::~CDeviceSearchPage()
{
    // Done here so that no tick can reach the page while its parts are being destroyed. The base
    // destructor calls it again and then finds no registration and no timer id left.
    StopConnectTimer();
    ReleasePhoneLink();
}

void CALLBACK CDeviceSearchPage::TimerProc(UINT timerId, UINT, DWORD_PTR, DWORD_PTR, DWORD_PTR)
{
    Tick(m_DeviceSearchClass, timerId);
}

// ---------------------------------------------------------------------------
// Controls

void CDeviceSearchPage::CreateCtrls()
{
    CBtBasePage::CreateCtrls();
    // Each control made below is paired with AddCtrlId, because DeleteSelfCtrl deletes only the
    // recorded ids. A control added without it would stay behind.
    for (const BtCtrlSpec& spec : kSearchHead) {
        MakeCtrl(spec, m_uSubPageID);
        AddCtrlId(spec.id);
    }
    const BtCtrlSpec listSpec{.id = kCtrlSearchList, .kind = &CtrlKindList, .box = {196, 112, 522, 298},
                              .fontHeight = kListFontHeight, .fontWeight = kListFontWeight, .colourCount = 4,
                              .colours = {kListText, kListMarked, kListMarked, kListMarked}};
    if (IHVRCtrlBase* list = MakeCtrl(listSpec, m_uSubPageID))
        list->SetImages(m_szSkinPath, 5, CHVRPage::kNoImage, 211, 210, CHVRPage::kNoImage, 104);
    AddCtrlId(kCtrlSearchList);
    MakeCtrl(Arrow(kCtrlSearchUp, {721, 115, 61, 62}, 218, 217), m_uSubPageID);
    AddCtrlId(kCtrlSearchUp);
    if (IHVRCtrlBase* bar = MakeCtrl({.id = kCtrlSearchBar, .kind = &CtrlKindSlider, .box = {721, 180, 61, 163}},
                                     m_uSubPageID))
        bar->SetImages(m_szSkinPath, 6, 221, 221, 221, 28, 28, 28);
    AddCtrlId(kCtrlSearchBar);
    MakeCtrl(Arrow(kCtrlSearchDown, {721, 345, 61, 62}, 228, 227), m_uSubPageID);
    AddCtrlId(kCtrlSearchDown);
    if (IHVRCtrlBase* anim = MakeCtrl({.id = kCtrlSearchAnim, .kind = &CtrlKindAnimation,
                                       .box = {360, 166, 187, 186}},
                                      m_uSubPageID))
        anim->SetImages(m_szSkinPath, 12, 0, 4, 5, 6, 7, 8, 9, 10, 11, 1, 2, 3);
    AddCtrlId(kCtrlSearchAnim);
    // Must come last: it looks up the list, the bar and the animation by id, and those it does not
    // find are left without set-up.
    SetUpList(kConnectColumnWidth);
}

// Runs at creation and again from InitPage, with a different width for the first two columns. The
// third column is given width 0 both times.
void CDeviceSearchPage::SetUpList(int columnWidth)
{
    IHVRCtrlBase* list = ConnectList();
    if (list) {
        ListAddColumn(list, 0, columnWidth, kListColumnFormat);
        ListAddColumn(list, 1, columnWidth, kListColumnFormat);
        ListAddColumn(list, 2, 0, kListColumnFormat);
    }
    if (IHVRCtrlBase* bar = GetCtrl(static_cast<int>(kCtrlSearchBar))) {
        bar->SendCtrlMsg(kScrollBarSetup, 1, 0);
        bar->SendCtrlMsg(kScrollBarSetup14, 0, 0);
        bar->EnableCtrl(FALSE);
        // List and bar are told of each other, so that either can follow the other; this needs
        // both to exist.
        if (list) {
            list->SendCtrlMsg(kCtrlBindPartner, reinterpret_cast<WPARAM>(bar), 0);
            bar->SendCtrlMsg(kSliderBindList, reinterpret_cast<WPARAM>(list), 0);
        }
    }
    ShowCtrlOf(kCtrlSearchAnim, false);
    CPageAutoLock lock(m_Lock);
    // Undoes the flag set by DeleteSelfCtrl. If it stayed set, every tick would be ignored, and
    // the failed text would stay and its timer keep running. The lock is needed because Tick reads
    // the flag on the timer thread.
    m_bClosing = 0;
}

int CDeviceSearchPage::InitPage()
{
    CBtBasePage::InitPage();
    SetUpList(kConnectColumnWidthShown);
    return 1;
}

void CDeviceSearchPage::InqInfo()
{
    if (m_pPhoneLinkSvc) {
        m_pPhoneLinkSvc->SetCurPage(m_uSubPageID);
        m_pPhoneLinkSvc->QueryBtInfo(kBtSearchState, 0);
    }
    SetTitleText(EntryText(kTextDialTitle));
    SelectTabButton(kCtrlNoTab);
    // A search is started only if the list exists and has no rows, so coming back to devices
    // already found does not start another. The count is read under the lock and the command sent
    // after it is released.
    bool empty = false;
    {
        CPageAutoLock lock(m_Lock);
        IHVRCtrlBase* list = ConnectList();
        empty = list && ListRowCount(list) == 0;
    }
    if (empty && m_pPhoneLinkSvc)
        m_pPhoneLinkSvc->SendBtCommand(kBtCmdSearch, 0);
}

// ---------------------------------------------------------------------------
// Reports

LONG CDeviceSearchPage::OnBluetoothInfo(UINT code, LPARAM value)
{
    // Only the search state is handled here. The result of OnConnectReport is not used, so a code
    // unknown to both is dropped and 0 is returned.
    if (code == kBtSearchState)
        OnSearchState(value);
    else
        OnConnectReport(code, value);
    return 0;
}

// Images, key id and animation all follow the one running flag. The key id has to change with the
// images, so that the key offered while a search runs is the stop key.
void CDeviceSearchPage::OnSearchState(LPARAM value)
{
    const bool running = value != 0;
    const int* look = running ? kImageSearchRunning : kImageSearchIdle;
    if (IHVRCtrlBase* toggle = GetCtrl(static_cast<int>(kCtrlSearchToggle)))
        toggle->SetImages(m_szSkinPath, 4, look[0], look[1], look[2], look[3]);
    SetPageCtrlKeyID(kCtrlSearchToggle, running ? kKeySearchStop : kKeySearchStart, FALSE);
    ShowCtrlOf(kCtrlSearchAnim, running);
}

// ---------------------------------------------------------------------------
// Input

LRESULT CDeviceSearchPage::DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND: {
        // Guards the connecting flag, the remembered row and the list, all of which reports also
        // change.
        CPageAutoLock lock(m_Lock);
        if (wParam == kCtrlSearchConnect) {
            // During an attempt the remembered row stays fixed. If row 2 is connecting and the
            // user marks row 5, the outcome is still written to row 2.
            if (!m_bConnecting)
                RememberSelectedRow();
        } else if (wParam == kCtrlSearchUp || wParam == kCtrlSearchDown) {
            if (IHVRCtrlBase* list = ConnectList())
                list->SendCtrlMsg(kListScroll, wParam == kCtrlSearchDown ? 1 : 0, 0);
        }
        return 1;
    }
    case WM_LISTSELECT:
        HandSelectedRow();
        return 1;
    case WM_BTNSTATE:
        // The connect button acts through two messages: WM_COMMAND remembers the row for the
        // status text, and this one hands the row to the service. No lock is taken here because
        // HandSelectedRow takes it only for reading the row.
        if (wParam == kCtrlSearchConnect && lParam == kBtnState1)
            HandSelectedRow();
        return 1;
    case WM_PAGEBROADCAST:
        CHVRPage::DefWindowProcW(message, wParam, lParam);
        return 0;
    default:
        return CBtBasePage::DefWindowProcW(message, wParam, lParam);
    }
}
