#include "pagehost/HostRun.h"

#include "host/CHVRPage.h"
#include "host/ICommSvc.h"
#include "host/ServiceIds.h"
#include "pagehost/HostBinding.h"
#include "pagehost/HostFrameState.h"
#include "pagehost/KeyTable.h"
#include "pagehost/Leftovers.h"
#include "pagehost/PageAccess.h"
#include "pagehost/PageResources.h"
#include "pagehost/controls/Control.h"
#include "pagehost/controls/ControlFactory.h"
#include "platform/Clock.h"
#include "platform/Com.h"
#include "platform/KernelObject.h"
#include "platform/Registry.h"
#include "platform/Sync.h"
#include "services/core/SvcCore.h"

#include <algorithm>
#include <set>

namespace hvr::host {

namespace {

// How long the real clock's wait sleeps between two looks at the window.
constexpr DWORD kRealWaitSliceMs = 5;

// Screen rank of a plug-in's pages: the page shown, the others, the overlay.
enum ScreenRank { kRankShown = 0, kRankOther = 1, kRankOverlay = 2 };

} // namespace

// ClosePlugins does nothing if it has already run, so an explicit close beforehand does no harm.
HostRun::~HostRun()
{
    ClosePlugins();
    CloseHost();
}

void HostRun::SetCurrentPageId(UINT pageId)
{
    m_currentPageId = pageId;
}

// Clears state shared by the whole process, which would otherwise carry over from an earlier run.
// The clock choice is also remembered for Wait.
void HostRun::ResetProcessState(bool virtualClock)
{
    m_virtualClock = virtualClock;
    Registry::Reset();
    ComStats::Reset();
    SvcCore::Instance().Reset();
    HostFrameState::Instance().Reset();
    KeyTable::Instance().Clear();
    PageResources::SetLanguageLookup(nullptr);
    PageResources::ResetFiles();
    if (virtualClock)
        Clock::UseVirtual(0);
    else
        Clock::UseReal();
}

bool HostRun::Open(IHostXmlReader* xmlReader, PageResources::LanguageLookup languages)
{
    // On failure nothing else has been set up, and m_open stays as it was.
    if (!m_window.OpenHere())
        return false;
    m_open = true;
    m_standIns.Open();
    // The host's own layouts, language files and skins, read afresh from
    // this sandbox.
    PageResources::SetXmlReader(xmlReader);
    PageResources::SetLanguageLookup(languages);
    PageResources::ResetFiles();
    return true;
}

bool HostRun::BindHostServices()
{
    m_commSvc = static_cast<ICommSvc*>(BindHostService(kLibCommSvc, CLSID_CommSvc, IID_ICommSvc));
    // Counted after the bind, so handles opened by the service itself belong to the baseline that
    // ClosePlugins passes to RunLeftovers.
    m_handleBaseline = HandleTable::OpenCount();
    return m_commSvc != nullptr;
}

// The loader sits behind a unique_ptr, so the returned reference survives growth of m_plugins and
// ends with CloseHost. A page id of 0 means that the loader's own id is used.
PluginLoader& HostRun::AddPlugin(UINT pageId)
{
    RunPlugin plugin;
    plugin.pageId = pageId;
    plugin.loader = std::make_unique<PluginLoader>(&m_window);
    m_plugins.push_back(std::move(plugin));
    return *m_plugins.back().loader;
}

bool HostRun::LoadPlugin(PluginLoader& loader, const WCHAR* fileName, const PluginOptions& options)
{
    HostInterfaces interfaces;
    m_standIns.Fill(interfaces);
    interfaces.pLink = &m_hostLink;
    interfaces.pCommSvc = m_commSvc;
    if (!loader.Load(fileName, interfaces, options))
        return false;
    // Numbers plug-ins by successful load, not by AddPlugin order; a failed load takes no number.
    for (RunPlugin& plugin : m_plugins)
        if (plugin.loader.get() == &loader)
            plugin.loadOrder = m_nextLoadOrder++;
    return true;
}

UINT HostRun::PageIdOf(const RunPlugin& plugin) const
{
    return plugin.pageId != 0 ? plugin.pageId : plugin.loader->PageId();
}

// With duplicate ids the first plug-in added wins. The pointer goes into m_plugins, so it must not
// be kept across AddPlugin.
const HostRun::RunPlugin* HostRun::Find(UINT pageId) const
{
    for (const RunPlugin& plugin : m_plugins)
        if (PageIdOf(plugin) == pageId)
            return &plugin;
    return nullptr;
}

PluginLoader* HostRun::Plugin(UINT pageId) const
{
    const RunPlugin* plugin = Find(pageId);
    return plugin ? plugin->loader.get() : nullptr;
}

std::vector<CHVRPage*> HostRun::ScreenPages() const
{
    // The page shown with its sub pages, then the other plug-ins' shown
    // pages in the order they were made, the overlay last; pages of one
    // plug-in by sub-page id.
    std::vector<const RunPlugin*> order;
    for (const RunPlugin& plugin : m_plugins)
        if (plugin.loader->IsLoaded())
            order.push_back(&plugin);
    auto rank = [this](const RunPlugin* plugin) {
        const UINT pageId = PageIdOf(*plugin);
        // Tested first, so the overlay stays last even when it is the current page.
        if (pageId == kOverlayPageId)
            return kRankOverlay;
        return pageId == m_currentPageId ? kRankShown : kRankOther;
    };
    // With the overlay loaded first, then A, then B, and B current, the order is B, A, overlay.
    std::stable_sort(order.begin(), order.end(), [&rank](const RunPlugin* a, const RunPlugin* b) {
        if (rank(a) != rank(b))
            return rank(a) < rank(b);
        return a->loadOrder < b->loadOrder;
    });
    const std::vector<CHVRPage*> live = CHVRPageAccess::LivePages();
    std::vector<CHVRPage*> pages;
    for (const RunPlugin* plugin : order) {
        CHVRPage* frame = plugin->loader->Page();
        const UINT pageId = PageIdOf(*plugin);
        std::vector<CHVRPage*> own;
        // The frame page is left out here and put in front below, so it leads its sub pages
        // whatever its sub-page id is.
        for (CHVRPage* page : live)
            if (page != frame && page->m_uPageID == pageId)
                own.push_back(page);
        std::stable_sort(own.begin(), own.end(),
                         [](const CHVRPage* a, const CHVRPage* b) { return a->m_uSubPageID < b->m_uSubPageID; });
        // The loader may still hold the pointer of a page that is gone, hence the check against
        // the live pages.
        if (frame && CHVRPageAccess::IsLive(frame))
            own.insert(own.begin(), frame);
        for (CHVRPage* page : own)
            if (CHVRPageAccess::IsShown(page))
                pages.push_back(page);
    }
    // Shown pages under a page id of no plug-in, by page and sub-page id.
    std::vector<CHVRPage*> others;
    for (CHVRPage* page : live)
        if (!Find(page->m_uPageID) && CHVRPageAccess::IsShown(page))
            others.push_back(page);
    std::stable_sort(others.begin(), others.end(), [](const CHVRPage* a, const CHVRPage* b) {
        return a->m_uPageID != b->m_uPageID ? a->m_uPageID < b->m_uPageID : a->m_uSubPageID < b->m_uSubPageID;
    });
    pages.insert(pages.end(), others.begin(), others.end());
    return pages;
}

// Lists page controls first, then icons, then layer controls. The pointers lead into the controls
// themselves and are good just as long as those live.
std::vector<const ControlState*> HostRun::ScreenControls() const
{
    std::vector<const ControlState*> states;
    // A control can be both on a page and in a frame list; it is reported once, at its first
    // place.
    std::set<const Control*> seen;
    auto add = [&](IHVRCtrlBase* pointer) {
        const Control* control = ControlOf(pointer);
        if (control && seen.insert(control).second)
            states.push_back(&control->State());
    };
    for (CHVRPage* page : ScreenPages())
        for (IHVRCtrlBase* control : CHVRPageAccess::Controls(page))
            if (HostFrameState::Instance().DrawnWithPage(control))
                add(control);
    for (IHVRCtrlBase* icon : HostFrameState::Instance().Icons())
        add(icon);
    for (IHVRCtrlBase* control : HostFrameState::Instance().LayerCtrls())
        add(control);
    return states;
}

// Several pages may use the same id, so the best match wins: shown on a screen page, shown in the
// layer, hidden on a screen page, and last on any live page, even one not shown.
Control* HostRun::FindControl(UINT ctrlId) const
{
    Control* hidden = nullptr;
    for (CHVRPage* page : ScreenPages()) {
        Control* control = ControlOf(CHVRPageAccess::FindCtrl(page, ctrlId));
        if (control && control->State().shown)
            return control;
        if (control && !hidden)
            hidden = control;
    }
    for (IHVRCtrlBase* pointer : HostFrameState::Instance().LayerCtrls()) {
        Control* control = ControlOf(pointer);
        if (control && control->State().id == ctrlId && control->State().shown)
            return control;
    }
    if (hidden)
        return hidden;
    for (CHVRPage* page : CHVRPageAccess::LivePages()) {
        Control* control = ControlOf(CHVRPageAccess::FindCtrl(page, ctrlId));
        if (control)
            return control;
    }
    return nullptr;
}

// The shown flag alone is not enough, as the control's page may be hidden; its state must also be
// in the ScreenControls list, compared by address.
bool HostRun::IsOnScreen(const Control* control) const
{
    if (!control || !control->State().shown)
        return false;
    for (const ControlState* state : ScreenControls())
        if (state == &control->State())
            return true;
    return false;
}

// Repeats until a round runs nothing, because a window message can queue a service event and the
// other way round. Gives the total of both kinds.
int HostRun::Pump()
{
    int count = 0;
    for (;;) {
        const int ran = m_window.Pump() + static_cast<int>(SvcCore::Instance().DeliverQueued());
        if (ran == 0)
            return count;
        count += ran;
    }
}

void HostRun::Wait(DWORD milliseconds)
{
    // Virtual time jumps by the whole span at once and is followed by one Pump, with no real
    // sleep.
    if (m_virtualClock) {
        Clock::Advance(milliseconds);
        Pump();
        return;
    }
    const ULONGLONG end = Clock::Now64() + milliseconds;
    for (;;) {
        Pump();
        const ULONGLONG now = Clock::Now64();
        if (now >= end)
            return;
        // The shorter of slice and remainder keeps the last sleep from overshooting: 12 ms is
        // slept as 5, 5 and 2 if pumping takes no time. The check above keeps end - now from
        // wrapping.
        Sleep(static_cast<DWORD>(std::min<ULONGLONG>(kRealWaitSliceMs, end - now)));
    }
}

// Gives RunLeftovers' text for the run, or an empty string when the run is not open.
std::string HostRun::ClosePlugins()
{
    if (!m_open)
        return std::string();
    // Cleared before any page closes, so a second call made while the pumps below run returns at
    // once.
    m_open = false;
    // The pages go in the reverse order of their making, so the overlay,
    // made first, goes last.
    std::vector<RunPlugin*> order;
    for (RunPlugin& plugin : m_plugins)
        if (plugin.loader->IsLoaded())
            order.push_back(&plugin);
    std::sort(order.begin(), order.end(),
              [](const RunPlugin* a, const RunPlugin* b) { return a->loadOrder > b->loadOrder; });
    for (RunPlugin* plugin : order) {
        plugin->loader->Close();
        // Delivers what this close has queued before the next plug-in goes.
        Pump();
    }
    // Released after the plug-ins, which were given this pointer in LoadPlugin.
    if (m_commSvc)
        m_commSvc->Release();
    m_commSvc = nullptr;
    Pump();
    // Event threads must have ended before leftovers are looked for, or their work could still
    // change the result.
    SvcCore::Instance().JoinEventThreads();
    return RunLeftovers(m_handleBaseline);
}

void HostRun::CloseHost()
{
    m_open = false;
    // Destroys the loaders while the window they point to still exists; references from AddPlugin
    // end here.
    m_plugins.clear();
    m_currentPageId = 0;
    m_standIns.Close();
    m_window.Stop();
    PageResources::SetXmlReader(nullptr);
    PageResources::SetLanguageLookup(nullptr);
    PageResources::ResetFiles();
    // The clock is shared by the process, so a virtual one must not outlast the run.
    Clock::UseReal();
}

} // namespace hvr::host
