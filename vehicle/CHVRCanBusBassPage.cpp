// CHVRCanBusBassPage: VehicleDeck's frame page and the base of its pages.

#include "vehicle/CHVRCanBusBassPage.h"

#include "vehicle/CHVRCanBusSetHomeDeck.h"
#include "vehicle/VehicleModule.h"
#include "vehicle/VehicleSubPages.h"

#include "common/KeyState.h"
#include "host/ICommSvc.h"
#include "host/IHVRCtrlBase.h"
#include "host/Messages.h"
#include "host/ServiceIds.h"
#include "platform/Debug.h"

#include <cstring>
#include <new>

using namespace vehicle;

namespace {

// A command of the frame's own, posted to the host window: run what was
// deferred. No control of any vehicle layout has this id.
constexpr UINT kCmdRunDeferred = 0xCFFF;

// When bClose is set, uSubPageId has no meaning and is passed as 0.
struct DeferredRequest {
    bool bClose;
    UINT uSubPageId;
};

// Requests that arrived while a child page's operation ran.
std::vector<DeferredRequest> g_deferred;
// How many calls from the frame into the menu or the sub page are running.
int g_nChildCalls = 0;

// Counts one call from the frame into a child page.
class ChildCall {
public:
    // A counter is used, not a flag, because calls can nest: a message relayed while InitPage runs
    // raises it to 2, and it must not read as idle when the inner call ends.
    ChildCall() { ++g_nChildCalls; }
    ~ChildCall() { --g_nChildCalls; }
    ChildCall(const ChildCall&) = delete;
    ChildCall& operator=(const ChildCall&) = delete;
};

} // namespace

// ---------------------------------------------------------------------------
// Construction and destruction

CHVRCanBusBassPage::CHVRCanBusBassPage() : m_abyFunsMask{}
{
    m_uPageID = kPageId;
    // Pages made later by the frame pick up the window and callback here, from what
    // SetCallBackFunAndHWnd stored. Without the window, Defer could not post.
    if (g_hHostWnd)
        m_hWnd = g_hHostWnd;
    if (g_pfnCtrlCallBack)
        m_pfnCtrlCallBack = g_pfnCtrlCallBack;
    if (g_pCallBackParam)
        m_pCallBackParam = g_pCallBackParam;
}

CHVRCanBusBassPage::~CHVRCanBusBassPage()
{
    ReleaseCarBus();
}

void CHVRCanBusBassPage::ReleaseCarBus()
{
    m_pIMcuLinkSvc.Release();
    m_pIHVRCanBusSet.Release();
}

bool CHVRCanBusBassPage::IsFrame() const
{
    return this == g_pFramePage;
}

bool CHVRCanBusBassPage::MaskBit(UINT bit) const
{
    // Keeps the index inside the array. Bit 10, for example, is bit 2 of byte 1.
    if (bit >= kMaskBits)
        return false;
    return (m_abyFunsMask[bit / 8] >> (bit % 8)) & 1;
}

// ---------------------------------------------------------------------------
// Set-up

LONG CHVRCanBusBassPage::AddInterfacePointer(void* pointer, int index)
{
    // A null pointer does not erase an interface kept earlier, though the host's method still
    // receives it.
    if (pointer && index >= kHostIndexLayer && index <= kHostIndexCommSvc)
        g_apHostIfaces[index] = pointer;
    return CHVRPage::AddInterfacePointer(pointer, index);
}

void CHVRCanBusBassPage::SetCallBackFunAndHWnd(CtrlCallBackFun callBack, void* parameter, HWND window)
{
    if (callBack)
        g_pfnCtrlCallBack = callBack;
    if (parameter)
        g_pCallBackParam = parameter;
    if (window)
        g_hHostWnd = window;
    CHVRPage::SetCallBackFunAndHWnd(callBack, parameter, window);
}

int CHVRCanBusBassPage::InitPage()
{
    // A repeated InitPage must not bind and register a second time.
    if (!m_pIHVRCanBusSet)
        BindCarBus();
    CHVRPage::InitPage();
    return 1;
}

