#pragma once
// The registry: one in-memory tree per process, shared by every module and
// safe to use from any thread. Key and value names compare without regard to
// ASCII case and keep the case they were first written with; sub-keys and
// values are enumerated in a fixed order, by name without regard to case.
// Opening never creates a key. A key handle is an id, never a pointer: a
// handle whose key was deleted (or dropped by Registry::Load or Reset) stays
// safe to pass, and every call on it but RegCloseKey fails with
// ERROR_KEY_DELETED. Access masks are accepted and not enforced, as on the unit.
//
// The registry can be seeded from and saved to a UTF-8 text file in the
// sandbox (hvr::Registry below). The file format:
//
//     ; a comment line (also blank lines are skipped)
//     [HKEY_LOCAL_MACHINE\System\StorageManager\Profiles\SDMemory]
//     @=sz:"the default value"
//     "Folder"=sz:"Storage Card"
//     "Index"=dword:0000002A
//     "Raw"=hex:01,ff,20
//     "Typed"=hex(7):41,00,00,00
//
// - A key line names the root (HKEY_CLASSES_ROOT, HKEY_CURRENT_USER or
//   HKEY_LOCAL_MACHINE) and the path below it, components separated by "\".
//   A component is written as it stands, or quoted ("..." with the escapes
//   below) when it starts with a quote or holds a control character. Every
//   key is listed, also one without values, so that empty keys come back.
// - A value line gives the value name in quotes, or @ for the default value,
//   then "=" and the data: sz:"text" is REG_SZ holding the text and its
//   terminating zero; dword:XXXXXXXX is REG_DWORD (one to eight hex digits);
//   hex:bb,bb,... is REG_BINARY; hex(T):bb,... is type T (hex) with exactly
//   those bytes, which is also how a REG_SZ without its terminating zero is
//   written, so every value comes back byte for byte.
// - Escapes in quoted text: \" \\ \n \r \t and \uXXXX (one UTF-16 unit, four
//   hex digits) for every other control character and for a lone surrogate.
//   Everything else is written as UTF-8.
// - Lines are trimmed of spaces, tabs and a carriage return at either end; a
//   leading byte-order mark is skipped. Saving writes LF line ends.

#include "platform/Sync.h"
#include "platform/Types.h"

#include <string_view>

using REGSAM = DWORD;
using PFILETIME = FILETIME*;

#define HKEY_CLASSES_ROOT (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000000)))
#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000001)))
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000002)))

constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;
constexpr DWORD REG_MULTI_SZ = 7;

constexpr DWORD REG_OPTION_NON_VOLATILE = 0x0;

constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr REGSAM KEY_NOTIFY = 0x0010;
constexpr REGSAM KEY_CREATE_LINK = 0x0020;
constexpr REGSAM KEY_READ = 0x20019;
constexpr REGSAM KEY_WRITE = 0x20006;
constexpr REGSAM KEY_EXECUTE = KEY_READ;
constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

// The result of every call on a key that was deleted while a handle was open.
constexpr DWORD ERROR_KEY_DELETED = 1018;

LONG RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD options, REGSAM desired, PHKEY result);
LONG RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD reserved, LPWSTR keyClass, DWORD options, REGSAM desired,
                     LPSECURITY_ATTRIBUTES security, PHKEY result, LPDWORD disposition);
LONG RegCloseKey(HKEY key);
LONG RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD dataSize);
LONG RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD reserved, DWORD type, const BYTE* data, DWORD dataSize);
LONG RegDeleteValueW(HKEY key, LPCWSTR valueName);
// Deletes a key that has no sub-keys (ERROR_ACCESS_DENIED otherwise).
LONG RegDeleteKeyW(HKEY key, LPCWSTR subKey);
LONG RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameLength, LPDWORD reserved, LPWSTR keyClass,
                   LPDWORD classLength, PFILETIME lastWriteTime);
LONG RegEnumValueW(HKEY key, DWORD index, LPWSTR valueName, LPDWORD valueNameLength, LPDWORD reserved,
                   LPDWORD type, LPBYTE data, LPDWORD dataSize);

namespace hvr {

class Registry {
public:
    // Replaces the whole registry with the file's content. A file that cannot
    // be read, or a malformed line (reported with its line number on the debug
    // output), fails and leaves the registry as it was.
    static bool Load(std::u16string_view devicePath);
    // Writes the whole registry: a temporary file beside the target, then
    // moved over it, so the old or the new file is left, never a torn one.
    static bool Save(std::u16string_view devicePath);
    // Empties the registry: three empty roots.
    static void Reset();
};

} // namespace hvr
