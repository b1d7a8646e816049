#pragma once
// Loadable libraries over dlopen. Library files keep the unit's names
// ("SettingSvc.dll", "HomeDeck.QPage"): ELF shared objects under those names.
// A name without a leading "\" or "/" is taken from the program folder (a bare
// name is the usual case); a device path goes through the sandbox; nothing is
// ever looked up through the search path. Loads are reference counted per
// library: loading one library again gives the same module handle. A module
// handle is an id, never the dlopen handle, so a stale one is refused. An
// export is looked up in that library only, never in the libraries it uses.

#include "platform/Types.h"

#include <string>

// An export, to be cast to its own type. The generic function pointer type, so
// that casting it to any function type is clean.
using FARPROC = void (*)();

// Null with ERROR_MOD_NOT_FOUND (and a debug line naming the library) when the
// library does not load, ERROR_BAD_EXE_FORMAT when the file is damaged or not
// a library of this machine (Library::CheckFile: the file is checked before the
// system loader maps it); ERROR_INVALID_PARAMETER for a null or empty name.
HMODULE LoadLibraryW(LPCWSTR fileName);
// Null with ERROR_PROC_NOT_FOUND when the library has no such export,
// ERROR_INVALID_HANDLE when the module is not loaded.
FARPROC GetProcAddress(HMODULE module, LPCSTR procName);
FARPROC GetProcAddressW(HMODULE module, LPCWSTR procName);
// Drops one reference; the library is unloaded with its last one.
BOOL FreeLibrary(HMODULE module);

namespace hvr {

class Library {
public:
    // LoadLibraryW without counting the call in hvr::ComStats (the runtime's
    // own loads of server libraries).
    static HMODULE Load(LPCWSTR fileName);
    // The device path that a loaded module was found under; false when the
    // handle is not a loaded module.
    static bool DevicePath(HMODULE module, std::u16string& devicePath);
    // Whether a file (a Linux path) is a whole shared library of this
    // process's architecture: an ELF header of this machine, a shared-object
    // type, and its header tables and loaded segments inside the file. False
    // with `reason` ("truncated: ...", "not a shared library ...", "built for
    // another architecture", or the system's reason it cannot be read).
    static bool CheckFile(const std::string& linuxPath, std::string& reason);
};

} // namespace hvr
