/*
 * Drives one host over a sandbox folder: it finds the page libraries there, makes a page when it
 * is first shown, passes input to its controls and writes snapshots. Start comes first and lays
 * down what the rest needs, in order: sandbox, process state, registry, window, plug-ins. A page
 * id leads through m_plugins to a file name and through m_run to its loader; FindPlugins enters it
 * in both. Operations that can stir up messages end in Pump, so their effects and warnings are out
 * before the caller goes on. Close undoes a started session and reports what was left behind.
 */
#include "pagehost/program/HostSession.h"
#include "pagehost/program/LibraryExports.h"

#include "host/ServiceIds.h"
#include "pagehost/HostFrameState.h"
#include "pagehost/PageResources.h"
#include "pagehost/controls/Control.h"
#include "pagehost/layout/LayoutReader.h"
#include "pagehost/layout/Skins.h"
#include "pagehost/program/PageTable.h"
#include "pagehost/program/UnitState.h"
#include "pagehost/snapshot/Snapshot.h"
#include "platform/Clock.h"
#include "platform/Debug.h"
#include "platform/FileFaults.h"
#include "platform/Library.h"
#include "platform/Registry.h"
#include "platform/Sandbox.h"
#include "platform/Unicode.h"
#include "services/core/SvcCore.h"

#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>
#include <filesystem>
#include <fstream>
#include <set>
#include <system_error>

namespace fs = std::filesystem;

