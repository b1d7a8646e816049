/*
 * Keeps a registry in memory behind the Reg* calls and loads and saves it as a text file. A call
 * that passes its argument checks takes the state mutex, finds the key behind its handle and works
 * on the tree while the lock is held; pointers into the tree are good just for that time. Opening
 * and creating hand out handles that hold their key until RegCloseKey. Load and Reset swap the
 * whole tree through DropTree, while Save turns it into text under the lock and writes the file
 * after letting go.
 */
#include "platform/Registry.h"

#include "platform/Debug.h"
#include "platform/FileApi.h"
#include "platform/RegistryKey.h"
#include "platform/RegistryText.h"
#include "platform/Unicode.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace {

using hvr::RegistryKey;
using hvr::RegistryRoots;
using hvr::RegistryValue;

constexpr ULONG_PTR kFirstRootHandle = 0x80000000;
constexpr ULONG_PTR kFirstKeyHandle = kFirstRootHandle + 0x1000; // above the roots, counting up, never reused
constexpr ULONG_PTR kKeyHandleStep = 4;
constexpr char16_t kPathSeparator = u'\\';
constexpr std::u16string_view kTemporarySuffix = u".tmp";
constexpr DWORD kReadChunk = 64 * 1024;

// mutex guards roots, handles and nextHandle. Save takes saveMutex first and mutex inside it;
// taking them in the other order elsewhere could deadlock.
struct RegistryState {
    std::mutex mutex;
    RegistryRoots roots = hvr::MakeEmptyRegistryRoots();
    std::unordered_map<ULONG_PTR, RegistryKey::Ptr> handles;
    ULONG_PTR nextHandle = kFirstKeyHandle;
    std::mutex saveMutex; // one save at a time: they share the temporary file
};

RegistryState& State()
{
    static RegistryState* state = new RegistryState; // lives until exit; threads may still close keys then
    return *state;
}

void Report(std::u16string_view text)
{
    std::u16string line(text);
    line += u'\n';
    OutputDebugStringW(line.c_str());
}

LONG Refuse(std::u16string_view call, std::u16string_view why, LONG code)
{
    std::u16string text(call);
    text += u": ";
    text += why;
    Report(text);
    return code;
}

// The key behind a handle, or the reason there is none. Called under the lock.
LONG KeyOf(RegistryState& s, HKEY handle, RegistryKey::Ptr& key)
{
    const auto id = reinterpret_cast<ULONG_PTR>(handle);
    // Root handles work without being opened. They name a slot in roots, so after Load or Reset
    // they reach the new tree, while handles to other keys still hold the old one.
    if (id >= kFirstRootHandle && id < kFirstRootHandle + hvr::kRegistryRootCount) {
        key = s.roots[id - kFirstRootHandle];
        return ERROR_SUCCESS;
    }
    auto it = s.handles.find(id);
    if (it == s.handles.end() || !it->second) {
        Report(u"Registry: call on a key handle that is not open");
        return static_cast<LONG>(ERROR_INVALID_HANDLE);
    }
    key = it->second;
    return key->Deleted() ? static_cast<LONG>(ERROR_KEY_DELETED) : static_cast<LONG>(ERROR_SUCCESS);
}

// Called under the lock. The map's Ptr holds the key, so the handle can still be closed after its
// key has left the tree. The first is 0x80001000, the next 0x80001004.
HKEY NewHandle(RegistryState& s, RegistryKey::Ptr key)
{
    const ULONG_PTR id = s.nextHandle;
    s.nextHandle += kKeyHandleStep;
    s.handles.emplace(id, std::move(key));
    return reinterpret_cast<HKEY>(id);
}

