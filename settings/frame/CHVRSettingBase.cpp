// CHVRSettingBase: ConfigDeck's frame page and the base of its pages.

#include "settings/frame/CHVRSettingBase.h"

#include "settings/frame/CHVRSetHomeDeck.h"
#include "settings/frame/SettingFrameIds.h"
#include "settings/frame/SettingModule.h"
#include "settings/frame/SettingSubPages.h"

#include "common/KeyState.h"
#include "common/CPageCtrlMaker.h"
#include "common/ModulePath.h"
#include "host/ICommSvc.h"
#include "host/IHVRCtrlBase.h"
#include "host/IHostProcessor.h"
#include "host/ISettingSvc.h"
#include "host/ISettingSvcData.h"
#include "host/Messages.h"
#include "host/ServiceIds.h"
#include "host/stCtrlData.h"
#include "platform/Debug.h"
#include "platform/Library.h"

#include <mutex>
#include <new>
#include <utility>
#include <vector>

namespace {

using RegisterServerFun = HRESULT (*)();

// Taken by the frame while it hands a call on to the menu or the sub page,
// and by the window thread while it installs or takes either away. Recursive:
// a page may switch pages from inside a report on the window thread.
std::recursive_mutex g_pageLock;

using PageLock = std::lock_guard<std::recursive_mutex>;

} // namespace

// ---------------------------------------------------------------------------
// Construction and destruction

CHVRSettingBase::CHVRSettingBase()
    : m_pISettingSvcData(nullptr)
{
    // Each value is copied only when the module holds one, so a page made before the host gave it
    // keeps what the CHVRPage constructor set.
    if (g_hSettingWnd)
        m_hWnd = g_hSettingWnd;
    if (g_pfnSettingCallBack)
        m_pfnCtrlCallBack = g_pfnSettingCallBack;
    if (g_pSettingCallBackParam)
        m_pCallBackParam = g_pSettingCallBackParam;
    m_uPageID = settings::kSettingPageId;
    SetLanguagePath(settings::kSettingLangFile);
}

// The frame has detached the page from its services before deleting it
// (DetachServices); what is left is to let go of them.
CHVRSettingBase::~CHVRSettingBase()
{
    ReleaseSettingSvc();
}

void CHVRSettingBase::ReleaseSettingSvc()
{
    // The data pointer goes first: it is valid only while the holder keeps the service.
    m_pISettingSvcData = nullptr;
    m_pISettingSvc.Release();
}

void CHVRSettingBase::DetachServices()
{
    m_pISettingSvc.Detach();
}

bool CHVRSettingBase::IsFrame() const
{
    // False while the constructor runs, since CreatePage sets g_pSettingBase only afterwards, and
    // false again in the destructor, since ClosePage clears it before the delete.
    return this == g_pSettingBase;
}

// ---------------------------------------------------------------------------
// Set-up

LONG CHVRSettingBase::AddInterfacePointer(void* pointer, int index)
{
    if (index == kHostIndexProcessor) {
        IHostProcessor* processor = static_cast<IHostProcessor*>(pointer);
        // The new reference is taken before the old one is dropped, so giving the same processor
        // twice cannot bring its count to zero in between. A null pointer just lets go of the one
        // kept.
        if (processor)
            processor->AddRef();
        // A processor given again replaces the one kept, whose reference
        // goes with it.
        if (m_spProcessor)
            m_spProcessor->Release();
        m_spProcessor = processor;
    } else if (index == kHostIndexLayer && pointer) {
        // Kept for HandOverHostInterfaces, which gives it to the pages made later; a null layer
        // leaves the earlier one in place.
        g_pHostIface0 = static_cast<IHostLayer*>(pointer);
    }
    return CHVRPage::AddInterfacePointer(pointer, index);
}

void CHVRSettingBase::SetCallBackFunAndHWnd(CtrlCallBackFun callBack, void* parameter, HWND window)
{
    if (callBack)
        g_pfnSettingCallBack = callBack;
    if (parameter)
        g_pSettingCallBackParam = parameter;
    if (window)
        g_hSettingWnd = window;
    CHVRPage::SetCallBackFunAndHWnd(callBack, parameter, window);
}

