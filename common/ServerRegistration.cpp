/*
 * Writes and removes the HKEY_CLASSES_ROOT entries through which COM finds an in-process server,
 * and turns class ids and the program's path into text. RegisterServer sends its writes through
 * SetKeyAndValue and stops at the first failure, leaving in place what was already written.
 * UnregisterServer goes on after a failure and removes what it can. Two result conventions meet
 * here: SetKeyAndValue and CLSIDToText return 1 for success, while RegisterServer,
 * UnregisterServer and GetProcessFolder return 0.
 */
#include "common/ServerRegistration.h"

#include "platform/Com.h"
#include "platform/Debug.h"
#include "platform/FileApi.h"
#include "platform/Registry.h"

#include <string>
#include <vector>

namespace {

constexpr WCHAR kSeparator = u'\\';
constexpr LPCWSTR kClassesKey = u"CLSID\\";
constexpr LPCWSTR kInprocServerKey = u"InprocServer32";
constexpr LPCWSTR kProgIdKey = u"ProgID";
constexpr LPCWSTR kVersionIndependentKey = u"VersionIndependentProgID";
constexpr LPCWSTR kClsidKey = u"CLSID";
constexpr LPCWSTR kCurrentVersionKey = u"CurVer";
constexpr DWORD kMaxImagePath = 32768;
constexpr DWORD kFirstImageBuffer = MAX_PATH;
// Registry key names have at most 255 characters; one more element holds the terminator.
constexpr DWORD kKeyNameCapacity = 256;

constexpr int kDone = 0;
constexpr int kFailed = 1;

bool IsEmpty(LPCWSTR text)
{
    return !text || !text[0];
}

std::u16string ClassKey(LPCWSTR clsidText)
{
    return std::u16string(kClassesKey) + clsidText;
}

// The sub-key names of a key, read before any of them is touched.
bool ReadSubKeys(const std::u16string& path, std::vector<std::u16string>& names)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    // Deleting sub-keys while enumerating would shift the indices and skip names, so the names are
    // gathered first and the handle is closed before the caller deletes.
    for (DWORD index = 0;; ++index) {
        WCHAR name[kKeyNameCapacity];
        // The call takes the capacity in and gives the name's length back, so this must be set
        // anew for each index.
        DWORD length = kKeyNameCapacity;
        LONG result = RegEnumKeyExW(key, index, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (result != ERROR_SUCCESS)
            break;
        names.emplace_back(name, length);
    }
    RegCloseKey(key);
    return true;
}

// Deletes a key with everything below it; a key that is not there is fine.
bool DeleteTree(const std::u16string& path)
{
    std::vector<std::u16string> names;
    if (!ReadSubKeys(path, names))
        return true;
    bool ok = true;
    // Children go first because RegDeleteKeyW refuses a key that still has sub-keys. The call
    // stands left of "&& ok", so one failed child does not keep its siblings from being deleted.
    for (const std::u16string& name : names)
        ok = DeleteTree(path + kSeparator + name) && ok;
    LONG result = RegDeleteKeyW(HKEY_CLASSES_ROOT, path.c_str());
    if (result != ERROR_SUCCESS && result != static_cast<LONG>(ERROR_FILE_NOT_FOUND)) {
        NKDbgPrintfW(u"UnregisterServer: cannot delete %s (%d)\n", path.c_str(), static_cast<int>(result));
        return false;
    }
    return ok;
}

// The running program's image path; false when it cannot be had whole.
bool ReadImagePath(std::u16string& path)
{
    // The capacities tried are 260, 520, 1040 and so on up to 16640; the next, 33280, would exceed
    // kMaxImagePath.
    for (DWORD capacity = kFirstImageBuffer; capacity <= kMaxImagePath; capacity *= 2) {
        std::vector<WCHAR> buffer(capacity);
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), capacity);
        if (length == 0)
            return false;
        // A path that does not fit is cut and its length reported as the full capacity, so only a
        // smaller length proves that the path is whole.
        if (length < capacity) {
            path.assign(buffer.data(), length);
            return true;
        }
    }
    return false;
}

// Links class and names in both directions. With progId "A.B.1" and version-independent name
// "A.B", the class key's ProgID is "A.B.1", "A.B.1\CLSID" leads back to the class, and
// "A.B\CurVer" leads to "A.B.1".
bool WriteProgIds(LPCWSTR classKey, LPCWSTR clsidText, LPCWSTR progId, LPCWSTR friendlyName,
                  LPCWSTR versionIndependentProgId)
{
    if (!SetKeyAndValue(classKey, kProgIdKey, progId) || !SetKeyAndValue(progId, kClsidKey, clsidText))
        return false;
    if (!versionIndependentProgId)
        return true;
    return SetKeyAndValue(classKey, kVersionIndependentKey, versionIndependentProgId)
        && SetKeyAndValue(versionIndependentProgId, nullptr, friendlyName)
        && SetKeyAndValue(versionIndependentProgId, kClsidKey, clsidText)
        && SetKeyAndValue(versionIndependentProgId, kCurrentVersionKey, progId)
        && SetKeyAndValue(progId, nullptr, friendlyName)
        && SetKeyAndValue(progId, kClsidKey, clsidText);
}

} // namespace

