#pragma once
// HostSession: the running host over one sandbox root. Start sets the root
// and the program folder, seeds the registry from the program folder's
// "Registry.txt" (hvr::Registry's text format), opens the host window on the
// calling thread, hands the pages the host's layout reader and language
// files, binds the host's CommSvc, reports every device service library that
// is missing from the program folder, and finds the plug-ins: every
// "*.QPage" or "*.dll" of the program folder that exports QueryPageId and
// CreatePage. A plug-in's page is made the first time it is shown; the
// notice overlay (page 255) is made at start and stays over every page.
//
// Everything runs on the calling thread, which is the window thread: each
// operation runs the waiting messages, window timers and queued service
// answers before it returns, and then writes the warnings of the run so far
// to the notes (HostWarnings: missing files the pages asked for, failed file
// changes). The host's run itself (process-wide state,
// window, CommSvc, message pump, control lookup, screen order) is a
// host::HostRun, the same that the page tests drive. One session at a time
// per process (the platform's registry, clock and services are the
// process's).

#include "pagehost/HostRun.h"
#include "pagehost/controls/ControlState.h"
#include "pagehost/program/HostWarnings.h"
#include "services/core/SvcScript.h"

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace hvr::host {
class Control;
}

namespace hvr::hostprog {

struct HostSessionOptions {
    // The sandbox root (a Linux folder) and the program folder in it.
    std::string root;
    std::u16string programFolder = u"\\PageHost\\";
    // The virtual clock (scenario runs) or the real one.
    bool virtualClock = true;
    // Makes the notice overlay's page at start (a measurement may leave it
    // to be shown like any other page).
    bool overlayAtStart = true;
    // Reads the unit's start state from the program folder (UnitState: the
    // services' script, the host's languages) before any page is made.
    bool unitState = true;
};

// A plug-in found in the program folder.
struct PluginInfo {
    std::u16string fileName;
    UINT pageId = 0;
};

class HostSession {
public:
    static constexpr UINT kOverlayPageId = host::HostRun::kOverlayPageId;
    // The registry seed in the program folder.
    static constexpr const char16_t* kRegistrySeed = u"Registry.txt";
    // The host processor's time zones (HostProcessor::LoadTimeZones).
    static constexpr const char16_t* kTimeZoneFile = u"TimeZones.txt";
    // ... and its GPS records (HostProcessor::LoadGpsRecords).
    static constexpr const char16_t* kGpsRecordFile = u"GpsMonitor.txt";

    enum class Input { Taken, NotTaken, NoControl };

    // notes: where start-up notes and leftovers are written (missing service
    // libraries, plug-ins found, ...).
    explicit HostSession(std::ostream& notes);
    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    // False with `error` when the root or the program folder does not exist,
    // the registry seed is malformed, or the host window cannot be opened.
    bool Start(const HostSessionOptions& options, std::string& error);
    // Closes every page (the overlay last), lets go of the host's interfaces
    // and the window; then "" when nothing was left behind, else what was
    // (service instances, references, registrations, timers, pages).
    std::string Close();
    bool Started() const { return m_started; }

    const std::vector<PluginInfo>& Plugins() const { return m_plugins; }
    // The host interfaces handed to the pages (their call logs and state).
    host::HostStandIns& StandIns() { return m_run.StandIns(); }
    // The events of the unit's start script (UnitState), not raised yet.
    const std::vector<SvcScriptLine>& UnitEvents() const { return m_unitEvents; }
    // The page shown (0: none yet).
    UINT CurrentPageId() const { return m_run.CurrentPageId(); }

    // Shows the page of that plug-in (making it the first time), hides the
    // page shown before (never the overlay) and, when given, switches it to
    // the sub page. False with `error` when no plug-in gives the page (for a
    // page of the build's PageTable: its plug-in's file is missing, or it is
    // there and was refused, and why) or the plug-in makes none.
    bool Show(UINT pageId, std::optional<UINT> subPage, std::string& error);
    bool SwitchSubPage(UINT subPageId, std::string& error);

    Input Press(UINT ctrlId);
    Input Hold(UINT ctrlId);
    Input Release(UINT ctrlId);
    Input Click(UINT ctrlId);
    Input Pick(UINT listId, int row);
    Input Slide(UINT sliderId, int position);
    // WM_LBUTTONDOWN, WM_LBUTTONUP or WM_MOUSEMOVE at the point, to the page
    // shown; false when no page is shown.
    bool Pen(UINT message, int x, int y);

    // One line of the services' script.
    bool ApplyService(const SvcScriptLine& line);
    // Time passes: the virtual clock advances (firing due timers in order),
    // or the real clock is waited for while the window runs.
    void Wait(DWORD milliseconds);
    // Runs the waiting messages and queued service answers; how many ran.
    int Pump();

    // The control with that id: a shown one on a shown page first, then any
    // of a live page; null when none.
    host::Control* FindControl(UINT ctrlId) const;
    // The control is shown and so is its page.
    bool IsOnScreen(const host::Control* control) const;
    // What the screen holds, in drawing order: the shown pages' controls (the
    // page shown with its sub pages, the overlay last; without those attached
    // above the page or withdrawn from it), then the status row icons and the
    // controls attached above the page, in attaching order.
    std::vector<const host::ControlState*> ScreenControls() const;
    // The label of a skin image, as the snapshots name it.
    std::u16string ImageLabel(const std::u16string& skin, int index);
    // Writes folder/NAME.png and folder/NAME.txt (the folder is made when
    // missing); false with `error`.
    bool Snapshot(const std::string& folder, const std::string& name, std::string& error);
    // The text dump that Snapshot writes as NAME.txt.
    std::string SnapshotText();
    // The host processor the pages get (its GPS records, zones and calls).
    host::HostProcessor& Processor() { return m_run.StandIns().Processor(); }

private:
    bool OpenSandbox(const HostSessionOptions& options, std::string& error);
    bool SeedRegistry(std::string& error);
    void LoadTimeZones();
    // Both take the libraries of the program folder (LibraryNames), read
    // once at start-up.
    void ReportMissingServices(const std::vector<std::string>& libraries);
    void BindCommSvc();
    void FindPlugins(const std::vector<std::string>& libraries);
    std::optional<PluginInfo> Probe(const std::u16string& fileName);
    std::optional<PluginInfo> FindByExports(const std::string& folder, const std::string& name);
    void CloseHost();
    const PluginInfo* FindPlugin(UINT pageId) const;
    std::string NoPluginReason(UINT pageId) const;
    host::PluginLoader* Loader(UINT pageId) const;
    bool MakePage(const PluginInfo& plugin, std::string& error);
    Input Apply(UINT ctrlId, bool (*input)(host::Control&, long long), long long value);

    // "page 17, ConfigDeck.dll", for the warnings.
    std::string PageLabel(UINT pageId) const;

    std::ostream& m_notes;
    HostWarnings m_warnings{m_notes};
    bool m_started = false;
    std::u16string m_programFolder;
    host::HostRun m_run;
    std::vector<PluginInfo> m_plugins;
    // The libraries of the program folder the loader refused, with why.
    struct RefusedPlugin {
        std::u16string fileName;
        std::string reason;
    };
    std::vector<RefusedPlugin> m_refused;
    std::vector<SvcScriptLine> m_unitEvents;
};

} // namespace hvr::hostprog