int CHVRSettingBase::InitPage()
{
    // A second InitPage keeps the existing binding. A failed bind does not stop the page: its
    // controls are still set up, and RouteBtnState then returns 1 for its keys.
    if (!m_pISettingSvc)
        BindSettingSvc();
    return CHVRPage::InitPage();
}

void CHVRSettingBase::BindSettingSvc()
{
    const SvcBindSpec spec = {settings::kSettingSvcLibrary, nullptr, &CLSID_SettingSvc, &IID_ISettingSvc,
                              &IID_ISettingSvcData};
    // The service is given this object as the callback's context, so DetachServices has to run
    // before the page is deleted.
    if (!m_pISettingSvc.Bind(spec, &CHVRPage::OnMcuEventCallBack, this)) {
        NKDbgPrintfW(u"CHVRSettingBase %u: SettingSvc not bound\n", m_uSubPageID);
        return;
    }
    // Missing events or a missing data interface are only logged. The service stays bound and can
    // still be sent keys, but m_pISettingSvcData may be null and needs a check before use.
    if (!m_pISettingSvc.Registered())
        NKDbgPrintfW(u"CHVRSettingBase %u: SettingSvc offers no events\n", m_uSubPageID);
    m_pISettingSvcData = m_pISettingSvc.Data();
    if (!m_pISettingSvcData)
        NKDbgPrintfW(u"CHVRSettingBase %u: SettingSvc has no data interface\n", m_uSubPageID);
}

int CHVRSettingBase::ShowPage(int show)
{
    return CHVRPage::ShowPage(show);
}

void CHVRSettingBase::InitLanguage()
{
    SetLanguagePath(settings::kSettingLangFile);
    CHVRPage::InitLanguage();
}

void CHVRSettingBase::CreateCtrls() {}

void CHVRSettingBase::OnFileEnumEnd() {}

LRESULT CHVRSettingBase::OnSettingInfo(UINT code, LPARAM value)
{
    return 0;
}

CHVRSettingBase::PageGuard::PageGuard(CHVRSettingBase& page) : m_page(page)
{
    // The destructor unlocks in the reverse order. The page lock is recursive, so a guard taken
    // inside a report the frame is forwarding on the same thread does not block on it.
    g_pageLock.lock();
    m_page.m_Lock.Lock();
}

CHVRSettingBase::PageGuard::~PageGuard()
{
    m_page.m_Lock.Unlock();
    g_pageLock.unlock();
}

// ---------------------------------------------------------------------------
// Forwarding and key routing

LRESULT CHVRSettingBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!IsFrame())
        return 1;
    // Held across both calls, so neither the menu nor the sub page can be taken away between the
    // null check and the end of its handler. A handler that blocks here also holds up page
    // switching.
    const PageLock lock(g_pageLock);
    if (g_pMenuPage)
        g_pMenuPage->WindowProc(message, wParam, lParam);
    if (m_pCurSubPage)
        return m_pCurSubPage->WindowProc(message, wParam, lParam);
    return 1;
}

LRESULT CHVRSettingBase::DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam)
{
    // No page lock here: this runs on the window thread, the one that installs and removes pages.
    // With no sub page, the frame goes on to handle the message itself, after the menu has had it.
    if (IsFrame()) {
        if (g_pMenuPage)
            g_pMenuPage->DefWindowProcW(message, wParam, lParam);
        if (m_pCurSubPage)
            return m_pCurSubPage->DefWindowProcW(message, wParam, lParam);
    }
    if (message == WM_BTNSTATE)
        return RouteBtnState(wParam, lParam);
    return CHVRPage::DefWindowProcW(message, wParam, lParam);
}