// The components of a key path; empty components are skipped.
std::vector<std::u16string_view> SplitPath(LPCWSTR path)
{
    std::vector<std::u16string_view> parts;
    if (!path)
        return parts;
    // The parts are views into path, so the caller's string must outlive them.
    std::u16string_view rest(path);
    while (!rest.empty()) {
        // Without a separator find gives npos, and min turns that into the rest of the string. A,
        // two separators and B come out as A and B, the empty part between them being dropped.
        const size_t end = std::min(rest.find(kPathSeparator), rest.size());
        if (end > 0)
            parts.push_back(rest.substr(0, end));
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return parts;
}

// Follows the first count parts and gives null as soon as one is missing. A count of 0 gives back
// the key itself, which RegDeleteKeyW relies on for a one-part path.
RegistryKey::Ptr Walk(RegistryKey::Ptr key, const std::vector<std::u16string_view>& parts, size_t count)
{
    for (size_t i = 0; i < count && key; ++i)
        key = key->Find(parts[i]);
    return key;
}

std::u16string_view NameOf(LPCWSTR name) { return name ? std::u16string_view(name) : std::u16string_view(); }

// Copies name and its terminator into a buffer of *length characters.
bool CopyName(const std::u16string& name, LPWSTR buffer, LPDWORD length)
{
    // The length counts the terminator on the way in but not on the way out: a three-letter name
    // needs 4 and reports 3. On failure neither buffer nor length is changed.
    if (name.size() + 1 > *length)
        return false;
    std::copy(name.begin(), name.end(), buffer);
    buffer[name.size()] = 0;
    *length = static_cast<DWORD>(name.size());
    return true;
}

// Hands out a value's type and data the way the query calls do.
LONG CopyData(const RegistryValue& value, LPDWORD type, LPBYTE data, LPDWORD dataSize)
{
    if (type)
        *type = value.type;
    if (!dataSize)
        return ERROR_SUCCESS;
    const auto size = static_cast<DWORD>(value.data.size());
    // With null data the call is a size query and succeeds. A 10-byte value offered room for 4
    // copies nothing, sets the size to 10 and answers ERROR_MORE_DATA; the type has been written
    // by then.
    if (data && *dataSize < size) {
        *dataSize = size;
        return static_cast<LONG>(ERROR_MORE_DATA);
    }
    if (data && size > 0)
        std::memcpy(data, value.data.data(), size);
    *dataSize = size;
    return ERROR_SUCCESS;
}

// An empty or null subKey gives another handle to the same key. The result is written on success
// alone, so callers clear it beforehand.
LONG OpenOrCreate(HKEY key, LPCWSTR subKey, bool create, PHKEY result, LPDWORD disposition)
{
    RegistryState& s = State();
    std::lock_guard lock(s.mutex);
    RegistryKey::Ptr current;
    if (const LONG status = KeyOf(s, key, current); status != ERROR_SUCCESS)
        return status;
    bool createdAny = false;
    for (std::u16string_view part : SplitPath(subKey)) {
        if (!create) {
            current = current->Find(part);
            if (!current)
                return static_cast<LONG>(ERROR_FILE_NOT_FOUND);
            continue;
        }
        bool created = false;
        current = current->Create(part, created);
        if (!current) {
            NKDbgPrintfW(u"RegCreateKeyEx: key nested deeper than %u levels refused\r\n",
                         static_cast<unsigned>(RegistryKey::kMaxDepth));
            return static_cast<LONG>(ERROR_INVALID_PARAMETER);
        }
        // One new component is enough to report REG_CREATED_NEW_KEY; REG_OPENED_EXISTING_KEY means
        // the whole path was there.
        createdAny = createdAny || created;
    }
    *result = NewHandle(s, std::move(current));
    if (disposition)
        *disposition = createdAny ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    return ERROR_SUCCESS;
}

// Called under the lock. Open handles may still hold keys of the old tree, so its roots are marked
// deleted before the new ones replace them; KeyOf checks for that mark.
void DropTree(RegistryState& s, RegistryRoots fresh)
{
    for (auto& root : s.roots) {
        if (root)
            root->MarkDeleted();
    }
    s.roots = std::move(fresh);
}

bool ReadWholeFile(std::u16string_view devicePath, std::string& content)
{
    const std::u16string path(devicePath);
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    content.clear();
    // Read into room sized by the file (plus one byte to see its end), not
    // into a zeroed chunk of the largest size and copied from there.
    const DWORD size = GetFileSize(file, nullptr);
    // For a 100-byte file the room is 101: the first read brings 100 bytes, the second brings 0
    // and ends the loop. An unknown size falls back to the chunk.
    const DWORD room = (size == INVALID_FILE_SIZE || size >= kReadChunk) ? kReadChunk : size + 1;
    bool ok = true;
    while (true) {
        const size_t start = content.size();
        content.resize(start + room);
        DWORD read = 0;
        if (!ReadFile(file, content.data() + start, room, &read, nullptr)) {
            content.resize(start);
            ok = false;
            break;
        }
        content.resize(start + read);
        if (read == 0)
            break;
    }
    CloseHandle(file);
    return ok;
}

bool WriteWholeFile(const std::u16string& path, const std::string& content)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    bool ok = true;
    for (size_t done = 0; ok && done < content.size();) {
        const auto part = static_cast<DWORD>(std::min<size_t>(content.size() - done, kReadChunk));
        DWORD written = 0;
        ok = WriteFile(file, content.data() + done, part, &written, nullptr) && written == part;
        done += written;
    }
    // Flushed before the close so that Save does not put a file over the old one while its data is
    // still in buffers.
    ok = ok && FlushFileBuffers(file);
    // CloseHandle stands first so that the handle is closed even after a failed write.
    return CloseHandle(file) && ok;
}

} // namespace