void CHVRCanBusBassPage::BindCarBus()
{
    const SvcBindSpec spec{kLibCarBusSvc, nullptr, &CLSID_CarBusSvc, &IID_IHVRCanBusSet, nullptr};
    // A failed binding is only logged, and the page still opens. A service that refuses the
    // callback is kept, so keys can still be sent to it.
    if (!m_pIHVRCanBusSet.Bind(spec, &CHVRPage::OnMcuEventCallBack, this))
        NKDbgPrintfW(u"VehicleDeck %u: CarBusSvc not bound\n", m_uSubPageID);
    else if (!m_pIHVRCanBusSet.Registered())
        NKDbgPrintfW(u"VehicleDeck %u: CarBusSvc takes no callback\n", m_uSubPageID);
}

int CHVRCanBusBassPage::ShowPage(int show)
{
    return CHVRPage::ShowPage(show);
}

void CHVRCanBusBassPage::InitLanguage() {}

void CHVRCanBusBassPage::CreateCtrls() {}

void CHVRCanBusBassPage::QueryCommInfo() {}

IHVRCtrlBase* CHVRCanBusBassPage::GetCtrl(int ctrlId)
{
    const auto cached = m_ctrlCache.find(ctrlId);
    if (cached != m_ctrlCache.end())
        return cached->second;
    IHVRCtrlBase* control = CHVRPage::GetCtrl(ctrlId);
    // A null result is stored as well, so a control the layout lacks is searched for only once.
    m_ctrlCache.emplace(ctrlId, control);
    return control;
}

int CHVRCanBusBassPage::CreateCtrlFromXml(stCtrlData* data)
{
    const int made = CHVRPage::CreateCtrlFromXml(data);
    // Cleared after the host's call, so that look-ups made during the call are dropped too. A
    // remembered null would otherwise hide the new control.
    m_ctrlCache.clear();
    return made;
}

int CHVRCanBusBassPage::DeleteCtrl(UINT ctrlId)
{
    const int deleted = CHVRPage::DeleteCtrl(ctrlId);
    // The cache would otherwise hand out a pointer to a deleted control.
    m_ctrlCache.clear();
    return deleted;
}

void CHVRCanBusBassPage::DeleteAllCtrl()
{
    CHVRPage::DeleteAllCtrl();
    m_ctrlCache.clear();
}

void CHVRCanBusBassPage::HighLightOneBtn(UINT ctrlId)
{
    if (g_pMenuPage)
        g_pMenuPage->HighLightOneBtn(ctrlId);
}

void CHVRCanBusBassPage::ShowSubCtrl(UINT ctrlId, BOOL show)
{
    IHVRCtrlBase* control = GetCtrl(static_cast<int>(ctrlId));
    if (control)
        control->ShowCtrl(show ? kShowCtrlShown : kShowCtrlHidden);
}

// ---------------------------------------------------------------------------
// Messages

LRESULT CHVRCanBusBassPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Handled before the relay to the sub page, so the mask never reaches the sub page through the
    // frame. With a zero lParam the old mask stays, but the menu is still told.
    if (message == WM_HVRCANBUSINFO && wParam == kCodeFunsMask) {
        if (lParam)
            std::memcpy(m_abyFunsMask, reinterpret_cast<const void*>(lParam), sizeof(m_abyFunsMask));
        if (IsFrame() && g_pMenuPage) {
            ChildCall call;
            g_pMenuPage->WindowProc(message, wParam, lParam);
        }
        return 0;
    }
    if (IsFrame() && g_pCurSubPage) {
        ChildCall call;
        g_pCurSubPage->WindowProc(message, wParam, lParam);
        return 0;
    }
    return 1;
}

