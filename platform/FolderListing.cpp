#include "platform/FolderListing.h"

#include "platform/Unicode.h"

#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>

namespace hvr {
namespace {

char16_t FoldAscii(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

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
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

enum class Kind { Folder, Other, Link };

// The kind of one entry, without following a link.
Kind KindOf(const std::string& folder, const dirent& entry)
{
    switch (entry.d_type) {
    case DT_DIR: return Kind::Folder;
    case DT_LNK: return Kind::Link;
    case DT_UNKNOWN: break;
    default: return Kind::Other;
    }
    struct stat st {};
    const std::string path = folder + "/" + entry.d_name;
    if (lstat(path.c_str(), &st) != 0)
        return Kind::Link; // vanished or unreadable: not listed
    if (S_ISLNK(st.st_mode))
        return Kind::Link;
    return S_ISDIR(st.st_mode) ? Kind::Folder : Kind::Other;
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
        FolderEntry e;
        e.name = entry->d_name;
        if (!Utf8ToUtf16(e.name, e.wideName))
            continue;
        e.isFolder = kind == Kind::Folder;
        entries.push_back(std::move(e));
    }
    closedir(dir);
    std::sort(entries.begin(), entries.end(), Before);
    return true;
}

bool FolderListing::FindFirstMatch(const std::string& linuxFolder, std::u16string_view name, FolderEntry& match)
{
    DIR* dir = opendir(linuxFolder.c_str());
    if (!dir)
        return false;
    bool found = false;
    FolderEntry candidate;
    while (const dirent* entry = readdir(dir)) {
        if (IsDotName(entry->d_name))
            continue;
        candidate.name = entry->d_name;
        if (!Utf8ToUtf16(candidate.name, candidate.wideName) || !SameName(candidate.wideName, name))
            continue;
        const Kind kind = KindOf(linuxFolder, *entry);
        if (kind == Kind::Link)
            continue;
        candidate.isFolder = kind == Kind::Folder;
        if (!found || Before(candidate, match)) {
            match = candidate;
            found = true;
        }
    }
    closedir(dir);
    return found;
}

bool FolderListing::SameName(std::u16string_view a, std::u16string_view b)
{
    return a.size() == b.size() && CompareFolded(a, b) == 0;
}

bool FolderListing::Before(const FolderEntry& a, const FolderEntry& b)
{
    const int folded = CompareFolded(a.wideName, b.wideName);
    if (folded != 0)
        return folded < 0;
    return a.name < b.name;
}

} // namespace hvr