// The access mask is ignored: a handle opened for reading can also write.
LONG RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD, REGSAM, PHKEY result)
{
    if (!result)
        return Refuse(u"RegOpenKeyExW", u"null result pointer", static_cast<LONG>(ERROR_INVALID_PARAMETER));
    *result = nullptr;
    return OpenOrCreate(key, subKey, false, result, nullptr);
}

LONG RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD, LPWSTR, DWORD, REGSAM, LPSECURITY_ATTRIBUTES, PHKEY result,
                     LPDWORD disposition)
{
    if (!result)
        return Refuse(u"RegCreateKeyExW", u"null result pointer", static_cast<LONG>(ERROR_INVALID_PARAMETER));
    *result = nullptr;
    return OpenOrCreate(key, subKey, true, result, disposition);
}

LONG RegCloseKey(HKEY key)
{
    // Declared before the lock guard so that it is destroyed after it, with the mutex already
    // released.
    RegistryKey::Ptr doomed; // released outside the lock
    RegistryState& s = State();
    std::lock_guard lock(s.mutex);
    const auto id = reinterpret_cast<ULONG_PTR>(key);
    if (id >= kFirstRootHandle && id < kFirstRootHandle + hvr::kRegistryRootCount)
        return ERROR_SUCCESS;
    // Looked up directly and not through KeyOf, which would refuse a deleted key; its handle must
    // still be closable.
    auto it = s.handles.find(id);
    if (it == s.handles.end())
        return static_cast<LONG>(ERROR_INVALID_HANDLE);
    doomed = std::move(it->second);
    s.handles.erase(it);
    return ERROR_SUCCESS;
}

LONG RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD dataSize)
{
    if (data && !dataSize)
        return Refuse(u"RegQueryValueExW", u"data without a size", static_cast<LONG>(ERROR_INVALID_PARAMETER));
    RegistryState& s = State();
    std::lock_guard lock(s.mutex);
    RegistryKey::Ptr current;
    if (const LONG status = KeyOf(s, key, current); status != ERROR_SUCCESS)
        return status;
    const RegistryValue* value = current->FindValue(NameOf(valueName));
    if (!value)
        return static_cast<LONG>(ERROR_FILE_NOT_FOUND);
    return CopyData(*value, type, data, dataSize);
}

LONG RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD, DWORD type, const BYTE* data, DWORD dataSize)
{
    if (!data && dataSize > 0)
        return Refuse(u"RegSetValueExW", u"null data with a size", static_cast<LONG>(ERROR_INVALID_PARAMETER));
    if (type == REG_DWORD && dataSize != sizeof(DWORD))
        return Refuse(u"RegSetValueExW", u"REG_DWORD data is not four bytes",
                      static_cast<LONG>(ERROR_INVALID_PARAMETER));
    std::vector<BYTE> bytes;
    if (data)
        bytes.assign(data, data + dataSize);
    RegistryState& s = State();
    std::lock_guard lock(s.mutex);
    RegistryKey::Ptr current;
    if (const LONG status = KeyOf(s, key, current); status != ERROR_SUCCESS)
        return status;
    current->SetValue(NameOf(valueName), type, std::move(bytes));
    return ERROR_SUCCESS;
}

LONG RegDeleteValueW(HKEY key, LPCWSTR valueName)
{
    RegistryState& s = State();
    std::lock_guard lock(s.mutex);
    RegistryKey::Ptr current;
    if (const LONG status = KeyOf(s, key, current); status != ERROR_SUCCESS)
        return status;
    return current->RemoveValue(NameOf(valueName)) ? ERROR_SUCCESS : static_cast<LONG>(ERROR_FILE_NOT_FOUND);
}

LONG RegDeleteKeyW(HKEY key, LPCWSTR subKey)
{
    const std::vector<std::u16string_view> parts = SplitPath(subKey);
    // An empty path would make parts.size() - 1 wrap around below, and back() needs an element.
    if (parts.empty())
        return Refuse(u"RegDeleteKeyW", u"no sub-key named", static_cast<LONG>(ERROR_INVALID_PARAMETER));
    RegistryState& s = State();
    std::lock_guard lock(s.mutex);
    RegistryKey::Ptr current;
    if (const LONG status = KeyOf(s, key, current); status != ERROR_SUCCESS)
        return status;
    // For A\B\C the walk stops at B, and C is then looked up in it, since removal goes through the
    // parent.
    RegistryKey::Ptr parent = Walk(current, parts, parts.size() - 1);
    RegistryKey::Ptr target = parent ? parent->Find(parts.back()) : nullptr;
    if (!target)
        return static_cast<LONG>(ERROR_FILE_NOT_FOUND);
    // A key with sub-keys is refused, so a tree has to be deleted from its leaves upward.
    if (!target->SubKeys().empty())
        return static_cast<LONG>(ERROR_ACCESS_DENIED);
    parent->Remove(parts.back());
    return ERROR_SUCCESS;
}