namespace hvr::hostprog {

namespace {

constexpr const char* kQueryPageIdExport = "QueryPageId";
constexpr const char* kCreatePageExport = "CreatePage";
// Lower case on purpose: IsPluginFile lowers a file's extension before it compares, so an entry
// with a capital here would match nothing.
constexpr const char* kPluginExtensions[] = {".qpage", ".dll"};
// The key-state flags of a pen message: the left button is down.
constexpr WPARAM kPenDownFlags = 0x0001;

// Used twice: ReportMissingServices notes each one that is absent or damaged, and FindPlugins
// leaves them all out of its search. A service library not listed here is examined as a possible
// plug-in.
constexpr LPCWSTR kServiceLibraries[] = {
    kLibSettingSvc, kLibFactorySettingSvc, kLibAudioSvc, kLibPhoneLinkSvc, kLibCarBusSvc,  kLibMcuLinkSvc,
    kLibCommSvc,    kLibDiscSvc,           kLibVirtualDiscSvc, kLibTunerSvc, kLibSatTunerSvc, kLibPodSvc,
    kLibChangerSvc, kLibWlanSvc,           kLibLogoStoreSvc, kLibPathStoreSvc, kLibVersionSvc,
};

// Changes the ASCII letters alone. The bytes of other UTF-8 characters are all 0x80 or above and
// pass through untouched, so the result does not depend on the locale.
std::string Lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

bool IsPluginFile(std::string_view name);

// The names of the libraries (*.dll, *.QPage) of a Linux folder, in byte
// order: one readdir, a stat only where the folder does not tell an entry's
// kind, no symbolic links (the sandbox never follows one). The program folder
// holds hundreds of layouts, language files and skins beside them.
std::vector<std::string> LibraryNames(const std::string& folder)
{
    std::vector<std::string> names;
    // A folder that cannot be opened gives an empty list, not a failure: Start then notes every
    // service library as missing and finds no plug-in.
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return names;
    while (const dirent* entry = readdir(dir)) {
        bool regular = entry->d_type == DT_REG;
        if (entry->d_type == DT_UNKNOWN) {
            struct stat st {};
            // lstat and not stat, so that a link is judged as a link and dropped here too, just as
            // DT_LNK is dropped when the folder tells the kind.
            regular = lstat((folder + "/" + entry->d_name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
        }
        if (regular && IsPluginFile(entry->d_name))
            names.emplace_back(entry->d_name);
    }
    closedir(dir);
    // readdir promises no order. Sorting makes the choice between two plug-ins with the same page
    // id come out alike on every run, because FindPlugins keeps the first.
    std::sort(names.begin(), names.end());
    return names;
}

bool IsPluginFile(std::string_view name)
{
    // The last dot counts: "a.b.DLL" gives ".dll" and passes. A name that is nothing but an
    // extension, such as ".dll", has its dot at 0 and is turned down.
    const size_t dot = name.find_last_of('.');
    if (dot == std::string_view::npos || dot == 0)
        return false;
    const std::string extension = Lower(std::string(name.substr(dot)));
    for (const char* candidate : kPluginExtensions)
        if (extension == candidate)
            return true;
    return false;
}

std::string PageName(UINT pageId)
{
    return "page " + std::to_string(pageId);
}

// A library file of the program folder that the loader would refuse.
bool IsDamaged(const std::u16string& devicePath, std::string& reason)
{
    std::string linuxPath;
    // A path that does not resolve counts as not damaged and leaves `reason` as it was; `reason`
    // is of use only after true.
    return Sandbox::Resolve(devicePath, linuxPath) && !Library::CheckFile(linuxPath, reason);
}

// These wrappers give every input the same signature, so that Apply can take any of them as a
// plain function pointer. Those that need no value ignore the second argument.
bool PressInput(host::Control& control, long long) { return control.Press(); }
bool HoldInput(host::Control& control, long long) { return control.Hold(); }
bool ReleaseInput(host::Control& control, long long) { return control.ReleasePress(true); }
// The release is sent only when the press was taken; a control that refuses the press gets no
// release, and the click counts as not taken.
bool ClickInput(host::Control& control, long long) { return control.Press() && control.ReleasePress(true); }
// The value began as an int in Pick or Slide, so narrowing it back loses nothing.
bool PickInput(host::Control& control, long long row) { return control.PickRow(static_cast<int>(row)); }
bool SlideInput(host::Control& control, long long position) { return control.MoveSlider(static_cast<int>(position)); }

} // namespace

HostSession::HostSession(std::ostream& notes) : m_notes(notes) {}

// The report of Close is dropped here. A caller that wants to know about leftovers calls Close
// itself first; this second call then returns at once.
HostSession::~HostSession()
{
    Close();
}

bool HostSession::Start(const HostSessionOptions& options, std::string& error)
{
    if (m_started) {
        error = "the host is running already";
        return false;
    }
    if (!OpenSandbox(options, error))
        return false;
    m_run.ResetProcessState(options.virtualClock);
    if (!SeedRegistry(error)) {
        // ResetProcessState was told which clock to use, perhaps the virtual one. Nothing has been
        // opened yet, so giving the process its real clock back is the only undoing done here.
        Clock::UseReal();
        return false;
    }
    if (!m_run.Open()) {
        error = "the host window cannot be opened";
        CloseHost();
        return false;
    }
    // Set before the remaining steps, because Close does nothing while this is false and the
    // failure of UnitState::Load below relies on Close to take the window down again.
    m_started = true;
    // Until FindPlugins has filled m_plugins, a label is the bare "page 17"; after that the file
    // name follows it.
    m_warnings.Start([this](UINT pageId) { return PageLabel(pageId); });
    LoadTimeZones();
    std::string programFolder;
    Sandbox::Resolve(m_programFolder, programFolder);
    const std::vector<std::string> libraries = LibraryNames(programFolder);
    ReportMissingServices(libraries);
    BindCommSvc();
    if (options.unitState && !UnitState::Load(m_programFolder, m_run.StandIns().Processor(), m_unitEvents, error)) {
        Close();
        return false;
    }
    FindPlugins(libraries);
    // The overlay is optional: without a plug-in for it nothing is said, and if its page cannot be
    // made the message goes to the notes while the start still succeeds.
    if (options.overlayAtStart && FindPlugin(kOverlayPageId)) {
        std::string overlayError;
        if (!Show(kOverlayPageId, std::nullopt, overlayError))
            m_notes << "pagehost: " << overlayError << "\n";
    }
    return true;
}

bool HostSession::OpenSandbox(const HostSessionOptions& options, std::string& error)
{
    // Passing an error_code makes the file checks answer false instead of throwing; the code
    // itself is not needed.
    std::error_code ignored;
    if (options.root.empty() || !fs::is_directory(options.root, ignored)) {
        error = "the root folder '" + options.root + "' does not exist";
        return false;
    }
    m_programFolder = options.programFolder;
    // File names are appended straight to this folder, so it must end in a backslash, and it is
    // made to begin with one: "PageHost" becomes "\PageHost\", and an empty name becomes "\". This
    // step comes first because it guarantees a character for front() below.
    if (m_programFolder.empty() || m_programFolder.back() != u'\\')
        m_programFolder += u'\\';
    if (m_programFolder.front() != u'\\')
        m_programFolder.insert(m_programFolder.begin(), u'\\');
    // Made absolute, so that a relative root does not change its meaning with the working
    // directory. The root must be set before Resolve is asked for the program folder.
    Sandbox::SetRoot(fs::absolute(options.root, ignored).string());
    Sandbox::SetProgramFolder(m_programFolder);
    std::string folder;
    if (!Sandbox::Resolve(m_programFolder, folder) || !fs::is_directory(folder, ignored)) {
        error = "the program folder " + ToUtf8Lossy(m_programFolder) + " does not exist under " + options.root;
        return false;
    }
    return true;
}

// A missing seed is only noted and gives true. The start fails just when the file is there and
// Registry::Load refuses it.
bool HostSession::SeedRegistry(std::string& error)
{
    const std::u16string seed = m_programFolder + kRegistrySeed;
    std::string linuxPath;
    std::error_code ignored;
    if (!Sandbox::Resolve(seed, linuxPath) || !fs::is_regular_file(linuxPath, ignored)) {
        m_notes << "pagehost: no registry seed " << ToUtf8Lossy(seed) << "; the registry starts empty\n";
        return true;
    }
    // Registry::Load returns no more than success or failure, so the capture must be in place
    // before the call to collect the debug text that says why.
    DebugCapture capture;
    if (Registry::Load(seed))
        return true;
    std::string why = ToUtf8Lossy(capture.Text());
    // The captured text ends its lines; cutting the trailing line ends lets it sit inside a
    // one-line message.
    while (!why.empty() && (why.back() == '\n' || why.back() == '\r'))
        why.pop_back();
    error = "the registry seed " + ToUtf8Lossy(seed) + " is malformed" + (why.empty() ? std::string() : ": " + why);
    return false;
}

// The host processor's zone table and GPS records, when the program folder
// has them.
void HostSession::LoadTimeZones()
{
    // Each of the two files is optional by itself: one that is absent is passed over without a
    // note, and the other is still read.
    std::string linuxPath;
    std::error_code ignored;
    if (Sandbox::Resolve(m_programFolder + kTimeZoneFile, linuxPath) && fs::is_regular_file(linuxPath, ignored))
        m_run.StandIns().Processor().LoadTimeZones(linuxPath);
    if (Sandbox::Resolve(m_programFolder + kGpsRecordFile, linuxPath) && fs::is_regular_file(linuxPath, ignored))
        m_run.StandIns().Processor().LoadGpsRecords(linuxPath);
}

void HostSession::ReportMissingServices(const std::vector<std::string>& libraries)
{
    std::vector<std::string> present = libraries;
    for (std::string& name : present)
        name = Lower(std::move(name));
    // The incoming byte order does not survive lowering: "Z.dll" sorts before "a.dll", but "z.dll"
    // after it. binary_search needs the lowered names in order, hence the second sort.
    std::sort(present.begin(), present.end());
    for (LPCWSTR library : kServiceLibraries) {
        const std::string name = ToUtf8Lossy(library);
        std::string damage;
        // The damage check runs only for a library that is present, so each library gets one note
        // at most.
        if (!std::binary_search(present.begin(), present.end(), Lower(name)))
            m_notes << "pagehost: service library " << name << " is missing from " << ToUtf8Lossy(m_programFolder)
                    << "\n";
        else if (IsDamaged(m_programFolder + library, damage))
            m_notes << "pagehost: service library " << name << " is refused: " << damage
                    << "; its service cannot be bound\n";
    }
}

void HostSession::BindCommSvc()
{
    // A failed binding does not stop the start; it is noted and the session goes on.
    if (m_run.BindHostServices())
        return;
    m_notes << "pagehost: service CommSvc (" << ToUtf8Lossy(kLibCommSvc)
            << ") cannot be bound; the pages get no host CommSvc\n";
}

// Asks a library for its page id by loading it for a moment. The file is checked first, so a
// damaged one is not loaded and its reason is kept in m_refused, where NoPluginReason finds it
// when the page is asked for. A library that does not load gives nothing.
std::optional<PluginInfo> HostSession::Probe(const std::u16string& fileName)
{
    std::string damage;
    if (IsDamaged(m_programFolder + fileName, damage)) {
        m_notes << "pagehost: " << ToUtf8Lossy(fileName) << " is refused: " << damage << "; skipped\n";
        m_refused.push_back({fileName, damage});
        return std::nullopt;
    }
    HMODULE module = Library::Load(fileName.c_str());
    if (!module)
        return std::nullopt;
    auto queryPageId = reinterpret_cast<host::PluginLoader::QueryPageIdFun>(GetProcAddress(module, kQueryPageIdExport));
    // Only its presence matters here; the page is made later, by MakePage.
    const bool hasCreatePage = GetProcAddress(module, kCreatePageExport) != nullptr;
    std::optional<PluginInfo> info;
    int pageId = 0;
    // The library is asked only when both exports exist. One with QueryPageId that lacks
    // CreatePage, or whose call fails, gets a note; one without QueryPageId is passed over
    // silently.
    if (queryPageId && hasCreatePage && queryPageId(&pageId) == host::PluginLoader::kDone)
        info = PluginInfo{fileName, static_cast<UINT>(pageId)};
    else if (queryPageId)
        m_notes << "pagehost: " << ToUtf8Lossy(fileName) << " exports QueryPageId but gives no page; skipped\n";
    // From here on queryPageId points into a library that may be gone. `info` holds just a copied
    // name and number, so it can be returned.
    FreeLibrary(module);
    return info;
}

// A plug-in is told by its exports, read from its file: one of the unit's
// plug-ins then needs no loading before its page is first shown (its page id
// is the unit's); any other plug-in, and a file whose exports cannot be read,
// is loaded once to ask it for its page id.
std::optional<PluginInfo> HostSession::FindByExports(const std::string& folder, const std::string& name)
{
    const std::u16string fileName = FromUtf8Lossy(name);
    const LibraryExports::Answer answer =
        LibraryExports::Defines(folder + "/" + name, {kQueryPageIdExport, kCreatePageExport});
    // A definite no: the file lacks at least one of the two exports, so an ordinary helper library
    // drops out here unloaded and without a note.
    if (answer == LibraryExports::Answer::NotAll)
        return std::nullopt;
    const PagePlugin* unit = PageTable::FindByFile(fileName);
    if (answer == LibraryExports::Answer::All && unit)
        return PluginInfo{fileName, unit->pageId};
    return Probe(fileName);
}

void HostSession::FindPlugins(const std::vector<std::string>& libraries)
{
    std::string folder;
    Sandbox::Resolve(m_programFolder, folder);
    // The unit's service libraries are never plug-ins: loading each only to
    // find no QueryPageId was most of the host's start-up.
    std::set<std::string> services;
    for (LPCWSTR library : kServiceLibraries)
        services.insert(Lower(ToUtf8Lossy(library)));
    std::vector<std::string> names;
    for (const std::string& name : libraries)
        if (!services.count(Lower(name)))
            names.push_back(name);
    for (const std::string& name : names) {
        std::optional<PluginInfo> info = FindByExports(folder, name);
        if (!info)
            continue;
        // Keeps one entry per page id, which FindPlugin relies on when it returns the first match.
        // The earlier file name in byte order wins.
        if (FindPlugin(info->pageId)) {
            m_notes << "pagehost: " << name << " gives page " << info->pageId << " as another plug-in does; skipped\n";
            continue;
        }
        // Both lists must gain the id together: Loader looks it up in m_plugins and then asks
        // m_run for its loader.
        m_plugins.push_back(*info);
        m_run.AddPlugin(info->pageId);
    }
    if (m_plugins.empty())
        m_notes << "pagehost: no plug-in found in " << ToUtf8Lossy(m_programFolder) << "\n";
}

// The pointer goes into m_plugins, so it holds only until that vector next grows or is cleared
// (FindPlugins, CloseHost).
const PluginInfo* HostSession::FindPlugin(UINT pageId) const
{
    for (const PluginInfo& plugin : m_plugins)
        if (plugin.pageId == pageId)
            return &plugin;
    return nullptr;
}

// Checking m_plugins first gives null for an id no plug-in has, such as 0 before the first page is
// shown, without asking m_run for it.
host::PluginLoader* HostSession::Loader(UINT pageId) const
{
    return FindPlugin(pageId) ? m_run.Plugin(pageId) : nullptr;
}

bool HostSession::MakePage(const PluginInfo& plugin, std::string& error)
{
    host::PluginOptions options;
    const PagePlugin* unit = PageTable::FindByFile(plugin.fileName);
    // A plug-in outside the PageTable has no entry, which leaves both options false. They must be
    // settled before LoadPlugin takes them.
    options.bPageDeletesItself = unit && unit->deletesItself;
    options.bReleasedByCommSvc = unit && unit->releasedByCommSvc;
    host::PluginLoader* loader = m_run.Plugin(plugin.pageId);
    if (!loader || !m_run.LoadPlugin(*loader, plugin.fileName.c_str(), options)) {
        error = "the plug-in " + ToUtf8Lossy(plugin.fileName) + " made no page";
        return false;
    }
    return true;
}

bool HostSession::Show(UINT pageId, std::optional<UINT> subPage, std::string& error)
{
    const PluginInfo* plugin = FindPlugin(pageId);
    host::PluginLoader* loader = Loader(pageId);
    if (!plugin || !loader) {
        error = NoPluginReason(pageId);
        return false;
    }
    const bool overlay = pageId == kOverlayPageId;
    const UINT currentPageId = m_run.CurrentPageId();
    // Nothing is to be hidden when the overlay is shown, since it lies over the page, or when the
    // current page is shown again. On the first show the current id is 0 and Loader gives null.
    host::PluginLoader* previous = overlay || currentPageId == pageId ? nullptr : Loader(currentPageId);
    if (previous && previous->IsLoaded())
        previous->ShowPage(0);
    // A page not yet made is loaded; one that exists is only shown again and, unless it is the
    // overlay, handed back to the window as its current page.
    if (!loader->IsLoaded()) {
        if (!MakePage(*plugin, error))
            return false;
    } else {
        loader->ShowPage(1);
        if (!overlay)
            m_run.Window().SetCurrentPage(loader->Page());
    }
    if (overlay) {
        // The overlay stays over the page shown: messages to the window
        // keep going to that page, the pen first to the overlay.
        m_run.Window().SetOverlayPage(loader->Page());
        // Puts the page underneath back as the window's current one, using the id read before the
        // overlay was loaded. At start that id is 0, so the window gets null and Pen answers false
        // until a page is shown.
        const host::PluginLoader* current = Loader(currentPageId);
        m_run.Window().SetCurrentPage(current && current->IsLoaded() ? current->Page() : nullptr);
    } else {
        // Reached only once the page exists. The overlay does not come this way, so the current id
        // keeps naming the page beneath it.
        m_run.SetCurrentPageId(pageId);
    }
    // Done before Pump, so that the messages of showing the page and of switching it have both run
    // when Show returns.
    if (subPage)
        loader->SwitchSubPage(*subPage);
    Pump();
    return true;
}

// Why no plug-in gives the page: the build's plug-in for it was refused, is
// missing, or the build has none.
std::string HostSession::NoPluginReason(UINT pageId) const
{
    const PagePlugin* unit = PageTable::Find(pageId);
    if (!unit)
        return "no plug-in gives " + PageName(pageId);
    // Compares table entries by address: the refused file's entry must be the very one found for
    // the page id.
    for (const RefusedPlugin& refused : m_refused)
        if (PageTable::FindByFile(refused.fileName) == unit)
            return "the plug-in of " + PageName(pageId) + ", " + ToUtf8Lossy(refused.fileName) +
                   ", is in the program folder but was refused: " + refused.reason;
    return "no plug-in gives " + PageName(pageId) + " (" + unit->fileName + " is not in the program folder)";
}

bool HostSession::SwitchSubPage(UINT subPageId, std::string& error)
{
    // Acts on the page beneath the overlay, because Show does not record the overlay as the
    // current page.
    host::PluginLoader* loader = Loader(m_run.CurrentPageId());
    if (!loader || !loader->IsLoaded()) {
        error = "no page is shown";
        return false;
    }
    loader->SwitchSubPage(subPageId);
    Pump();
    return true;
}

std::vector<const host::ControlState*> HostSession::ScreenControls() const
{
    return m_run.ScreenControls();
}

host::Control* HostSession::FindControl(UINT ctrlId) const
{
    return m_run.FindControl(ctrlId);
}

bool HostSession::IsOnScreen(const host::Control* control) const
{
    return m_run.IsOnScreen(control);
}

HostSession::Input HostSession::Apply(UINT ctrlId, bool (*input)(host::Control&, long long), long long value)
{
    host::Control* control = FindControl(ctrlId);
    if (!control)
        return Input::NoControl;
    // The answer is kept before Pump runs, since the messages may change or destroy the control;
    // `control` must not be used after that.
    const bool taken = input(*control, value);
    Pump();
    return taken ? Input::Taken : Input::NotTaken;
}

HostSession::Input HostSession::Press(UINT ctrlId) { return Apply(ctrlId, &PressInput, 0); }
HostSession::Input HostSession::Hold(UINT ctrlId) { return Apply(ctrlId, &HoldInput, 0); }
HostSession::Input HostSession::Release(UINT ctrlId) { return Apply(ctrlId, &ReleaseInput, 0); }
HostSession::Input HostSession::Click(UINT ctrlId) { return Apply(ctrlId, &ClickInput, 0); }
HostSession::Input HostSession::Pick(UINT listId, int row) { return Apply(listId, &PickInput, row); }
HostSession::Input HostSession::Slide(UINT sliderId, int position) { return Apply(sliderId, &SlideInput, position); }

bool HostSession::Pen(UINT message, int x, int y)
{
    HWND window = m_run.Window().Window();
    if (!window || !m_run.Window().CurrentPage())
        return false;
    // Going through SHORT keeps negative points intact: x = -5, y = 10 packs to 0x000AFFFB, and a
    // receiver that reads the words as signed gets -5 and 10 back.
    const LPARAM point = MAKELPARAM(static_cast<WORD>(static_cast<SHORT>(x)), static_cast<WORD>(static_cast<SHORT>(y)));
    // A move carries the button flag as well as a press does, so it reads as a drag; only the
    // button-up message goes without.
    const WPARAM flags = message == WM_LBUTTONUP ? 0 : kPenDownFlags;
    // SendMessageW returns when the window has handled the message; Pump then runs what that
    // handling queued. True from Pen means sent, not that a control took it.
    SendMessageW(window, message, flags, point);
    Pump();
    return true;
}

bool HostSession::ApplyService(const SvcScriptLine& line)
{
    const bool applied = SvcCore::Instance().Apply(line);
    Pump();
    return applied;
}

void HostSession::Wait(DWORD milliseconds)
{
    m_run.Wait(milliseconds);
    // Wait does not go through Pump, so the warnings have to be flushed here as well.
    m_warnings.Flush();
}

int HostSession::Pump()
{
    const int ran = m_run.Pump();
    // Flushed after the messages have run, so that a warning they cause is written with the
    // operation that set them off.
    m_warnings.Flush();
    return ran;
}

std::string HostSession::PageLabel(UINT pageId) const
{
    const PluginInfo* plugin = FindPlugin(pageId);
    return PageName(pageId) + (plugin ? ", " + ToUtf8Lossy(plugin->fileName) : std::string());
}

std::u16string HostSession::ImageLabel(const std::u16string& skin, int index)
{
    // The skin's own label goes first; an empty answer falls back to the default label made from
    // the skin name and index.
    std::u16string label = host::PageResources::HostSkins().ImageLabel(skin.c_str(), index);
    return label.empty() ? host::DefaultImageLabel(skin, index) : label;
}

std::string HostSession::SnapshotText()
{
    const host::ImageLabelFn label = [this](const std::u16string& skin, int index) { return ImageLabel(skin, index); };
    const host::LayoutPlacedFn placed = [](const host::ControlState& control) {
        return host::PageResources::HostLayouts().Places(control.id, control.rect);
    };
    return host::TextDump(ScreenControls(), label, placed);
}

bool HostSession::Snapshot(const std::string& folder, const std::string& name, std::string& error)
{
    std::error_code failure;
    // The result is not tested here: if the folder could not be made, writing the picture into it
    // fails and gives the error.
    fs::create_directories(folder, failure);
    const std::vector<const host::ControlState*> controls = ScreenControls();
    const host::ImageLabelFn label = [this](const std::u16string& skin, int index) { return ImageLabel(skin, index); };
    const fs::path base = fs::path(folder) / name;
    host::SnapshotSize screen;
    screen.skinColour = host::HostFrameState::Instance().SkinColour();
    if (!host::WritePng(base.string() + ".png", controls, label, screen)) {
        error = "the snapshot " + base.string() + ".png cannot be written";
        return false;
    }
    // Collects the screen's controls afresh. No messages are run since the picture was drawn, so
    // picture and text show the same state.
    const std::string dump = SnapshotText();
    const std::string textPath = base.string() + ".txt";
    const std::string temporary = textPath + ".tmp";
    // The text goes to a temporary file that is renamed at the end, so a failed write leaves an
    // earlier NAME.txt as it was. FileFaults is asked at each step, and any answer but None counts
    // as that step failing.
    bool written = FileFaults::Hit(FileStep::Create) == FileFault::None;
    if (written) {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << dump;
        // Short text may still sit in the stream's buffer; flushing brings a write error out
        // before the stream is tested below.
        file.flush();
        written = file && FileFaults::Hit(FileStep::Write) == FileFault::None;
    }
    if (!written) {
        fs::remove(temporary, failure);
        error = "the snapshot " + textPath + " cannot be written";
        return false;
    }
    // Either branch sets `failure` anew, and rename clears it on success, so what
    // create_directories left in it does not count. The stream was closed at the end of its block,
    // before the move.
    if (FileFaults::Hit(FileStep::Move) != FileFault::None)
        failure = std::make_error_code(std::errc::io_error);
    else
        fs::rename(temporary, textPath, failure);
    if (failure) {
        fs::remove(temporary, failure);
        error = "the snapshot " + textPath + " cannot be written";
        return false;
    }
    return true;
}

std::string HostSession::Close()
{
    if (!m_started)
        return std::string();
    // Cleared first, so that a further Close, such as the destructor's, finds nothing to do and
    // returns an empty report.
    m_started = false;
    // The pages go first, while the window and m_warnings are still there for whatever they do in
    // closing. The report is taken now and returned after the rest is down.
    const std::string report = m_run.ClosePlugins();
    m_warnings.Stop();
    CloseHost();
    return report;
}

// Also called by Start when the window does not open, where Close would do nothing because
// m_started is still false. Emptying m_plugins matters for a later Start on the same object: old
// entries would make the same plug-ins look like duplicates.
void HostSession::CloseHost()
{
    m_plugins.clear();
    m_refused.clear();
    m_run.CloseHost();
}

} // namespace hvr::hostprog
