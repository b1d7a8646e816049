#pragma once
// PageFixture: one plug-in loaded by the stand-in host into a fresh sandbox,
// for page tests. It copies the service libraries, the plug-ins and the
// given data files into the sandbox's program folder, runs on the virtual
// clock, opens the host window on the test's thread, binds the host's
// CommSvc, loads the plug-in and runs the host's set-up order. Tests then
// press controls, pick rows, move sliders, script the services, advance the
// clock, read the controls back, and end with CloseAndCheck, which closes the
// plug-in and tells what it left behind.
//
// Everything runs on the test's thread: messages, window timers and queued
// service answers run while the fixture pumps (every input and Advance pump).
// The host's run itself is the host program's (host::HostRun): the same
// reset of process-wide state, CommSvc binding, message pump and control
// lookup (the host layer included); the fixture only makes the sandbox and
// puts the test's words on it.

#include "host/CHVRPage.h"
#include "pagehost/HostLayer.h"
#include "pagehost/HostProcessor.h"
#include "pagehost/HostRun.h"
#include "pagehost/PhoneBookStore.h"
#include "pagehost/PluginLoader.h"
#include "pagehost/WindowThread.h"
#include "pagehost/controls/ControlState.h"
#include "services/core/SvcCore.h"

#include <string>
#include <vector>

struct IHostXmlReader;

namespace hvr::host {
class Control;
}

namespace hvr::pagetest {

struct PageFixtureOptions {
    // Files (Linux paths) copied into the program folder: layouts, language
    // files, skins.
    std::vector<std::string> dataFiles;
    host::PluginOptions plugin;
    // The layout reader every page gets; null: the host's own.
    IHostXmlReader* xmlReader = nullptr;
    // When non-zero, SwitchSubPage with it after the set-up.
    UINT subPage = 0;
    // Script lines run before the plug-in is loaded (SvcCore::RunScript).
    std::string script;
    // The language lookup every page gets; null: the host's language files.
    // (The run clears any lookup set before it, as the host program does.)
    host::PageResources::LanguageLookup languageLookup = nullptr;
};

class PageFixture {
public:
    // pluginFile: the plug-in's file name ("HomeDeck.QPage") or a Linux path
    // to it.
    explicit PageFixture(const std::string& pluginFile, PageFixtureOptions options = {});
    PageFixture(const std::string& pluginFile, UINT pageId, UINT subPage);
    ~PageFixture();
    PageFixture(const PageFixture&) = delete;
    PageFixture& operator=(const PageFixture&) = delete;

    // The sandbox stands and the plug-in is loaded.
    bool Ready() const { return m_loader && m_loader->IsLoaded(); }
    CHVRPage* Page() const { return m_loader ? m_loader->Page() : nullptr; }
    UINT PageId() const { return m_loader ? m_loader->PageId() : 0; }
    // The sandbox root and program folder as Linux paths.
    const std::string& Root() const { return m_root; }
    std::string ProgramFolder() const;

    void SwitchSubPage(UINT subPageId);
    void ShowPage(int show);

    // Input on the control with that id (a shown one first, among every live
    // page); false when there is none or it takes no input. Each pumps.
    bool Press(UINT ctrlId);
    bool Hold(UINT ctrlId);
    bool Release(UINT ctrlId, bool inside = true);
    // WM_BTNSTATE state: 1 press, 2 hold, 0 release.
    bool Press(UINT ctrlId, int state);
    // Press then release inside: WM_BTNSTATE 1, 0 and WM_COMMAND.
    bool Tap(UINT ctrlId);
    bool PickRow(UINT listCtrlId, int row);
    bool MoveSlider(UINT sliderCtrlId, int position);

    // The control's state; null when no live page has that control.
    const host::ControlState* State(UINT ctrlId) const;
    IHVRCtrlBase* Ctrl(UINT ctrlId) const;
    // Binds a key in the page's key table, as a layout would.
    void BindKey(UINT ctrlId, UINT keyId, bool common);
    // The next CreateCtrl of that id is refused, as when the host cannot
    // make the control.
    void RefuseCtrlOnce(UINT ctrlId);

    SvcCore& Services() { return SvcCore::Instance(); }
    std::vector<std::string> ServiceCalls() const { return SvcCore::Instance().Calls(); }
    std::string LastServiceCall() const { return SvcCore::Instance().LastCall(); }

    // Moves the virtual clock on, firing due timers in order, then pumps.
    void Advance(DWORD milliseconds);
    // Runs the waiting messages and queued service answers.
    int Pump();

    host::HostLayer& Layer() { return m_run.StandIns().Layer(); }
    host::HostProcessor& Processor() { return m_run.StandIns().Processor(); }
    host::PhoneBookStore& PhoneBook() { return m_run.StandIns().PhoneBook(); }
    host::WindowThread& Window() { return m_run.Window(); }
    // The host's run under the fixture.
    host::HostRun& Run() { return m_run; }

    // Closes the plug-in (ClosePage, deletion, FreeLibrary) and lets go of the
    // host's CommSvc; then "" when nothing is left behind, else one line per
    // leftover: service instances, references or registrations, window or
    // multimedia timers, kernel objects (threads, events, files), pages,
    // images. Later calls return "" at once.
    std::string CloseAndCheck();

private:
    bool MakeSandbox(const std::string& pluginFile, const PageFixtureOptions& options);
    void OpenHost(const PageFixtureOptions& options);
    void Load(const std::string& pluginFile, const PageFixtureOptions& options);
    host::Control* Find(UINT ctrlId) const;

    std::string m_root;
    host::HostRun m_run;
    // The test's plug-in, held by the run; null until the sandbox stands.
    host::PluginLoader* m_loader = nullptr;
};

} // namespace hvr::pagetest