LRESULT CHVRCanBusBassPage::DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (IsFrame()) {
        // Taken before the menu and the sub page see it, and before any ChildCall is counted.
        if (message == WM_COMMAND && LOWORD(wParam) == kCmdRunDeferred) {
            RunDeferred();
            return 0;
        }
        if (g_pMenuPage) {
            ChildCall call;
            g_pMenuPage->DefWindowProcW(message, wParam, lParam);
        }
        // The guard lives until the sub page has returned, so the count also drops on this early
        // return.
        if (g_pCurSubPage) {
            ChildCall call;
            return g_pCurSubPage->DefWindowProcW(message, wParam, lParam);
        }
    }
    if (message == WM_BTNSTATE) {
        BOOL common = FALSE;
        // Key 0 means that the control has no key; the message then goes on to the host's handler.
        const UINT keyId = GetPageCtrlKeyID(static_cast<UINT>(wParam), &common);
        if (keyId != 0) {
            if (common)
                SendKeyByState(m_pICommSvc, lParam, keyId);
            else
                SendKeyByState(m_pIHVRCanBusSet.Get(), lParam, g_byCurSubPageID, keyId);
            return 0;
        }
    }
    return CHVRPage::DefWindowProcW(message, wParam, lParam);
}

// ---------------------------------------------------------------------------
// Sub pages

void CHVRCanBusBassPage::SwitchSubPage(UINT subPageId)
{
    // The caller may be the very page the switch would delete, so the request is always put off
    // here, even when no child call is counted.
    if (!IsFrame()) {
        NKDbgPrintfW(u"VehicleDeck: switch to %u asked of a page that is not the frame; the frame runs it\n",
                     subPageId);
        if (g_pFramePage)
            g_pFramePage->Defer(false, subPageId);
        return;
    }
    if (ChildBusy()) {
        Defer(false, subPageId);
        return;
    }
    SwitchNow(subPageId);
}

// Does the switch at once, so callers must be sure that no child operation is running. The old
// page goes first, and the menu exists before the new page opens, so the new page can already
// highlight its button.
void CHVRCanBusBassPage::SwitchNow(UINT subPageId)
{
    DestroyCurSubPage();
    // Set before the page opens, so keys sent during its set-up carry the new number. A plain cast
    // would turn 300 into 44, another page's number; ids above the limit are stored as 0.
    g_byCurSubPageID = subPageId > kSubPageByteMax ? 0 : static_cast<BYTE>(subPageId);
    EnsureMenuPage();
    // This id stands for a choice, not a page. SwitchToFirstFree calls SwitchNow again with the
    // real id, and that inner call opens the page and shows the menu.
    if (subPageId == kSubPageFirstFree) {
        SwitchToFirstFree();
        return;
    }
    OpenSubPage(subPageId);
    ShowMenu();
}

// The lowest set mask bit names the page; none set opens the fallback page.
void CHVRCanBusBassPage::SwitchToFirstFree()
{
    UINT bit = 0;
    while (bit < kMaskBits && !MaskBit(bit))
        ++bit;
    // Having no bit set is treated like bit 0.
    if (bit == kMaskBits)
        bit = 0;
    // Higher bits stand for no page, so only the menu is shown.
    if (bit > kMaskLastPageBit) {
        ShowMenu();
        return;
    }
    SwitchNow(bit + kMaskBitToSubPage);
}

void CHVRCanBusBassPage::OpenSubPage(UINT subPageId)
{
    const SubPageEntry* entry = FindSubPage(subPageId);
    // An unknown id leaves the frame without a sub page; SwitchNow still shows the menu.
    if (!entry || !entry->pfnMake)
        return;
    CHVRCanBusBassPage* page = entry->pfnMake();
    if (!page) {
        NKDbgPrintfW(u"VehicleDeck: no memory for sub page %u\n", subPageId);
        return;
    }
    page->m_uSubPageID = subPageId;
    // Published before InitPage, so messages that arrive during set-up already reach the page. The
    // ChildCall below makes a switch requested from InitPage or ShowPage wait, since it would
    // delete the page inside its own method.
    g_pCurSubPage = page;
    ChildCall call;
    // The interfaces must be in place before InitPage creates the controls.
    HandOverHostInterfaces(page);
    page->InitPage();
    page->ShowPage(1);
}