// 0 when a key was routed (also for a state that selects no operation), 1
// when the control has no key or the page has no SettingSvc.
LRESULT CHVRSettingBase::RouteBtnState(WPARAM ctrlId, LPARAM state)
{
    BOOL common = FALSE;
    const UINT keyId = GetPageCtrlKeyID(static_cast<UINT>(ctrlId), &common);
    // The service check comes before the choice of target, so without SettingSvc even a common key
    // is not sent. RouteKeyTo differs: it looks only at the key and returns 0 once one is found.
    if (!m_pISettingSvc || keyId == 0)
        return 1;
    if (common)
        SendKeyByState(m_pICommSvc, state, keyId);
    else
        SendKeyByState(m_pISettingSvc.Get(), state, keyId);
    return 0;
}

LRESULT CHVRSettingBase::OnLButtonDown(UINT flags, POINT point)
{
    // The chain ends one level down: in a sub page that does not override this, IsFrame is false
    // and the call just returns 0.
    if (IsFrame() && m_pCurSubPage)
        m_pCurSubPage->OnLButtonDown(flags, point);
    return 0;
}

LRESULT CHVRSettingBase::OnLButtonUp(UINT flags, POINT point)
{
    if (IsFrame() && m_pCurSubPage)
        m_pCurSubPage->OnLButtonUp(flags, point);
    return 0;
}

LRESULT CHVRSettingBase::OnMouseMove(UINT flags, POINT point)
{
    if (IsFrame() && m_pCurSubPage)
        m_pCurSubPage->OnMouseMove(flags, point);
    return 0;
}

// ---------------------------------------------------------------------------
// The menu's operations

void CHVRSettingBase::ShowOnePage(UINT btnId)
{
    // A sub page inherits this version, so its call reaches the menu through the module-wide
    // pointer. The menu has its own override, which keeps the call from coming back here.
    if (g_pMenuPage)
        g_pMenuPage->ShowOnePage(btnId);
}

void CHVRSettingBase::HighLightOneBtn(UINT btnId)
{
    if (g_pMenuPage)
        g_pMenuPage->HighLightOneBtn(btnId);
}

UINT CHVRSettingBase::Subpage2Btnid(UINT subPageId)
{
    // This 0 means that no menu exists; an existing menu answers 0xFFFFFFFF for a page without a
    // button. Callers have to tell both from a real button id.
    if (!g_pMenuPage)
        return 0;
    return g_pMenuPage->Subpage2Btnid(subPageId);
}

// ---------------------------------------------------------------------------
// Sub pages

void CHVRSettingBase::SwitchSubPage(UINT subPageId)
{
    // The old page is gone before the id is looked up, so an unknown id leaves the frame with the
    // menu but no sub page.
    CloseCurSubPage();
    EnsureMenuPage();

    const settings::SubPageEntry* entry = settings::FindSubPage(subPageId);
    if (!entry || !entry->pfnMake) {
        NKDbgPrintfW(u"CHVRSettingBase: sub page %u opens nothing\n", subPageId);
        return;
    }
    std::unique_ptr<CHVRSettingBase> made(entry->pfnMake());
    if (!made) {
        NKDbgPrintfW(u"CHVRSettingBase: no memory for sub page %u\n", subPageId);
        return;
    }
    CHVRSettingBase* page = made.get();
    // The id and the host interfaces have to be in place before InitPage, which builds the
    // controls and binds the services.
    page->m_uSubPageID = entry->uSubPageId;
    HandOverHostInterfaces(page);
    {
        // The lock covers only the installation, not InitPage. From here WindowProc can forward
        // reports to the page, so its handler has to cope with members that InitPage has not set
        // yet.
        const PageLock lock(g_pageLock);
        m_pCurSubPage = std::move(made);
    }
    page->InitPage();

    ShowPage(1);
    page->ShowPage(1);
    if (g_pMenuPage) {
        g_pMenuPage->ShowPage(0);
        g_pMenuPage->ShowPage(1);
    }
    const RECT screen = {0, 0, settings::kScreenWidth, settings::kScreenHeight};
    InvalidateRect(nullptr, &screen, FALSE);
}

