/*
 * Reads a folder into a vector sorted by case-folded name and answers name lookups by binary
 * search over it. A lookup stamps the folder, serves a kept listing whose stamp is equal, and
 * otherwise reads the folder again and keeps the result unless the folder changed a moment ago.
 * The kept listings sit in one map shared by the threads under a mutex, which is released while a
 * folder is read. Sorting and searching use the same folded comparison, so the search holds only
 * for vectors that Read has sorted.
 */
#include "platform/FolderListing.h"

#include "platform/Unicode.h"

#include <algorithm>
#include <ctime>
#include <dirent.h>
#include <mutex>
#include <sys/stat.h>
#include <unordered_map>

namespace hvr {
namespace {

// Letters outside A to Z stay as they are, so names that differ in the case of an accented letter
// are different names.
char16_t FoldAscii(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

// Negative, zero or positive like strcmp, by UTF-16 unit. A name that is the beginning of the
// other comes first: "Ab" and "abc" agree over two units, then the shorter length gives -1.
int CompareFolded(std::u16string_view a, std::u16string_view b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const char16_t x = FoldAscii(a[i]);
        const char16_t y = FoldAscii(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool IsDotName(const char* name)
{
    // Each character is read only after the one before it proved not to be the terminator, so a
    // one-character name is not read past its end.
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

enum class Kind { Folder, Other, Link };

// The kind of one entry, without following a link.
Kind KindOf(const std::string& folder, const dirent& entry)
{
    // The type from readdir saves a system call per entry; file systems that do not supply it
    // answer DT_UNKNOWN and take the lstat path below.
    switch (entry.d_type) {
    case DT_DIR: return Kind::Folder;
    case DT_LNK: return Kind::Link;
    case DT_UNKNOWN: break;
    default: return Kind::Other;
    }
    struct stat st {};
    const std::string path = folder + "/" + entry.d_name;
    // stat would describe the target of a link and hide that the entry is one.
    if (lstat(path.c_str(), &st) != 0)
        return Kind::Link; // vanished or unreadable: not listed
    if (S_ISLNK(st.st_mode))
        return Kind::Link;
    return S_ISDIR(st.st_mode) ? Kind::Folder : Kind::Other;
}

// The folder as it was when its listing was read.
struct Stamp {
    // Device and inode tell a folder put in the place of another under the same path, even when
    // both carry the same time.
    dev_t device = 0;
    ino_t inode = 0;
    timespec modified{};
    bool operator==(const Stamp& other) const
    {
        return device == other.device && inode == other.inode && modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec;
    }
};

struct KeptListing {
    Stamp stamp;
    std::vector<FolderEntry> entries; // in listing order
};

// Listings kept for path resolution; forgotten whole when they grow past
// kMaxKept folders.
class ListingCache {
public:
    static constexpr size_t kMaxKept = 512;

    static ListingCache& Instance()
    {
        static ListingCache* cache = new ListingCache; // used by threads until exit
        return *cache;
    }

    std::mutex mutex;
    std::unordered_map<std::string, KeptListing> folders;
};

bool StampOf(const std::string& folder, Stamp& stamp)
{
    struct stat st {};
    // stat follows links here, so the stamp is that of the folder that opendir would open.
    if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.modified = st.st_mtim;
    return true;
}

bool ChangedLately(const Stamp& stamp)
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    // The nanosecond part may be negative and corrects the seconds: modified at 10.990 s and now
    // 11.005 s gives 1000 - 985 = 15 ms, which is below 20 and so recent. A time in the future
    // gives a negative age and counts as recent too.
    const long long ms = (static_cast<long long>(now.tv_sec) - stamp.modified.tv_sec) * 1000 +
                         (now.tv_nsec - stamp.modified.tv_nsec) / 1000000;
    return ms < FolderListing::kFreshMs;
}

// The first entry of a listing (in listing order) whose name matches.
const FolderEntry* FirstMatch(const std::vector<FolderEntry>& entries, std::u16string_view name)
{
    // Names that differ only in case lie side by side in byte order, so for "readme" this lands on
    // "README" when both exist.
    const auto first = std::lower_bound(entries.begin(), entries.end(), name,
                                        [](const FolderEntry& e, std::u16string_view n) {
                                            return CompareFolded(e.wideName, n) < 0;
                                        });
    if (first == entries.end() || CompareFolded(first->wideName, name) != 0)
        return nullptr;
    // Points into entries: callers copy the entry before the vector goes or the cache's lock is
    // released.
    return &*first;
}

bool Below(const std::string& path, const std::string& folder)
{
    // The length test makes the index valid, and the slash keeps "/a/bc" from counting as below
    // "/a/b".
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

} // namespace

bool FolderListing::Read(const std::string& linuxFolder, std::vector<FolderEntry>& entries)
{
    entries.clear();
    DIR* dir = opendir(linuxFolder.c_str());
    if (!dir)
        return false;
    while (const dirent* entry = readdir(dir)) {
        if (IsDotName(entry->d_name))
            continue;
        const Kind kind = KindOf(linuxFolder, *entry);
        if (kind == Kind::Link)
            continue;
        // Made in place; a name that is not UTF-8 is taken back.
        FolderEntry& e = entries.emplace_back();
        e.name = entry->d_name;
        if (!Utf8ToUtf16(e.name, e.wideName)) {
            entries.pop_back();
            continue;
        }
        e.isFolder = kind == Kind::Folder;
    }
    closedir(dir);
    // readdir promises no order, and FirstMatch depends on this one.
    std::sort(entries.begin(), entries.end(), Before);
    return true;
}

bool FolderListing::FindFirstMatch(const std::string& linuxFolder, std::u16string_view name, FolderEntry& match)
{
    Stamp stamp;
    // Taken before the read: if the folder changes while it is read, the listing is kept under the
    // older stamp and the next lookup does not accept it.
    if (!StampOf(linuxFolder, stamp))
        return false;
    ListingCache& cache = ListingCache::Instance();
    {
        std::lock_guard lock(cache.mutex);
        const auto kept = cache.folders.find(linuxFolder);
        if (kept != cache.folders.end() && kept->second.stamp == stamp) {
            const FolderEntry* found = FirstMatch(kept->second.entries, name);
            if (found)
                match = *found;
            // A kept listing answers a miss as well, without reading the folder.
            return found != nullptr;
        }
    }
    // Read without the lock, so a slow folder does not hold up other lookups. Two threads may read
    // the same folder at once; the later one to finish replaces the kept listing.
    KeptListing listing;
    listing.stamp = stamp;
    if (!Read(linuxFolder, listing.entries))
        return false;
    const FolderEntry* found = FirstMatch(listing.entries, name);
    if (found)
        match = *found;
    if (!ChangedLately(stamp)) {
        std::lock_guard lock(cache.mutex);
        if (cache.folders.size() >= ListingCache::kMaxKept)
            cache.folders.clear();
        cache.folders[linuxFolder] = std::move(listing);
    }
    return found != nullptr;
}

void FolderListing::Forget(const std::string& linuxPath)
{
    std::string parent = linuxPath;
    while (parent.size() > 1 && parent.back() == '/')
        parent.pop_back();
    // With the trailing slashes gone, "/a/b/" gives self "/a/b" and parent "/a"; "/a" gives parent
    // "/", and a name without a slash gives an empty parent.
    const std::string self = parent;
    const size_t slash = parent.find_last_of('/');
    parent = slash == std::string::npos ? std::string() : parent.substr(0, slash == 0 ? 1 : slash);
    ListingCache& cache = ListingCache::Instance();
    std::lock_guard lock(cache.mutex);
    for (auto it = cache.folders.begin(); it != cache.folders.end();) {
        const std::string& folder = it->first;
        if (folder == parent || folder == self || Below(folder, self))
            it = cache.folders.erase(it);
        else
            ++it;
    }
}

bool FolderListing::SameName(std::u16string_view a, std::u16string_view b)
{
    // Folding never changes the length, so unequal lengths settle it without a comparison.
    return a.size() == b.size() && CompareFolded(a, b) == 0;
}

bool FolderListing::Before(const FolderEntry& a, const FolderEntry& b)
{
    const int folded = CompareFolded(a.wideName, b.wideName);
    if (folded != 0)
        return folded < 0;
    // Breaks the tie between names that differ only in case, so the order does not depend on how
    // the folder was read.
    return a.name < b.name;
}

} // namespace hvr