void CHVRCanBusBassPage::EnsureMenuPage()
{
    // The menu is made once and survives every switch; only CloseFrame deletes it.
    if (g_pMenuPage)
        return;
    CHVRCanBusSetHomeDeck* menu = new (std::nothrow) CHVRCanBusSetHomeDeck;
    if (!menu) {
        NKDbgPrintfW(u"VehicleDeck: no memory for the function menu\n");
        return;
    }
    menu->m_uSubPageID = kSubPageMenu;
    g_pMenuPage = menu;
    ChildCall call;
    HandOverHostInterfaces(menu);
    menu->InitPage();
}

void CHVRCanBusBassPage::ShowMenu()
{
    if (!g_pMenuPage)
        return;
    // Switches requested while the menu hides or shows itself are deferred like those from a sub
    // page.
    ChildCall call;
    g_pMenuPage->ShowPage(0);
    g_pMenuPage->ShowPage(1);
}

void CHVRCanBusBassPage::HandOverHostInterfaces(CHVRCanBusBassPage* page)
{
    for (int index = kHostIndexLayer; index <= kHostIndexCommSvc; ++index)
        page->AddInterfacePointer(g_apHostIfaces[index], index);
}

void CHVRCanBusBassPage::DestroyCurSubPage()
{
    CHVRCanBusBassPage* page = g_pCurSubPage;
    // The global is cleared before the delete, so a message sent during destruction is not relayed
    // to the dying page. Deleting null does nothing, so no test is needed.
    g_pCurSubPage = nullptr;
    delete page;
}

void CHVRCanBusBassPage::DestroyMenuPage()
{
    CHVRCanBusSetHomeDeck* menu = g_pMenuPage;
    g_pMenuPage = nullptr;
    delete menu;
}

// ---------------------------------------------------------------------------
// Closing

int CHVRCanBusBassPage::ClosePage()
{
    if (!IsFrame())
        return CHVRPage::ClosePage();
    if (ChildBusy()) {
        Defer(true, 0);
        // The frame is still alive at this return; it is deleted later, when RunDeferred reaches
        // the request.
        return 1;
    }
    return CloseFrame();
}

int CHVRCanBusBassPage::CloseFrame()
{
    // Waiting requests would act on a frame that is gone, so they are dropped first. The result is
    // kept in a local because no member may be used after the delete, which has to come last.
    g_deferred.clear();
    DestroyCurSubPage();
    const int result = CHVRPage::ClosePage();
    DestroyMenuPage();
    ResetModule();
    delete this;
    return result;
}

// ---------------------------------------------------------------------------
// Deferred requests

bool CHVRCanBusBassPage::ChildBusy() const
{
    return g_nChildCalls > 0;
}

void CHVRCanBusBassPage::Defer(bool close, UINT subPageId)
{
    if (!m_hWnd) {
        NKDbgPrintfW(u"VehicleDeck: no host window to post to; request (close %d, page %u) dropped\n",
                     close ? 1 : 0, subPageId);
        return;
    }
    // One message serves a whole batch: only the request that finds the queue empty posts, and
    // later ones join it.
    const bool first = g_deferred.empty();
    g_deferred.push_back({close, subPageId});
    if (first && !PostMessageW(m_hWnd, WM_COMMAND, kCmdRunDeferred, 0)) {
        NKDbgPrintfW(u"VehicleDeck: the host window takes no message; request dropped\n");
        // If the entry stayed, the queue would never look empty again and no later request would
        // post a message.
        g_deferred.clear();
    }
}

// Runs on the frame from the host window's queue, when no child operation is
// on the stack. A close ends the run: the frame is gone then.
void CHVRCanBusBassPage::RunDeferred()
{
    std::vector<DeferredRequest> requests;
    // Working on a local list keeps the loop valid when a switch defers another request. That
    // request finds g_deferred empty and posts its own message.
    requests.swap(g_deferred);
    for (const DeferredRequest& request : requests) {
        if (request.bClose) {
            CloseFrame();
            return;
        }
        // Switches run in the order they came: for 3 and then 7, page 3 is opened and replaced,
        // and 7 remains.
        SwitchNow(request.uSubPageId);
    }
}
