/*
 * Collects the matching entries of a folder up front and then hands them out one at a time.
 * Collect reads the folder, filters the names with Matches and fills a record for each remaining
 * entry; Next walks the stored records under a lock. Changes in the folder after Collect therefore
 * do not show in a running search.
 */
#include "platform/FileSearch.h"

#include "platform/Debug.h"
#include "platform/FileInfo.h"
#include "platform/FolderListing.h"

#include <algorithm>
#include <sys/stat.h>

namespace hvr {
namespace {

// Letters outside A to Z stay as they are, so "Ä" and "ä" do not match each other.
char16_t FoldAscii(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

// True when pattern[p...] matches an empty rest: only stars, or a dot followed
// by at least one star and nothing else (so "a.*" matches "a").
bool RestMatchesEmpty(std::u16string_view pattern, size_t p)
{
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    if (p == pattern.size())
        return true;
    if (pattern[p] != u'.' || p + 1 == pattern.size())
        return false;
    for (size_t i = p + 1; i < pattern.size(); ++i)
        if (pattern[i] != u'*')
            return false;
    return true;
}

bool FillEntry(const std::string& folder, const FolderEntry& entry, WIN32_FIND_DATAW& data)
{
    data = WIN32_FIND_DATAW{};
    // A name of exactly MAX_PATH units would leave no room for the terminator, which comes from
    // the zeroed record, as the copy below adds none.
    if (entry.wideName.size() >= MAX_PATH) {
        NKDbgPrintfW(u"FindFirstFileW: name longer than MAX_PATH not listed\n");
        return false;
    }
    const std::string path = folder + "/" + entry.name;
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || S_ISLNK(st.st_mode))
        return false; // gone, or replaced by a link, since the folder was read
    const bool isFolder = S_ISDIR(st.st_mode);
    data.dwFileAttributes = FileInfo::Attributes(isFolder, path);
    data.ftCreationTime = FileInfo::FileTimeOf(st.st_ctim);
    data.ftLastAccessTime = FileInfo::FileTimeOf(st.st_atim);
    data.ftLastWriteTime = FileInfo::FileTimeOf(st.st_mtim);
    const auto size = isFolder ? ULONGLONG{0} : static_cast<ULONGLONG>(st.st_size);
    // A file of 5 GiB (5368709120 bytes) gives high 1 and low 0x40000000.
    data.nFileSizeHigh = static_cast<DWORD>(size >> 32);
    data.nFileSizeLow = static_cast<DWORD>(size & 0xFFFFFFFF);
    std::copy(entry.wideName.begin(), entry.wideName.end(), data.cFileName);
    return true;
}

} // namespace

FileSearch::FileSearch(std::vector<WIN32_FIND_DATAW> found) : m_found(std::move(found)) {}

bool FileSearch::Next(WIN32_FIND_DATAW& data)
{
    std::lock_guard lock(m_mutex);
    // At the end the caller's record is left untouched, and further calls keep returning false.
    if (m_next >= m_found.size())
        return false;
    data = m_found[m_next++];
    return true;
}

bool FileSearch::Collect(const std::string& linuxFolder, std::u16string_view pattern,
                         std::vector<WIN32_FIND_DATAW>& found)
{
    found.clear();
    std::vector<FolderEntry> entries;
    if (!FolderListing::Read(linuxFolder, entries))
        return false;
    // The root becomes an empty prefix, so joining with "/" gives "/name" and not "//name".
    const std::string folder = linuxFolder == "/" ? std::string() : linuxFolder;
    for (const FolderEntry& entry : entries) {
        if (!Matches(pattern, entry.wideName))
            continue;
        WIN32_FIND_DATAW data;
        if (FillEntry(folder, entry, data))
            found.push_back(data);
    }
    // True means that the folder was read; found may still be empty when nothing matched or
    // entries were dropped.
    return true;
}

// Greedy matching that returns only to the latest star. For "a*b" and "acb", the star first takes
// nothing, "b" fails against "c", the star then takes "c", and "b" matches.
bool FileSearch::Matches(std::u16string_view pattern, std::u16string_view name)
{
    constexpr size_t kNone = std::u16string_view::npos;
    size_t p = 0;
    size_t n = 0;
    size_t starP = kNone; // the last star seen, and where its run started in name
    size_t starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == u'*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && (pattern[p] == u'?' || FoldAscii(pattern[p]) == FoldAscii(name[n]))) {
            ++p;
            ++n;
        } else if (starP != kNone) {
            // Lets the star swallow one more unit of the name and retries the pattern just after
            // it.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // The name is used up but pattern may remain: "*.*" against "foo" arrives here with ".*" left,
    // which counts as a match.
    return RestMatchesEmpty(pattern, p);
}

} // namespace hvr
