#pragma once
// The unit's file tree on Linux: a device path "\X\Y" maps to <root>/X/Y under
// one sandbox root. Each component matches an existing entry case-insensitively
// (the first match by name order); ".." never climbs above the root; both "\"
// and "/" separate components; empty components and "." are skipped. Symbolic
// links never match, so nothing outside the root is reached through one. The
// running program lives in a folder inside the root.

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
    // kept as written. False for an empty path, one that is not valid UTF-16 or
    // holds a NUL, and one whose spelling as written names a symbolic link.
    static bool Resolve(std::u16string_view devicePath, std::string& linuxPath);

    // Resolve with the reason of a refusal.
    enum class Resolution { Resolved, Invalid, ThroughLink };
    static Resolution ResolvePath(std::u16string_view devicePath, std::string& linuxPath);
    // True when linuxPath is the root folder itself, as Resolve gives it.
    static bool IsRoot(const std::string& linuxPath);

    // Test settings: attributes to add to a path (hidden, system, ...), and a
    // quota that GetDiskFreeSpaceExW reports instead of the real free space.
    static void SetAttributeOverlay(std::u16string_view devicePath, DWORD attributes);
    static void ClearAttributeOverlays();
    static DWORD AttributeOverlay(std::u16string_view devicePath);
    // The overlay follows the file: dropped when it is deleted, moved with it
    // (a folder's entries with it). Keys are resolved Linux paths.
    static void SetResolvedOverlay(const std::string& linuxPath, DWORD attributes);
    static DWORD ResolvedOverlay(const std::string& linuxPath);
    static void DropResolvedOverlay(const std::string& linuxPath);
    static void MoveResolvedOverlays(const std::string& fromLinuxPath, const std::string& toLinuxPath);
    static void SetFreeSpaceQuota(std::optional<ULONGLONG> bytes);
    static std::optional<ULONGLONG> FreeSpaceQuota();
};

} // namespace hvr
