/*
 * Takes one page library from LoadLibraryW to FreeLibrary. Load finds the two exports, has the
 * library make its page and sets that page up; Close detaches, closes and deletes it before the
 * library goes. Creation, set-up, display changes and closing pass through RunOnWindow, while
 * CommSvc reports come in by their own route. A report can make the loader forget the page before
 * Close runs, so later calls read m_page afresh and accept null.
 */
#include "pagehost/PluginLoader.h"

#include "host/CHVRPage.h"
#include "host/HostIndexes.h"
#include "host/ICommSvc.h"
#include "host/Messages.h"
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
    // Both ways return only after fn has run, so the lambdas passed here may capture locals by
    // reference.
    if (m_window)
        m_window->Call(fn);
    else
        fn();
}

void PluginLoader::Unload()
{
    // Only forgets the page and never deletes it: Close must have dealt with it before. Load's
    // failure paths also end here.
    if (m_module)
        FreeLibrary(m_module);
    m_module = nullptr;
    m_page.store(nullptr);
    m_pageId = 0;
}

bool PluginLoader::Load(const WCHAR* fileName, const HostInterfaces& interfaces, const PluginOptions& options)
{
    // Another load would overwrite the only handle to the first library, so Close has to come
    // first.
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
    // Starts unequal to kDone (0), so a lambda that never gets to run on the window thread counts
    // as a failed creation.
    int created = 1;
    RunOnWindow([&] { created = createPage(&page, options.nCreateSubPage); });
    if (created != kDone || !page) {
        NKDbgPrintfW(u"PageHost: plug-in %s made no page (%d)\n", fileName, created);
        Unload();
        return false;
    }
    // Stored before the set-up, because SetUpPage and RouteCommReports read the page from m_page.
    m_page = page;
    RunOnWindow([&] { SetUpPage(interfaces); });
    return true;
}

void PluginLoader::SetUpPage(const HostInterfaces& interfaces)
{
    CHVRPage* const page = m_page.load();
    HWND window = m_window ? m_window->Window() : nullptr;
    page->SetCallBackFunAndHWnd(&ControlEvents::OnCtrlEvent, page, window);
    // The interfaces are handed over before InitPage, so the page already has them when it
    // initialises.
    if (interfaces.pLayer)
        page->AddInterfacePointer(interfaces.pLayer, kHostIndexLayer);
    if (interfaces.pLink)
        page->AddInterfacePointer(interfaces.pLink, kHostIndexLink);
    if (interfaces.pCommSvc) {
        page->AddInterfacePointer(interfaces.pCommSvc, kHostIndexCommSvc);
        RouteCommReports(interfaces.pCommSvc);
    }
    if (interfaces.pProcessor)
        page->AddInterfacePointer(interfaces.pProcessor, kHostIndexProcessor);
    if (interfaces.pPhoneBook)
        page->AddInterfacePointer(interfaces.pPhoneBook, kHostIndexPhoneBook);
    page->InitPage();
    page->ShowPage(1);
    // Comes last: until here, messages to the window itself are not handed to this page.
    if (m_window)
        m_window->SetCurrentPage(page);
}

void PluginLoader::RouteCommReports(IUnknown* commSvc)
{
    {
        std::lock_guard<std::recursive_mutex> lock(m_routeLock);
        // Set before registering, since OnCommReport drops reports while this is null. The lock
        // ends with the block and is not held during the call into the service.
        m_routedPage = m_page.load();
    }
    // A page's own registration (RegeditCommMsg) has the same pair as the
    // plain route, so each report reaches it once; a page that releases
    // itself goes through the loader.
    const bool registered = m_options.bReleasedByCommSvc
                                ? m_commRoute.Register(commSvc, &PluginLoader::OnCommReport, this)
                                : m_commRoute.Register(commSvc, &CHVRPage::OnMcuEventCallBack, m_page.load());
    if (!registered)
        NKDbgPrintfW(u"PageHost: CommSvc takes no callback; page %u gets no CommSvc reports\n", m_pageId);
}

LRESULT PluginLoader::OnCommReport(UINT message, WPARAM wParam, LPARAM lParam, void* context)
{
    PluginLoader* loader = static_cast<PluginLoader*>(context);
    if (!loader)
        return 0;
    // Being recursive, the lock lets a report raised on this same thread, while the page handles
    // another, pass through instead of blocking itself.
    std::lock_guard<std::recursive_mutex> lock(loader->m_routeLock);
    CHVRPage* page = loader->m_routedPage;
    if (!page)
        return 0;
    const LRESULT result = CHVRPage::OnMcuEventCallBack(message, wParam, lParam, page);
    // The page has had the releasing report by now and may have deleted itself, so from here its
    // pointer is only compared, never followed.
    if (message == WM_HVRCOMMINFO && wParam == WPARAM_COMM_RELEASEPAGES) {
        loader->m_routedPage = nullptr;
        CHVRPage* held = page;
        // Clears m_page only if it still holds this page. Close then finds null and skips
        // ClosePage and the deletion.
        loader->m_page.compare_exchange_strong(held, nullptr);
        if (loader->m_window && loader->m_window->CurrentPage() == page)
            loader->m_window->SetCurrentPage(nullptr);
    }
    return result;
}

void PluginLoader::DropCommRoute()
{
    // Drop comes before the lock: unregistering waits for running callbacks, and one of them may
    // itself be waiting for m_routeLock in OnCommReport.
    m_commRoute.Drop();
    std::lock_guard<std::recursive_mutex> lock(m_routeLock);
    m_routedPage = nullptr;
}

void PluginLoader::SwitchSubPage(UINT subPageId)
{
    RunOnWindow([&] {
        // Read inside the lambda, on the window thread, as a releasing report may have cleared it
        // since the call was made.
        if (CHVRPage* page = m_page.load())
            page->SwitchSubPage(subPageId);
    });
}

void PluginLoader::ShowPage(int show)
{
    RunOnWindow([&] {
        if (CHVRPage* page = m_page.load())
            page->ShowPage(show);
    });
}

void PluginLoader::Close()
{
    if (!m_module)
        return;
    CHVRPage* page = m_page.load();
    if (!page) {
        // The plug-in released its page itself; only the route is left.
        RunOnWindow([&] { DropCommRoute(); });
    } else {
        RunOnWindow([&] {
            // The window forgets the page first, so no further pen or command message is handed to
            // it while it closes.
            if (m_window && m_window->CurrentPage() == page)
                m_window->SetCurrentPage(nullptr);
            if (m_window && m_window->OverlayPage() == page)
                m_window->SetOverlayPage(nullptr);
            DropCommRoute();
            page->ClosePage();
            if (m_options.bPageDeletesItself)
                return;
            CHVRPageAccess::DropCommReports(page);
            delete page;
        });
    }
    // Needs m_pageId, which Unload sets back to 0. The library goes last because closing and
    // deleting the page run its code.
    KeyTable::Instance().ClearPage(m_pageId);
    Unload();
}

} // namespace hvr::host