int RegisterServer(REFCLSID clsid, LPCWSTR modulePath, LPCWSTR progId, LPCWSTR friendlyName,
                   LPCWSTR versionIndependentProgId)
{
    WCHAR clsidText[kClsidTextSize];
    if (!CLSIDToText(clsid, clsidText, kClsidTextSize))
        return kFailed;
    const std::u16string classKey = ClassKey(clsidText);
    if (!SetKeyAndValue(classKey.c_str(), nullptr, friendlyName)
        || !SetKeyAndValue(classKey.c_str(), kInprocServerKey, modulePath))
        return kFailed;
    if (!progId)
        return kDone;
    if (!WriteProgIds(classKey.c_str(), clsidText, progId, friendlyName, versionIndependentProgId))
        return kFailed;
    return kDone;
}

int UnregisterServer(REFCLSID clsid, LPCWSTR progId, LPCWSTR versionIndependentProgId)
{
    WCHAR clsidText[kClsidTextSize];
    if (!CLSIDToText(clsid, clsidText, kClsidTextSize))
        return kFailed;
    bool ok = DeleteTree(ClassKey(clsidText));
    // An empty name would be HKEY_CLASSES_ROOT itself: never delete that.
    if (!IsEmpty(progId))
        ok = DeleteTree(progId) && ok;
    if (!IsEmpty(versionIndependentProgId))
        ok = DeleteTree(versionIndependentProgId) && ok;
    return ok ? kDone : kFailed;
}

int SetKeyAndValue(LPCWSTR key, LPCWSTR subKey, LPCWSTR value)
{
    if (IsEmpty(key)) {
        NKDbgPrintfW(u"SetKeyAndValue: no key name\n");
        return 0;
    }
    std::u16string path(key);
    // Key "A.B" with sub-key "CLSID" gives "A.B\CLSID"; a null or empty sub-key addresses the key
    // itself.
    if (!IsEmpty(subKey))
        path.append(1, kSeparator).append(subKey);
    HKEY handle = nullptr;
    DWORD disposition = 0;
    if (RegCreateKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                        nullptr, &handle, &disposition)
        != ERROR_SUCCESS)
        return 0;
    LONG result = ERROR_SUCCESS;
    // A null value still creates the key but leaves its default value untouched; an empty one is
    // written as empty text.
    if (value) {
        const std::u16string text(value);
        // The size is in bytes and includes the terminator: "abc" takes (3 + 1) x 2 = 8.
        const DWORD bytes = static_cast<DWORD>((text.size() + 1) * sizeof(WCHAR));
        result = RegSetValueExW(handle, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()), bytes);
    }
    RegCloseKey(handle);
    return result == ERROR_SUCCESS ? 1 : 0;
}

int CLSIDToText(REFCLSID clsid, LPWSTR text, int size)
{
    if (!text || size <= 0)
        return 0;
    // Emptied before the size check, so that a caller with too small a buffer still gets
    // terminated text.
    text[0] = 0;
    if (size < kClsidTextSize)
        return 0;
    LPOLESTR formatted = nullptr;
    if (StringFromCLSID(clsid, &formatted) != S_OK || !formatted)
        return 0;
    // Copied first, so that the memory COM allocated is freed before the length check can return.
    const std::u16string braced(formatted);
    CoTaskMemFree(formatted);
    if (braced.size() >= static_cast<size_t>(size))
        return 0;
    braced.copy(text, braced.size());
    text[braced.size()] = 0;
    return 1;
}

int GetProcessFolder(LPWSTR buffer, int size)
{
    if (!buffer || size <= 0)
        return kFailed;
    buffer[0] = 0;
    std::u16string path;
    if (!ReadImagePath(path))
        return kFailed;
    const size_t cut = path.rfind(kSeparator);
    // For "C:\App\run.exe" the last backslash is at 6, so 7 characters, "C:\App\", are kept. A
    // path without a backslash gives an empty folder, which counts as success.
    const size_t length = cut == std::u16string::npos ? 0 : cut + 1;
    if (length >= static_cast<size_t>(size))
        return kFailed;
    path.copy(buffer, length);
    buffer[length] = 0;
    return kDone;
}
