/*
 * Maps device paths to Linux paths below one root folder and keeps the settings that go with them:
 * root, program folder, attribute overlays and free-space quota. All of it lives in a single
 * Settings object behind one mutex. That mutex is not recursive, so the functions that take a
 * device path resolve it first, which locks briefly to read the root, and only then call the
 * overlay functions that lock again. Overlays are stored by resolved Linux path, so device
 * spellings that resolve to the same entry share one overlay.
 */
#include "platform/Sandbox.h"

#include "platform/Debug.h"
#include "platform/FolderListing.h"
#include "platform/Unicode.h"

#include <cerrno>
#include <cstdlib>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace hvr {
namespace {

constexpr char kRootVariable[] = "HVR_ROOT";
constexpr char kProgramFolderVariable[] = "HVR_PROGRAM_FOLDER";
constexpr char16_t kDefaultProgramFolder[] = u"\\PageHost\\";
constexpr char16_t kProgramFileName[] = u"PageHost.exe";

struct Settings {
    std::mutex mutex;
    // False until SetRoot is called or the root is first read; the environment is looked at once
    // at most, and later changes to it have no effect.
    bool rootSet = false;
    std::string root;
    bool programFolderSet = false;
    std::u16string programFolder;
    std::map<std::string, DWORD> overlays; // by resolved Linux path
    std::optional<ULONGLONG> quota;
};

Settings& TheSettings()
{
    static Settings* settings = new Settings; // used by threads until exit
    return *settings;
}

bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

std::string CurrentFolder()
{
    std::vector<char> buffer(4096);
    // A buffer that is too small gives ERANGE and is doubled for another try; any other error
    // falls back to the relative folder ".".
    while (!getcwd(buffer.data(), buffer.size())) {
        if (errno != ERANGE)
            return ".";
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

std::string NormalisedRoot(std::string root)
{
    if (root.empty())
        root = CurrentFolder();
    // Turns "/srv/box//" into "/srv/box" but leaves a lone "/" alone. IsRoot compares strings, so
    // the root needs one spelling.
    while (root.size() > 1 && root.back() == '/')
        root.pop_back();
    return root;
}

std::u16string NormalisedFolder(std::u16string_view folder)
{
    std::u16string result(folder);
    // ProgramPath appends the file name directly, so the folder has to end in a separator.
    if (result.empty() || !IsSeparator(result.back()))
        result.push_back(u'\\');
    return result;
}

// Caller holds the settings lock.
const std::string& RootLocked(Settings& s)
{
    if (!s.rootSet) {
        const char* env = std::getenv(kRootVariable);
        s.root = NormalisedRoot(env ? env : "");
        s.rootSet = true;
    }
    return s.root;
}

std::string Join(const std::string& folder, const std::string& name)
{
    // Avoids "//name" when the root is "/" itself.
    if (!folder.empty() && folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

// Splits a device path into its components, "." skipped and ".." applied
// (never above the root). False when a component holds a NUL.
bool SplitPath(std::u16string_view path, std::vector<std::u16string_view>& components)
{
    size_t pos = 0;
    // The components are views into path, so its text must outlive them. Empty parts are dropped,
    // which makes leading, doubled and trailing separators harmless: \a\\b\..\c gives a and c.
    while (pos <= path.size()) {
        size_t end = pos;
        while (end < path.size() && !IsSeparator(path[end]))
            ++end;
        const std::u16string_view part = path.substr(pos, end - pos);
        pos = end + 1;
        if (part.empty() || part == u".")
            continue;
        if (part == u"..") {
            if (!components.empty())
                components.pop_back();
            continue;
        }
        if (part.find(u'\0') != std::u16string_view::npos)
            return false;
        components.push_back(part);
    }
    return true;
}

bool IsLink(const std::string& path)
{
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool UnderOrAt(const std::string& path, const std::string& prefix)
{
    if (prefix.empty() || path.size() < prefix.size() || path.compare(0, prefix.size(), prefix) != 0)
        return false;
    // The match must end at a component boundary: "/r/a/x" lies under "/r/a", but "/r/ab" does
    // not.
    return path.size() == prefix.size() || prefix.back() == '/' || path[prefix.size()] == '/';
}

} // namespace

void Sandbox::SetRoot(const std::string& linuxRoot)
{
    Settings& s = TheSettings();
    std::lock_guard lock(s.mutex);
    s.root = NormalisedRoot(linuxRoot);
    s.rootSet = true;
}

std::string Sandbox::Root()
{
    Settings& s = TheSettings();
    std::lock_guard lock(s.mutex);
    return RootLocked(s);
}

void Sandbox::SetProgramFolder(std::u16string_view deviceFolder)
{
    Settings& s = TheSettings();
    std::lock_guard lock(s.mutex);
    s.programFolder = NormalisedFolder(deviceFolder);
    s.programFolderSet = true;
}

std::u16string Sandbox::ProgramFolder()
{
    Settings& s = TheSettings();
    std::lock_guard lock(s.mutex);
    if (!s.programFolderSet) {
        std::u16string folder = kDefaultProgramFolder;
        const char* env = std::getenv(kProgramFolderVariable);
        std::u16string fromEnv;
        // An unset or empty variable, or one that is not valid UTF-8, leaves the default folder in
        // place.
        if (env && *env && Utf8ToUtf16(env, fromEnv))
            folder = NormalisedFolder(fromEnv);
        s.programFolder = folder;
        s.programFolderSet = true;
    }
    return s.programFolder;
}

std::u16string Sandbox::ProgramPath()
{
    return ProgramFolder() + kProgramFileName;
}

bool Sandbox::Resolve(std::u16string_view devicePath, std::string& linuxPath)
{
    return ResolvePath(devicePath, linuxPath) == Resolution::Resolved;
}

Sandbox::Resolution Sandbox::ResolvePath(std::u16string_view devicePath, std::string& linuxPath)
{
    std::vector<std::u16string_view> components;
    if (devicePath.empty() || !SplitPath(devicePath, components))
        return Resolution::Invalid;

    // The ".." parts were already applied to the text alone, so a folder that is named and then
    // left again need not exist. linuxPath is written only on success.
    std::string path = Root();
    bool existing = true; // every component so far names an existing folder entry
    FolderEntry match;
    for (std::u16string_view component : components) {
        std::string written;
        if (!Utf16ToUtf8(component, written))
            return Resolution::Invalid;
        if (existing) {
            // A match supplies the spelling found on disk, so the resolved path follows the real
            // entry and not the caller's letters.
            if (FolderListing::FindFirstMatch(path, component, match)) {
                path = Join(path, match.name);
                continue;
            }
            // The listing gave no match, yet a symbolic link of that name is there; it is refused
            // instead of being treated as a name still free to create.
            if (IsLink(Join(path, written)))
                return Resolution::ThroughLink;
        }
        // Nothing can exist below a missing entry, so the remaining components are added as
        // written without searching the disk.
        existing = false;
        path = Join(path, written);
    }
    linuxPath = std::move(path);
    return Resolution::Resolved;
}

bool Sandbox::IsRoot(const std::string& linuxPath)
{
    return linuxPath == Root();
}

void Sandbox::SetAttributeOverlay(std::u16string_view devicePath, DWORD attributes)
{
    std::string path;
    if (!Resolve(devicePath, path)) {
        NKDbgPrintfW(u"Sandbox: no attribute overlay for an invalid path\n");
        return;
    }
    SetResolvedOverlay(path, attributes);
}

void Sandbox::ClearAttributeOverlays()
{
    Settings& s = TheSettings();
    std::lock_guard lock(s.mutex);
    s.overlays.clear();
}

DWORD Sandbox::AttributeOverlay(std::u16string_view devicePath)
{
    std::string path;
    if (!Resolve(devicePath, path))
        return 0;
    return ResolvedOverlay(path);
}

void Sandbox::SetResolvedOverlay(const std::string& linuxPath, DWORD attributes)
{
    Settings& s = TheSettings();
    std::lock_guard lock(s.mutex);
    // Zero is never stored, so a missing entry and "no attributes" mean the same to
    // ResolvedOverlay.
    if (attributes == 0)
        s.overlays.erase(linuxPath);
    else
        s.overlays[linuxPath] = attributes;
}

DWORD Sandbox::ResolvedOverlay(const std::string& linuxPath)
{
    Settings& s = TheSettings();
    std::lock_guard lock(s.mutex);
    auto it = s.overlays.find(linuxPath);
    return it == s.overlays.end() ? 0 : it->second;
}

void Sandbox::DropResolvedOverlay(const std::string& linuxPath)
{
    Settings& s = TheSettings();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.overlays, [&](const auto& entry) { return UnderOrAt(entry.first, linuxPath); });
}

void Sandbox::MoveResolvedOverlays(const std::string& fromLinuxPath, const std::string& toLinuxPath)
{
    Settings& s = TheSettings();
    std::lock_guard lock(s.mutex);
    // The new entries are built before anything is erased, since both path ranges are cleared
    // next. Moving "/r/a" to "/r/b" turns an overlay on "/r/a/x" into one on "/r/b/x".
    std::map<std::string, DWORD> moved;
    for (const auto& [path, attributes] : s.overlays)
        if (UnderOrAt(path, fromLinuxPath))
            moved.emplace(toLinuxPath + path.substr(fromLinuxPath.size()), attributes);
    // Overlays at the target go as well: they belonged to what was there before, and merge would
    // keep an old entry over a moved one with the same path.
    std::erase_if(s.overlays, [&](const auto& entry) {
        return UnderOrAt(entry.first, fromLinuxPath) || UnderOrAt(entry.first, toLinuxPath);
    });
    s.overlays.merge(moved);
}

void Sandbox::SetFreeSpaceQuota(std::optional<ULONGLONG> bytes)
{
    Settings& s = TheSettings();
    std::lock_guard lock(s.mutex);
    s.quota = bytes;
}

std::optional<ULONGLONG> Sandbox::FreeSpaceQuota()
{
    Settings& s = TheSettings();
    std::lock_guard lock(s.mutex);
    return s.quota;
}

} // namespace hvr
