/*
 * Writes and deletes the registry keys through which COM finds a class by CLSID or ProgID. Write
 * builds its paths from ClassText and passes each to SetDefault, stopping at the first failure
 * without undoing earlier keys. Remove starts from the same roots and hands them to RemoveTree,
 * which carries on past a failure and reports it at the end.
 */
#include "services/object/SvcRegistration.h"

#include "platform/Registry.h"

#include <cstdio>
#include <vector>

namespace hvr {

namespace {

constexpr const char16_t* kClassRoot = u"CLSID\\";
constexpr const char16_t* kServerKey = u"\\InprocServer32";
constexpr const char16_t* kProgIdKey = u"\\ProgID";
constexpr const char16_t* kClassIdKey = u"\\CLSID";
// Longest sub-key name the removal reads.
constexpr DWORD kMaxKeyName = 256;

// Creates the key with any missing parents or opens an existing one, so a repeated registration
// overwrites the old value.
bool SetDefault(const std::u16string& path, const std::u16string& value)
{
    HKEY key = nullptr;
    DWORD disposition = 0;
    if (RegCreateKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                        nullptr, &key, &disposition) != ERROR_SUCCESS)
        return false;
    // REG_SZ data is counted in bytes with its terminator: "AB" gives (2 + 1) * 2 = 6.
    const DWORD bytes = static_cast<DWORD>((value.size() + 1) * sizeof(char16_t));
    const LONG result = RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()), bytes);
    RegCloseKey(key);
    return result == ERROR_SUCCESS;
}

// Deletes the key below HKEY_CLASSES_ROOT and its sub-keys, deepest first.
bool RemoveTree(const std::u16string& path)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
        return true;
    // Names are collected before anything is deleted, since a deletion during the enumeration
    // would shift the indexes.
    std::vector<std::u16string> children;
    for (DWORD index = 0;; ++index) {
        char16_t name[kMaxKeyName];
        // Goes in as the buffer's room and comes back as the name's length without terminator, so
        // it is reset each round.
        DWORD length = kMaxKeyName;
        if (RegEnumKeyExW(key, index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        children.emplace_back(name, length);
    }
    RegCloseKey(key);
    bool removed = true;
    // RegDeleteKeyW refuses a key that still has sub-keys. The recursive call stands left of && so
    // that one failure does not skip the remaining children.
    for (const std::u16string& child : children)
        removed = RemoveTree(path + u"\\" + child) && removed;
    return RegDeleteKeyW(HKEY_CLASSES_ROOT, path.c_str()) == ERROR_SUCCESS && removed;
}

} // namespace

std::u16string SvcRegistration::ClassText(REFCLSID clsid)
{
    // The text takes 38 characters plus the terminator; a Data1 of 0x1A is padded to 0000001A.
    char text[40];
    std::snprintf(text, sizeof(text), "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  static_cast<unsigned>(clsid.Data1), clsid.Data2, clsid.Data3, clsid.Data4[0], clsid.Data4[1],
                  clsid.Data4[2], clsid.Data4[3], clsid.Data4[4], clsid.Data4[5], clsid.Data4[6], clsid.Data4[7]);
    return std::u16string(text, text + std::char_traits<char>::length(text));
}

bool SvcRegistration::Write(REFCLSID clsid, const std::u16string& modulePath, LPCWSTR progId,
                            const std::u16string& name)
{
    const std::u16string classText = ClassText(clsid);
    const std::u16string classKey = kClassRoot + classText;
    if (!SetDefault(classKey, name) || !SetDefault(classKey + kServerKey, modulePath))
        return false;
    if (!progId || !*progId)
        return true;
    // The two entries link both ways, class to ProgID and ProgID to class.
    return SetDefault(classKey + kProgIdKey, progId) && SetDefault(progId + std::u16string(kClassIdKey), classText);
}

bool SvcRegistration::Remove(REFCLSID clsid, LPCWSTR progId)
{
    bool removed = RemoveTree(kClassRoot + ClassText(clsid));
    // An empty name would be HKEY_CLASSES_ROOT itself: never remove that.
    if (progId && *progId)
        removed = RemoveTree(progId) && removed;
    return removed;
}

} // namespace hvr
