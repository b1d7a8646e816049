#pragma once
// The unit's file tree on Linux: a device path "\X\Y" maps to <root>/X/Y under
// one sandbox root. Each component matches an existing entry case-insensitively
// (the first match by name order); ".." never climbs above the root; both "\"
// and "/" separate components. The running program lives in a folder inside
// the root.

#include "platform/Types.h"

#include <optional>
#include <string>
#include <string_view>

namespace hvr {

class Sandbox {
public:
    // The Linux folder that "\" maps to. Default: $HVR_ROOT, else the current folder.
    static void SetRoot(const std::string& linuxRoot);
    static std::string Root();

    // The running program's device folder, ending in a backslash.
    // Default: $HVR_PROGRAM_FOLDER, else "\PageHost\".
    static void SetProgramFolder(std::u16string_view deviceFolder);
    static std::u16string ProgramFolder();
    // The program's image path: the program folder + "PageHost.exe".
    static std::u16string ProgramPath();

    // Maps a device path to its Linux path. Components that do not exist are
    // kept as written. False for an empty path or one that is not valid UTF-16.
    static bool Resolve(std::u16string_view devicePath, std::string& linuxPath);

    // Test settings: attributes to add to a path (hidden, system, ...), and a
    // quota that GetDiskFreeSpaceExW reports instead of the real free space.
    static void SetAttributeOverlay(std::u16string_view devicePath, DWORD attributes);
    static void ClearAttributeOverlays();
    static DWORD AttributeOverlay(std::u16string_view devicePath);
    static void SetFreeSpaceQuota(std::optional<ULONGLONG> bytes);
    static std::optional<ULONGLONG> FreeSpaceQuota();
};

} // namespace hvr
