/*
 * Sets up a temporary program folder, loads one plug-in from it and passes a test's input to the
 * plug-in's controls. Construction runs MakeSandbox, OpenHost and Load in that order; without a
 * root folder the last two are skipped and m_loader stays null. Input methods look the control up
 * through m_run, act on it and then pump, so waiting messages are run before the test reads
 * anything back. The destructor undoes the set-up, plug-in first and folder last.
 */
#include "pagehost/testing/PageFixture.h"

#include "host/IHostXmlReader.h"
#include "pagehost/ControlEvents.h"
#include "pagehost/KeyTable.h"
#include "pagehost/PageResources.h"
#include "pagehost/controls/Control.h"
#include "platform/Clock.h"
#include "platform/Debug.h"
#include "platform/Sandbox.h"
#include "platform/Unicode.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace hvr::pagetest {

namespace {

// These two name the same folder, once below the Linux root and once as a device path, so they
// must change together.
constexpr const char* kProgramFolderName = "PageHost";
constexpr const WCHAR* kProgramDeviceFolder = u"\\PageHost\\";
constexpr const char* kLibraryExtensions[] = {".dll", ".QPage"};

std::string MakeRoot()
{
    std::string pattern = (fs::temp_directory_path() / "hvr-pages-XXXXXX").string();
    // mkdtemp writes the finished name into its argument, hence a writable copy with its own
    // terminator.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    return mkdtemp(buffer.data()) ? std::string(buffer.data()) : std::string();
}

bool IsLibrary(const fs::path& path)
{
    // The comparison is case-sensitive: "HomeDeck.QPage" is copied, "HomeDeck.qpage" is not.
    for (const char* extension : kLibraryExtensions)
        if (path.extension() == extension)
            return true;
    return false;
}

} // namespace

PageFixture::PageFixture(const std::string& pluginFile, PageFixtureOptions options)
{
    if (!MakeSandbox(pluginFile, options))
        return;
    OpenHost(options);
    Load(pluginFile, options);
}

PageFixture::PageFixture(const std::string& pluginFile, UINT pageId, UINT subPage)
    : PageFixture(pluginFile, PageFixtureOptions{{}, {}, nullptr, subPage, {}})
{
    // A different page id is only logged and the page stays loaded. Ready comes first because
    // PageId is 0 without a loader.
    if (Ready() && PageId() != pageId)
        NKDbgPrintfW(u"PageFixture: the plug-in's page id is %u, not %u\n", PageId(), pageId);
}

PageFixture::~PageFixture()
{
    // The plug-in is closed while the host is still open, and the folder holding the libraries
    // goes only after both.
    CloseAndCheck();
    m_run.CloseHost();
    if (m_root.empty())
        return;
    std::error_code error;
    fs::remove_all(m_root, error);
}

std::string PageFixture::ProgramFolder() const
{
    return (fs::path(m_root) / kProgramFolderName).string();
}

bool PageFixture::MakeSandbox(const std::string& pluginFile, const PageFixtureOptions& options)
{
    m_root = MakeRoot();
    if (m_root.empty())
        return false;
    const fs::path programFolder = ProgramFolder();
    std::error_code error;
    fs::create_directories(programFolder, error);
    for (const fs::directory_entry& entry : fs::directory_iterator(HVR_PAGETEST_BIN_DIR, error))
        if (entry.is_regular_file() && IsLibrary(entry.path()))
            fs::copy_file(entry.path(), programFolder / entry.path().filename(), fs::copy_options::skip_existing,
                          error);
    // A bare name such as "HomeDeck.QPage" has no parent path and relies on the copy made by the
    // loop above. A full path overwrites that copy, so the test gets exactly the file it named.
    const fs::path plugin(pluginFile);
    if (plugin.has_parent_path())
        fs::copy_file(plugin, programFolder / plugin.filename(), fs::copy_options::overwrite_existing, error);
    for (const std::string& file : options.dataFiles)
        fs::copy_file(file, programFolder / fs::path(file).filename(), fs::copy_options::overwrite_existing, error);

    Sandbox::SetRoot(m_root);
    Sandbox::SetProgramFolder(kProgramDeviceFolder);
    m_run.ResetProcessState(true);
    return true;
}

void PageFixture::OpenHost(const PageFixtureOptions& options)
{
    if (!m_run.Open(options.xmlReader, options.languageLookup))
        NKDbgPrintfW(u"PageFixture: the host window cannot be opened\n");
    // Comes before Load, so the services already hold the scripted state when the plug-in starts.
    // A refused script is logged and the set-up goes on.
    if (!options.script.empty()) {
        SvcScriptError error;
        if (!SvcCore::Instance().RunScript(options.script, error))
            NKDbgPrintfW(u"PageFixture: the service script was refused\n");
    }
    m_run.BindHostServices();
}

