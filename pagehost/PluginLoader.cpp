#include "pagehost/PluginLoader.h"

#include "host/CHVRPage.h"
#include "host/HostIndexes.h"
#include "host/ICommSvc.h"
#include "host/ServiceIds.h"
#include "pagehost/ControlEvents.h"
#include "pagehost/KeyTable.h"
#include "pagehost/PageAccess.h"
#include "pagehost/WindowThread.h"
#include "platform/Debug.h"
#include "platform/Library.h"

namespace hvr::host {

namespace {

constexpr const char* kQueryPageIdExport = "QueryPageId";
constexpr const char* kCreatePageExport = "CreatePage";

} // namespace

PluginLoader::PluginLoader(WindowThread* window) : m_window(window) {}

PluginLoader::~PluginLoader()
{
    Close();
}

void PluginLoader::RunOnWindow(const std::function<void()>& fn)
{
    if (m_window)
        m_window->Call(fn);
    else
        fn();
}

void PluginLoader::Unload()
{
    if (m_module)
        FreeLibrary(m_module);
    m_module = nullptr;
    m_page = nullptr;
    m_pageId = 0;
}

bool PluginLoader::Load(const WCHAR* fileName, const HostInterfaces& interfaces, const PluginOptions& options)
{
    if (m_module) {
        NKDbgPrintfW(u"PageHost: a plug-in is loaded already\n");
        return false;
    }
    m_module = LoadLibraryW(fileName);
    if (!m_module) {
        NKDbgPrintfW(u"PageHost: plug-in %s not loaded\n", fileName ? fileName : u"(null)");
        return false;
    }
    auto queryPageId = reinterpret_cast<QueryPageIdFun>(GetProcAddress(m_module, kQueryPageIdExport));
    auto createPage = reinterpret_cast<CreatePageFun>(GetProcAddress(m_module, kCreatePageExport));
    if (!queryPageId || !createPage) {
        NKDbgPrintfW(u"PageHost: plug-in %s lacks QueryPageId or CreatePage\n", fileName);
        Unload();
        return false;
    }
    int pageId = 0;
    if (queryPageId(&pageId) != kDone) {
        NKDbgPrintfW(u"PageHost: plug-in %s gave no page id\n", fileName);
        Unload();
        return false;
    }
    m_pageId = static_cast<UINT>(pageId);
    m_options = options;
    CHVRPage* page = nullptr;
    int created = 1;
    RunOnWindow([&] { created = createPage(&page, options.nCreateSubPage); });
    if (created != kDone || !page) {
        NKDbgPrintfW(u"PageHost: plug-in %s made no page (%d)\n", fileName, created);
        Unload();
        return false;
    }
    m_page = page;
    RunOnWindow([&] { SetUpPage(interfaces); });
    return true;
}

void PluginLoader::SetUpPage(const HostInterfaces& interfaces)
{
    HWND window = m_window ? m_window->Window() : nullptr;
    m_page->SetCallBackFunAndHWnd(&ControlEvents::OnCtrlEvent, m_page, window);
    if (interfaces.pLayer)
        m_page->AddInterfacePointer(interfaces.pLayer, kHostIndexLayer);
    if (interfaces.pLink)
        m_page->AddInterfacePointer(interfaces.pLink, kHostIndexLink);
    if (interfaces.pCommSvc) {
        m_page->AddInterfacePointer(interfaces.pCommSvc, kHostIndexCommSvc);
        RouteCommReports(interfaces.pCommSvc);
    }
    if (interfaces.pProcessor)
        m_page->AddInterfacePointer(interfaces.pProcessor, kHostIndexProcessor);
    if (interfaces.pPhoneBook)
        m_page->AddInterfacePointer(interfaces.pPhoneBook, kHostIndexPhoneBook);
    m_page->InitPage();
    m_page->ShowPage(1);
    if (m_window)
        m_window->SetCurrentPage(m_page);
}

void PluginLoader::RouteCommReports(IUnknown* commSvc)
{
    if (!m_commRoute.Register(commSvc, &CHVRPage::OnMcuEventCallBack, m_page))
        NKDbgPrintfW(u"PageHost: CommSvc takes no callback; page %u gets no CommSvc reports\n", m_pageId);
}

void PluginLoader::DropCommRoute()
{
    m_commRoute.Drop();
}

void PluginLoader::SwitchSubPage(UINT subPageId)
{
    if (!m_page)
        return;
    RunOnWindow([&] { m_page->SwitchSubPage(subPageId); });
}

void PluginLoader::ShowPage(int show)
{
    if (!m_page)
        return;
    RunOnWindow([&] { m_page->ShowPage(show); });
}

void PluginLoader::Close()
{
    if (!m_module)
        return;
    CHVRPage* page = m_page;
    if (page) {
        RunOnWindow([&] {
            if (m_window && m_window->CurrentPage() == page)
                m_window->SetCurrentPage(nullptr);
            DropCommRoute();
            page->ClosePage();
            if (m_options.bPageDeletesItself)
                return;
            CHVRPageAccess::DropCommReports(page);
            delete page;
        });
    }
    KeyTable::Instance().ClearPage(m_pageId);
    Unload();
}

} // namespace hvr::host