LONG RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameLength, LPDWORD, LPWSTR keyClass,
                   LPDWORD classLength, PFILETIME lastWriteTime)
{
    if (!name || !nameLength)
        return Refuse(u"RegEnumKeyExW", u"null name buffer", static_cast<LONG>(ERROR_INVALID_PARAMETER));
    RegistryState& s = State();
    std::lock_guard lock(s.mutex);
    RegistryKey::Ptr current;
    if (const LONG status = KeyOf(s, key, current); status != ERROR_SUCCESS)
        return status;
    const RegistryKey::KeyMap& keys = current->SubKeys();
    // index is a position in the map as it stands now. Adding or deleting keys between calls can
    // shift the positions, so a caller that deletes while it enumerates can skip entries.
    if (index >= keys.size())
        return static_cast<LONG>(ERROR_NO_MORE_ITEMS);
    const RegistryKey::Ptr& sub = std::next(keys.begin(), index)->second;
    if (!CopyName(sub->Name(), name, nameLength))
        return static_cast<LONG>(ERROR_MORE_DATA);
    if (keyClass && classLength && *classLength > 0)
        keyClass[0] = 0;
    if (classLength)
        *classLength = 0;
    if (lastWriteTime)
        *lastWriteTime = FILETIME{};
    return ERROR_SUCCESS;
}

LONG RegEnumValueW(HKEY key, DWORD index, LPWSTR valueName, LPDWORD valueNameLength, LPDWORD, LPDWORD type,
                   LPBYTE data, LPDWORD dataSize)
{
    if (!valueName || !valueNameLength)
        return Refuse(u"RegEnumValueW", u"null name buffer", static_cast<LONG>(ERROR_INVALID_PARAMETER));
    if (data && !dataSize)
        return Refuse(u"RegEnumValueW", u"data without a size", static_cast<LONG>(ERROR_INVALID_PARAMETER));
    RegistryState& s = State();
    std::lock_guard lock(s.mutex);
    RegistryKey::Ptr current;
    if (const LONG status = KeyOf(s, key, current); status != ERROR_SUCCESS)
        return status;
    const RegistryKey::ValueMap& values = current->Values();
    if (index >= values.size())
        return static_cast<LONG>(ERROR_NO_MORE_ITEMS);
    const RegistryValue& value = std::next(values.begin(), index)->second;
    if (!CopyName(value.name, valueName, valueNameLength))
        return static_cast<LONG>(ERROR_MORE_DATA);
    // The name is already copied by now and *valueNameLength holds its length without the
    // terminator. After ERROR_MORE_DATA for the data, a caller must set it to the buffer size
    // again before retrying.
    return CopyData(value, type, data, dataSize);
}

namespace hvr {

bool Registry::Load(std::u16string_view devicePath)
{
    const std::u16string where(devicePath);
    std::string content;
    if (!ReadWholeFile(devicePath, content)) {
        Report(u"Registry: cannot read " + where);
        return false;
    }
    RegistryRoots fresh;
    RegistryText::Error error;
    // Parsed into a separate tree before the lock is taken, so a bad file leaves the current
    // registry as it was and other threads are not held up.
    if (!RegistryText::Parse(content, fresh, error)) {
        Report(u"Registry: " + where + u" line " + FromUtf8Lossy(std::to_string(error.line)) + u": " +
               FromUtf8Lossy(error.reason));
        return false;
    }
    RegistryState& s = State();
    std::lock_guard lock(s.mutex);
    DropTree(s, std::move(fresh));
    return true;
}

bool Registry::Save(std::u16string_view devicePath)
{
    RegistryState& s = State();
    // Held for the whole save, the snapshot included, so that an older snapshot cannot replace a
    // newer one.
    std::lock_guard saveLock(s.saveMutex);
    std::string content;
    {
        std::lock_guard lock(s.mutex);
        content = RegistryText::Write(s.roots);
    }
    const std::u16string target(devicePath);
    const std::u16string temporary = target + std::u16string(kTemporarySuffix);
    // The text goes to a temporary file that then replaces the target, so a failed write leaves
    // the previous file whole.
    if (!WriteWholeFile(temporary, content) || !MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        DeleteFileW(temporary.c_str());
        Report(u"Registry: cannot write " + target);
        return false;
    }
    return true;
}

void Registry::Reset()
{
    RegistryState& s = State();
    std::lock_guard lock(s.mutex);
    DropTree(s, MakeEmptyRegistryRoots());
}

} // namespace hvr
