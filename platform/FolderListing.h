#pragma once
// One folder of the sandbox as the unit sees it: entries in a fixed order by
// name (ASCII case folded, then byte order), without "." and "..", without
// symbolic links (they are never followed out of the root) and without names
// that are not valid UTF-8 (they have no device spelling).

#include "platform/Types.h"

#include <string>
#include <string_view>
#include <vector>

namespace hvr {

struct FolderEntry {
    std::string name;        // as stored on Linux (UTF-8)
    std::u16string wideName; // the same name in UTF-16
    bool isFolder = false;
};

class FolderListing {
public:
    // Reads linuxFolder; false when it cannot be opened as a folder.
    static bool Read(const std::string& linuxFolder, std::vector<FolderEntry>& entries);

    // The first entry in listing order whose name equals name without regard
    // to ASCII case. False when there is none or the folder cannot be read.
    //
    // Path resolution asks this for every component of every path, so the
    // listings it reads are kept (process-wide, thread-safe): a kept listing
    // serves while its folder's identity and modification time are those it
    // was read with; a folder changed within the last kFreshMs is read anew
    // each time (its time may not show a change made in the same clock tick);
    // and the platform's own calls drop the listings of every folder whose
    // entries they change (Forget).
    static bool FindFirstMatch(const std::string& linuxFolder, std::u16string_view name, FolderEntry& match);
    // Drops the kept listings of the folder holding linuxPath, of linuxPath
    // itself and of every folder below it: an entry was made, removed or
    // renamed there.
    static void Forget(const std::string& linuxPath);
    static constexpr long kFreshMs = 20;

    // ASCII case-insensitive equality of two UTF-16 names.
    static bool SameName(std::u16string_view a, std::u16string_view b);
    // The listing order: ASCII case folded first, then byte order of the names.
    static bool Before(const FolderEntry& a, const FolderEntry& b);
};

} // namespace hvr