void CHVRSettingBase::CloseCurSubPage()
{
    std::unique_ptr<CHVRSettingBase> page;
    {
        const PageLock lock(g_pageLock);
        // Once the pointer is moved out under the lock, no forwarded call is still inside the page
        // and later ones find null. Closing and detaching then run without the lock, because
        // DetachServices waits for a running callback, which may itself need that lock.
        page = std::move(m_pCurSubPage);
    }
    if (!page)
        return;
    page->ClosePage();
    // The unique_ptr deletes the page on return, after the callbacks are unregistered. A sub
    // page's ClosePage must therefore not delete the page itself.
    page->DetachServices();
}

void CHVRSettingBase::EnsureMenuPage()
{
    // The menu survives page switches; only the frame's ClosePage removes it. If its allocation
    // fails, the pointer stays null and the next switch tries again.
    if (g_pMenuPage)
        return;
    std::unique_ptr<CHVRSetHomeDeck> made(new (std::nothrow) CHVRSetHomeDeck);
    if (!made) {
        NKDbgPrintfW(u"CHVRSettingBase: no memory for the settings menu\n");
        return;
    }
    CHVRSetHomeDeck* menu = made.get();
    menu->m_uSubPageID = settings::kMenuSubPageId;
    HandOverHostInterfaces(menu);
    {
        // From here the menu is the frame's, deleted in its ClosePage.
        const PageLock lock(g_pageLock);
        g_pMenuPage = made.release();
    }
    menu->InitPage();
}

// Indices 0 and 2 through the page's AddInterfacePointer, then the host link
// copied directly, without the host.
void CHVRSettingBase::HandOverHostInterfaces(CHVRSettingBase* page)
{
    // The processor is not passed on, since m_spProcessor is static and every page already sees
    // it.
    page->AddInterfacePointer(g_pHostIface0, kHostIndexLayer);
    page->AddInterfacePointer(m_pICommSvc, kHostIndexCommSvc);
    page->m_pHostLink = m_pHostLink;
}

int CHVRSettingBase::ClosePage()
{
    if (!IsFrame())
        return 1;
    // The frame's own callback is unregistered first, so no report from its SettingSvc arrives
    // while the pages and the frame are taken down.
    DetachServices();
    CloseCurSubPage();
    std::unique_ptr<CHVRSetHomeDeck> menu;
    {
        const PageLock lock(g_pageLock);
        // Same pattern as CloseCurSubPage: the pointer is cleared under the lock, the menu is
        // closed and detached outside it, and it is deleted when this function returns.
        menu.reset(std::exchange(g_pMenuPage, nullptr));
    }
    if (menu) {
        menu->ClosePage();
        menu->DetachServices();
    }
    // The processor reference taken with index 255 goes with the frame; a
    // new frame is given the processor again.
    if (m_spProcessor) {
        m_spProcessor->Release();
        m_spProcessor = nullptr;
    }
    // Cleared before the delete, so that CreatePage builds a new frame instead of handing out the
    // deleted one.
    g_pSettingBase = nullptr;
    // The frame has to come from new, as in CreatePage. No member may be touched after this line,
    // which is why the result is a constant.
    delete this;
    return 1;
}

// ---------------------------------------------------------------------------
// Helpers for derived pages

IHVRCtrlBase* CHVRSettingBase::GetCtrlById(int ctrlId)
{
    return GetCtrl(ctrlId);
}

int CHVRSettingBase::RegisterSiblingDll(const WCHAR* name)
{
    if (!name)
        return 0;
    WCHAR path[MAX_PATH] = {};
    if (MakeModulePath(path, MAX_PATH, name) == 0) {
        NKDbgPrintfW(u"CHVRSettingBase: library path of %s does not fit\n", name);
        return 0;
    }
    HMODULE module = LoadLibraryW(path);
    if (!module)
        return 0;
    const FARPROC entry = GetProcAddress(module, settings::kRegisterExport);
    // The result of the registration is dropped: the 1 returned below says that the library
    // loaded, not that it registered anything.
    if (entry)
        reinterpret_cast<RegisterServerFun>(entry)();
    FreeLibrary(module);
    return 1;
}