void PageFixture::Load(const std::string& pluginFile, const PageFixtureOptions& options)
{
    // Only the file name is passed on; the folder part of a path served for the copy in
    // MakeSandbox.
    const std::u16string name = FromUtf8Lossy(fs::path(pluginFile).filename().string());
    // Set before the load is tried, so a plug-in that fails to load still leaves a non-null
    // loader. That is why Ready also asks IsLoaded.
    m_loader = &m_run.AddPlugin(0);
    if (!m_run.LoadPlugin(*m_loader, name.c_str(), options.plugin))
        return;
    // The test's page is the page shown.
    m_run.SetCurrentPageId(m_loader->PageId());
    Pump();
    // 0 stands for no switch here; a test that wants sub-page 0 calls SwitchSubPage itself.
    if (options.subPage != 0)
        SwitchSubPage(options.subPage);
}

void PageFixture::SwitchSubPage(UINT subPageId)
{
    if (m_loader)
        m_loader->SwitchSubPage(subPageId);
    Pump();
}

void PageFixture::ShowPage(int show)
{
    if (m_loader)
        m_loader->ShowPage(show);
    Pump();
}

host::Control* PageFixture::Find(UINT ctrlId) const
{
    return m_run.FindControl(ctrlId);
}

bool PageFixture::Press(UINT ctrlId)
{
    host::Control* control = Find(ctrlId);
    // The answer is kept before pumping, since the messages run by Pump could remove the control.
    // The pointer must not be used after that; the other input methods follow the same order.
    const bool taken = control && control->Press();
    Pump();
    return taken;
}

bool PageFixture::Hold(UINT ctrlId)
{
    host::Control* control = Find(ctrlId);
    const bool taken = control && control->Hold();
    Pump();
    return taken;
}

bool PageFixture::Release(UINT ctrlId, bool inside)
{
    host::Control* control = Find(ctrlId);
    const bool taken = control && control->ReleasePress(inside);
    Pump();
    return taken;
}

bool PageFixture::Press(UINT ctrlId, int state)
{
    switch (state) {
    case host::ControlEvents::kStatePress:
        return Press(ctrlId);
    case host::ControlEvents::kStateHold:
        return Hold(ctrlId);
    case host::ControlEvents::kStateRelease:
        // Goes through the default inside = true; a release outside the control needs
        // Release(ctrlId, false).
        return Release(ctrlId);
    default:
        // An unknown state reaches no control and does not pump.
        return false;
    }
}

bool PageFixture::Tap(UINT ctrlId)
{
    // A press that is not taken ends the tap, so no release is sent. False can also mean that the
    // press was taken and the release was not.
    return Press(ctrlId) && Release(ctrlId);
}

bool PageFixture::PickRow(UINT listCtrlId, int row)
{
    host::Control* control = Find(listCtrlId);
    const bool taken = control && control->PickRow(row);
    Pump();
    return taken;
}

bool PageFixture::MoveSlider(UINT sliderCtrlId, int position)
{
    host::Control* control = Find(sliderCtrlId);
    const bool taken = control && control->MoveSlider(position);
    Pump();
    return taken;
}

const host::ControlState* PageFixture::State(UINT ctrlId) const
{
    host::Control* control = Find(ctrlId);
    // Points into the control itself, so it lasts no longer than the control; ask again after
    // input or a pump.
    return control ? &control->State() : nullptr;
}

IHVRCtrlBase* PageFixture::Ctrl(UINT ctrlId) const
{
    return Find(ctrlId);
}

void PageFixture::BindKey(UINT ctrlId, UINT keyId, bool common)
{
    // The binding goes under the loaded page's id, so call this once Ready is true; without a
    // loader the id would be 0.
    host::KeyTable::Instance().Bind(PageId(), ctrlId, keyId, common ? TRUE : FALSE);
}

void PageFixture::RefuseCtrlOnce(UINT ctrlId)
{
    host::PageResources::RefuseControlOnce(ctrlId);
}

void PageFixture::Advance(DWORD milliseconds)
{
    m_run.Wait(milliseconds);
}

int PageFixture::Pump()
{
    return m_run.Pump();
}

std::string PageFixture::CloseAndCheck()
{
    // The destructor calls this too but drops the text, so a test that cares about leftovers must
    // call it and check the result.
    return m_run.ClosePlugins();
}

} // namespace hvr::pagetest
