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
    // to ASCII case, without sorting the folder. False when there is none or
    // the folder cannot be read.
    static bool FindFirstMatch(const std::string& linuxFolder, std::u16string_view name, FolderEntry& match);

    // ASCII case-insensitive equality of two UTF-16 names.
    static bool SameName(std::u16string_view a, std::u16string_view b);
    // The listing order: ASCII case folded first, then byte order of the names.
    static bool Before(const FolderEntry& a, const FolderEntry& b);
};

} // namespace hvr
