#pragma once
// HostRun: one run of the stand-in host on the calling thread, which is the
// window thread. The host program's session and the page test fixture both
// run the host through it, so that both follow one set of rules:
//
// - ResetProcessState clears what the process keeps between runs (registry,
//   COM counts, services, host frame state, key tables, the host's files and
//   language lookup) and picks the virtual or the real clock;
// - Open opens the host window here with the host's own objects (delivery
//   window, layer, processor, phone-book store) and the layout reader;
//   BindHostServices binds the host's CommSvc;
// - the plug-ins it loads get the host interfaces; it knows the page shown
//   and draws the shown pages in screen order (the page shown with its sub
//   pages, the other plug-ins' pages as they were made, the notice overlay
//   last, then the status row icons and the controls on the host layer);
// - FindControl finds input targets in that order, the host layer included;
// - Pump runs the waiting messages and queued service answers; Wait lets time
//   pass on either clock;
// - ClosePlugins closes the pages newest first (so the overlay, made first,
//   goes last), lets go of CommSvc and tells what the run left behind;
//   CloseHost closes the window and the host's objects.
//
// One run at a time per process: the registry, clock and services are the
// process's.

#include "pagehost/HostStandIns.h"
#include "pagehost/PageResources.h"
#include "pagehost/PluginLoader.h"
#include "pagehost/WindowThread.h"
#include "pagehost/controls/ControlState.h"
#include "platform/Types.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class CHVRPage;
struct ICommSvc;
struct IHostXmlReader;

namespace hvr::host {

class Control;

class HostRun {
public:
    static constexpr UINT kOverlayPageId = 255;

    HostRun() = default;
    ~HostRun();
    HostRun(const HostRun&) = delete;
    HostRun& operator=(const HostRun&) = delete;

    void ResetProcessState(bool virtualClock);
    bool VirtualClock() const { return m_virtualClock; }
    // False when the host window cannot be opened. xmlReader: the layout
    // reader every page gets; languages: the language lookup; null: the
    // host's own files for either.
    bool Open(IHostXmlReader* xmlReader = nullptr, PageResources::LanguageLookup languages = nullptr);
    // Binds CommSvc (false when it cannot be bound: the pages then get none)
    // and notes the open kernel objects that the end-of-run check starts from.
    bool BindHostServices();
    WindowThread& Window() { return m_window; }
    HostStandIns& StandIns() { return m_standIns; }

    // A plug-in of the run, not loaded yet; pageId 0 when it is known only
    // once loaded.
    PluginLoader& AddPlugin(UINT pageId);
    // Loads the plug-in's page with the host interfaces.
    bool LoadPlugin(PluginLoader& loader, const WCHAR* fileName, const PluginOptions& options);
    // The plug-in giving that page; null when none.
    PluginLoader* Plugin(UINT pageId) const;
    // The page shown (0: none), first in screen order.
    UINT CurrentPageId() const { return m_currentPageId; }
    void SetCurrentPageId(UINT pageId);

    std::vector<CHVRPage*> ScreenPages() const;
    std::vector<const ControlState*> ScreenControls() const;
    // A shown control on a shown page first, then a shown one on the host
    // layer, then a hidden one on a shown page, then any of a live page;
    // null when none.
    Control* FindControl(UINT ctrlId) const;
    bool IsOnScreen(const Control* control) const;

    int Pump();
    void Wait(DWORD milliseconds);

    // "" when nothing was left behind, else what was (joined with "; ").
    // Once per Open; later calls return "" at once.
    std::string ClosePlugins();
    void CloseHost();

private:
    struct RunPlugin {
        UINT pageId = 0;
        std::unique_ptr<PluginLoader> loader;
        size_t loadOrder = 0;
    };

    UINT PageIdOf(const RunPlugin& plugin) const;
    const RunPlugin* Find(UINT pageId) const;

    bool m_virtualClock = true;
    // Opened and its plug-ins not closed yet.
    bool m_open = false;
    WindowThread m_window;
    HostStandIns m_standIns;
    ICommSvc* m_commSvc = nullptr;
    // What the host hands with index 1: opaque to pages, which only pass it on.
    int m_hostLink = 0;
    std::vector<RunPlugin> m_plugins;
    size_t m_nextLoadOrder = 0;
    UINT m_currentPageId = 0;
    size_t m_handleBaseline = 0;
};

} // namespace hvr::host
