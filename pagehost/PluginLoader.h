#pragma once
// Loading one page plug-in and running its page through the host's order:
// QueryPageId, CreatePage, SetCallBackFunAndHWnd, AddInterfacePointer per host
// interface (indices 0, 1, 2, 255, 4, those given), InitPage, ShowPage(1);
// then SwitchSubPage and ShowPage as asked; at the end ClosePage, the page's
// deletion (unless the plug-in's own closing deletes its page objects) and
// FreeLibrary. The page's operations run on the window thread.

#include "pagehost/ServiceReports.h"
#include "platform/Types.h"
#include "platform/Window.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <string>

class CHVRPage;
struct ICommSvc;
struct IUnknown;
struct IHostLayer;
struct IHostProcessor;
struct IPhoneBookStore;

namespace hvr::host {

class WindowThread;

// The host interfaces handed to the page; null ones are not handed. The
// loader takes no references: the caller keeps them alive while the page
// lives.
struct HostInterfaces {
    IHostLayer* pLayer = nullptr;
    void* pLink = nullptr;
    ICommSvc* pCommSvc = nullptr;
    IHostProcessor* pProcessor = nullptr;
    IPhoneBookStore* pPhoneBook = nullptr;
};

struct PluginOptions {
    // The plug-in's ClosePage deletes its page objects itself: the host must
    // not touch the page after ClosePage.
    bool bPageDeletesItself = false;
    // The plug-in deletes its page objects itself once CommSvc reports
    // WPARAM_COMM_RELEASEPAGES to the page: the host then stops routing
    // CommSvc's reports to it and forgets the page.
    bool bReleasedByCommSvc = false;
    // The sub-page id given to CreatePage.
    int nCreateSubPage = 0;
};

class PluginLoader {
public:
    using QueryPageIdFun = int (*)(int* pageId);
    using CreatePageFun = int (*)(CHVRPage** page, int subPageId);

    static constexpr int kDone = 0;

    // window: the host window the page lives on; null runs everything on the
    // calling thread without a window.
    explicit PluginLoader(WindowThread* window);
    ~PluginLoader();
    PluginLoader(const PluginLoader&) = delete;
    PluginLoader& operator=(const PluginLoader&) = delete;

    // fileName: the library's file name in the program folder. False (with a
    // debug line, nothing left loaded) when the library, an export or the
    // page is missing, or one is loaded already.
    bool Load(const WCHAR* fileName, const HostInterfaces& interfaces, const PluginOptions& options = {});
    bool IsLoaded() const { return m_module != nullptr; }
    UINT PageId() const { return m_pageId; }
    // The page the host holds; null when none.
    CHVRPage* Page() const { return m_page.load(); }

    void SwitchSubPage(UINT subPageId);
    void ShowPage(int show);
    // ClosePage, then the deletion, then FreeLibrary; nothing when not loaded.
    void Close();

private:
    void RunOnWindow(const std::function<void()>& fn);
    void SetUpPage(const HostInterfaces& interfaces);
    // The host routes CommSvc's reports to the page it holds, from the set-up
    // until the page is closed.
    void RouteCommReports(IUnknown* commSvc);
    void DropCommRoute();
    // The route's callback (context: the loader) for a page that releases
    // itself on CommSvc's command. Reports are handed to the page one at a
    // time under m_routeLock, so once the releasing report has been handed
    // on, no report is inside the page when it deletes itself. (The page must
    // not wait there for another thread's CommSvc report.)
    static LRESULT OnCommReport(UINT message, WPARAM wParam, LPARAM lParam, void* loader);
    void Unload();

    WindowThread* m_window;
    HMODULE m_module = nullptr;
    std::atomic<CHVRPage*> m_page{nullptr};
    ServiceReports m_commRoute;
    std::recursive_mutex m_routeLock;
    CHVRPage* m_routedPage = nullptr; // under m_routeLock
    UINT m_pageId = 0;
    PluginOptions m_options;
};

} // namespace hvr::host