bool CHVRSettingBase::RemakeCtrlFromLayout(UINT ctrlId)
{
    stCtrlData data;
    if (!GetCtrlXmlData(nullptr, static_cast<int>(ctrlId), data))
        return false;
    // The result is not passed on, so true means only that the layout had a record, even when no
    // control could be made from it. The record's contents are released in either case.
    CreateCtrlFromData(&data, m_uSubPageID);
    data.Release();
    return true;
}

int CHVRSettingBase::CreateCtrlFromData(stCtrlData* data, UINT subPageId)
{
    if (!data)
        return 0;
    WCHAR skin[MAX_PATH] = {};
    const bool hasSkinName = data->pszSkinFile && data->pszSkinFile[0];
    if (hasSkinName && MakeModulePath(skin, MAX_PATH, data->pszSkinFile) == 0)
        NKDbgPrintfW(u"CHVRSettingBase: skin path of control %u does not fit\n", data->uCtrlID);
    // Tested before the old control is deleted, so a missing window, layer or skin leaves an
    // existing control untouched. The skin buffer starts empty, so a record without a skin name
    // ends here.
    if (!m_hWnd || !m_pHostLayer || skin[0] == 0)
        return 0;

    std::vector<int> images;
    const int count = data->ImageCount();
    for (int i = 0; i < count; ++i) {
        const int index = data->ImageIndex(i);
        if (index < 0)
            NKDbgPrintfW(u"CHVRSettingBase: control %u, image entry %d is not a number\n", data->uCtrlID, i);
        // A bad entry becomes 0 instead of being left out, so later images keep their positions:
        // 3, -1, 7 becomes 3, 0, 7.
        images.push_back(index < 0 ? 0 : index);
    }

    if (GetCtrl(static_cast<int>(data->uCtrlID)))
        DeleteCtrl(data->uCtrlID);
    IHVRCtrlBase* control = nullptr;
    // Looked up again after the delete: if the old control is still there, no second one is made
    // under the same id and the function returns 0.
    if (!GetCtrl(static_cast<int>(data->uCtrlID)))
        control = CPageCtrlMaker(*this, subPageId).Make(data->guidKind, data->uCtrlID, data->rcCtrl, images, skin);
    if (!control)
        return 0;
    ConfigureCtrl(control, *data);
    return 1;
}

void CHVRSettingBase::ConfigureCtrl(IHVRCtrlBase* control, const stCtrlData& data)
{
    // Each property is set only when the record carries it; otherwise the new control keeps its
    // own default.
    if (data.byStringCount > 0 && data.pStringList)
        control->SetStringList(std::vector<DWORD>(data.pStringList, data.pStringList + data.byStringCount));
    // Only the first language index is used, however many the record lists.
    if (data.byLangIndexCount > 0 && data.pLangIndexes && data.pszLangFile && data.pszLangFile[0])
        SetCtrlText(data.pszLangFile, data.uCtrlID, data.pLangIndexes[0]);
    if (data.HasTextRect())
        control->SetTextRect(&data.rcText);
    if (data.HasFont())
        control->SetTextFont(1, &data.lfFont);
    if (data.uTextFormat != 0)
        control->SetTextFormat(data.uTextFormat);
    if (!data.pCommands)
        return;
    for (int i = 0; i < data.byCommandCount; ++i) {
        const stCtrlCmd& command = data.pCommands[i];
        if (command.uCode == kCtrlCmdSkip)
            continue;
        // A key binding is stored in the page, where RouteBtnState looks it up when the button is
        // pressed, and is not sent to the control. Other codes, apart from the skip code, go to
        // the control in record order.
        if (command.uCode == kCtrlCmdBindKey) {
            SetPageCtrlKeyID(data.uCtrlID, command.wParam, command.lParam != 0);
            continue;
        }
        control->SendCtrlMsg(command.uCode, command.wParam, command.lParam);
    }
}
