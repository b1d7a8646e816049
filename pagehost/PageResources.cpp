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
#include <optional>
#include <set>
#include <string_view>
#include <tuple>
#include <vector>

namespace hvr::host {

namespace {

constexpr WCHAR kDeviceSeparator = u'\\';
constexpr size_t kLookupRing = 8;
// How many files asked for a moment ago are known without a look-up.
constexpr size_t kRecentChecks = 4;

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
    using Key = std::tuple<PageResources::FileKind, std::u16string, UINT>;

    std::mutex mutex;
    PageResources::MissingFileReporter reporter;
    // Read without the lock: most runs have no reporter.
    std::atomic<bool> reporting{false};
    // Kinds, cache keys of the device paths, pages.
    std::set<Key> checked;
    // The last few files asked for, as they were named: pages ask for a few
    // files again and again.
    std::array<Key, kRecentChecks> recent;
    size_t nextRecent = 0;
    // Skins pages made controls with, not read yet (the cache key is made
    // the first time they are looked at), and the skins' count of reads when
    // they were last looked at.
    struct AskedSkin {
        std::u16string name;
        UINT pageId;
        std::u16string key;
    };
    std::vector<AskedSkin> askedSkins;
    std::atomic<size_t> skinReadsSeen{0};

    // Under the lock: true when the file was asked for a moment ago, else
    // it is now.
    bool AskedRecently(PageResources::FileKind kind, std::u16string_view name, UINT pageId)
    {
        for (const auto& [recentKind, recentName, recentPage] : recent)
            if (recentKind == kind && recentPage == pageId && recentName == name)
                return true;
        // Assigned in place: the names' room is kept from one to the next.
        auto& [oldKind, oldName, oldPage] = recent[nextRecent];
        oldKind = kind;
        oldName.assign(name);
        oldPage = pageId;
        nextRecent = (nextRecent + 1) % recent.size();
        return false;
    }

    void Forget()
    {
        checked.clear();
        for (auto& [kind, name, pageId] : recent)
            name.clear();
        askedSkins.clear();
        skinReadsSeen.store(0);
    }

    // Under the lock: tells the reporter when the file is missing and was not
    // checked for that page yet.
    void Check(PageResources::FileKind kind, std::u16string_view name, UINT pageId);
};

FileChecks& Checks()
{
    static FileChecks checks;
    return checks;
}

// Whether the host's own reader of the file has it: a language file the page
// reads now anyway, a skin read before, a layout parsed. Their reading
// answers for nearly every file, without another look.
bool ReaderHas(PageResources::FileKind kind, std::u16string_view name)
{
    switch (kind) {
    case PageResources::FileKind::Language: return HostLanguages().Found(name);
    case PageResources::FileKind::Skin: return PageResources::HostSkins().Known(name) == true;
    case PageResources::FileKind::Layout: return PageResources::HostLayouts().HasLayout(name);
    }
    return false;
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

// Whether a skin noted was found, once the host has read it: looked up in the
// skins the first time (it may have been read before it was noted) and at a
// run's end, else among those read since the last look.
std::optional<bool> ReadState(FileChecks::AskedSkin& asked, const std::vector<std::pair<std::u16string, bool>>& read,
                              bool lookUp)
{
    if (asked.key.empty()) {
        asked.key = TextFile::CacheKey(TextFile::ResolveName(asked.name));
        lookUp = true;
    }
    if (lookUp)
        return PageResources::HostSkins().KnownByKey(asked.key);
    for (const auto& [key, found] : read)
        if (key == asked.key)
            return found;
    return std::nullopt;
}

void FileChecks::Check(PageResources::FileKind kind, std::u16string_view name, UINT pageId)
{
    if (!reporter || ReaderHas(kind, name))
        return;
    const std::u16string devicePath = TextFile::ResolveName(name);
    Key key{kind, TextFile::CacheKey(devicePath), pageId};
    if (checked.count(key) != 0)
        return;
    checked.insert(std::move(key));
    if (IsMissing(devicePath))
        reporter(PageResources::MissingFile{kind, devicePath, pageId});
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
        Checks().Forget();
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
    checks.Forget();
}

void PageResources::CheckFile(FileKind kind, std::u16string_view name, UINT pageId)
{
    FileChecks& checks = Checks();
    if (!checks.reporting.load() || name.empty() || (kind == FileKind::Skin && !Skins::IsSkinFile(name)))
        return;
    if (kind == FileKind::Language) {
        std::lock_guard<std::mutex> lock(g_languageMutex);
        if (g_languageLookup)
            return;
    }
    std::lock_guard<std::mutex> lock(checks.mutex);
    if (checks.reporter && !checks.AskedRecently(kind, name, pageId))
        checks.Check(kind, name, pageId);
}

void PageResources::NoteSkinAsked(std::u16string_view name, UINT pageId)
{
    FileChecks& checks = Checks();
    if (!checks.reporting.load() || name.empty() || !Skins::IsSkinFile(name))
        return;
    std::lock_guard<std::mutex> lock(checks.mutex);
    if (checks.reporter && !checks.AskedRecently(FileKind::Skin, name, pageId))
        checks.askedSkins.push_back(FileChecks::AskedSkin{std::u16string(name), pageId, std::u16string()});
}

void PageResources::CheckReadSkins(bool everyNoted)
{
    FileChecks& checks = Checks();
    const size_t reads = HostSkins().Reads();
    if (!checks.reporting.load() || (!everyNoted && checks.skinReadsSeen.load() == reads))
        return;
    std::lock_guard<std::mutex> lock(checks.mutex);
    const std::vector<std::pair<std::u16string, bool>> read = HostSkins().ReadSince(checks.skinReadsSeen.load());
    checks.skinReadsSeen.store(reads);
    auto& asked = checks.askedSkins;
    for (auto it = asked.begin(); it != asked.end();) {
        const std::optional<bool> found = ReadState(*it, read, everyNoted);
        if (!found) {
            ++it;
            continue;
        }
        if (!*found)
            checks.Check(FileKind::Skin, it->name, it->pageId);
        it = asked.erase(it);
    }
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
