#include "pagehost/PageResources.h"

#include "pagehost/controls/ControlFactory.h"
#include "pagehost/layout/LanguageFiles.h"
#include "pagehost/layout/LayoutReader.h"
#include "pagehost/layout/Skins.h"
#include "pagehost/layout/TextFile.h"
#include "platform/FileApi.h"
#include "platform/Sandbox.h"

#include <array>
#include <atomic>
#include <mutex>
#include <set>
#include <tuple>
#include <vector>

namespace hvr::host {

namespace {

constexpr WCHAR kDeviceSeparator = u'\\';
constexpr size_t kLookupRing = 8;

std::atomic<IHostXmlReader*> g_xmlReader{nullptr};
std::mutex g_languageMutex;
PageResources::LanguageLookup g_languageLookup = nullptr;

std::mutex g_refuseMutex;
std::vector<UINT> g_refused;
// The number of ids in g_refused.
std::atomic<size_t> g_refusals{0};

// True (and forgotten) when a test asked to refuse this id.
bool TakeRefusal(UINT id)
{
    // Most runs refuse nothing: no lock taken for them.
    if (g_refusals.load(std::memory_order_acquire) == 0)
        return false;
    std::lock_guard<std::mutex> lock(g_refuseMutex);
    for (auto it = g_refused.begin(); it != g_refused.end(); ++it) {
        if (*it == id) {
            g_refused.erase(it);
            g_refusals.fetch_sub(1, std::memory_order_release);
            return true;
        }
    }
    return false;
}

LanguageFiles& HostLanguages()
{
    static LanguageFiles files;
    return files;
}

// The reporter of missing files and the files checked for each page so far.
struct FileChecks {
    std::mutex mutex;
    PageResources::MissingFileReporter reporter;
    // Read without the lock: most runs have no reporter.
    std::atomic<bool> reporting{false};
    std::set<std::tuple<PageResources::FileKind, std::u16string, UINT>> checked;
};

FileChecks& Checks()
{
    static FileChecks checks;
    return checks;
}

// Not there at all, as opposed to there but not readable (which the host
// reports as a fault of the file). The asking page's last error stays.
bool IsMissing(const std::u16string& devicePath)
{
    const DWORD pageError = GetLastError();
    const bool found = GetFileAttributesW(devicePath.c_str()) != INVALID_FILE_ATTRIBUTES;
    const DWORD error = GetLastError();
    SetLastError(pageError);
    return !found && (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND);
}

} // namespace

LayoutReader& PageResources::HostLayouts()
{
    static LayoutReader reader;
    return reader;
}

Skins& PageResources::HostSkins()
{
    static Skins skins;
    return skins;
}

void PageResources::ResetFiles()
{
    HostLanguages().Reset();
    HostSkins().Reset();
    {
        std::lock_guard<std::mutex> lock(Checks().mutex);
        Checks().checked.clear();
    }
    {
        std::lock_guard<std::mutex> lock(g_refuseMutex);
        g_refused.clear();
        g_refusals.store(0, std::memory_order_release);
    }
    // The layout reader reads its files afresh on every request.
}

void PageResources::SetXmlReader(IHostXmlReader* reader)
{
    g_xmlReader.store(reader);
}

IHostXmlReader* PageResources::XmlReader()
{
    IHostXmlReader* reader = g_xmlReader.load();
    return reader ? reader : &HostLayouts();
}

void PageResources::SetLanguageLookup(LanguageLookup lookup)
{
    std::lock_guard<std::mutex> lock(g_languageMutex);
    g_languageLookup = lookup;
}

const WCHAR* PageResources::LanguageText(const std::u16string& devicePath, int index)
{
    LanguageLookup lookup = nullptr;
    {
        std::lock_guard<std::mutex> lock(g_languageMutex);
        lookup = g_languageLookup;
    }
    if (devicePath.empty())
        return u"";
    if (!lookup)
        return HostLanguages().Text(std::u16string_view(devicePath), index);
    thread_local std::array<std::u16string, kLookupRing> ring;
    thread_local size_t next = 0;
    std::u16string& slot = ring[next];
    next = (next + 1) % kLookupRing;
    slot = lookup(devicePath, index);
    return slot.c_str();
}

std::u16string PageResources::FilePath(const WCHAR* name)
{
    if (!name || name[0] == 0)
        return std::u16string();
    if (name[0] == kDeviceSeparator)
        return std::u16string(name);
    return Sandbox::ProgramFolder() + std::u16string(name);
}

void PageResources::SetMissingFileReporter(MissingFileReporter reporter)
{
    FileChecks& checks = Checks();
    std::lock_guard<std::mutex> lock(checks.mutex);
    checks.reporting.store(static_cast<bool>(reporter));
    checks.reporter = std::move(reporter);
    checks.checked.clear();
}

void PageResources::CheckFile(FileKind kind, const std::u16string& devicePath, UINT pageId)
{
    FileChecks& checks = Checks();
    if (!checks.reporting.load() || devicePath.empty() || (kind == FileKind::Skin && !Skins::IsSkinFile(devicePath)))
        return;
    if (kind == FileKind::Language) {
        std::lock_guard<std::mutex> lock(g_languageMutex);
        if (g_languageLookup)
            return;
    }
    std::lock_guard<std::mutex> lock(checks.mutex);
    if (!checks.reporter || !checks.checked.emplace(kind, TextFile::CacheKey(devicePath), pageId).second)
        return;
    if (IsMissing(devicePath))
        checks.reporter(MissingFile{kind, devicePath, pageId});
}

void PageResources::RefuseControlOnce(UINT id)
{
    std::lock_guard<std::mutex> lock(g_refuseMutex);
    g_refused.push_back(id);
    g_refusals.fetch_add(1, std::memory_order_release);
}

IHVRCtrlBase* PageResources::MakeControl(const ControlArgs& args)
{
    if (TakeRefusal(args.id))
        return nullptr;
    return CreateControl(args.kind, args.id, &args.rect, args.skin, args.images, args.callBack, args.parameter,
                         args.window);
}

} // namespace hvr::host
