// CFileSet: files replaced together, all or none.

#include "settings/connect/CFileSet.h"

#include "platform/Debug.h"
#include "platform/FileApi.h"
#include "platform/KernelObject.h"

namespace {

constexpr const WCHAR* kStagedSuffix = u".new";
constexpr const WCHAR* kSetAsideSuffix = u".old";

bool IsFolder(DWORD attributes)
{
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool WriteBytes(const std::u16string& path, const BYTE* data, DWORD length)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE || !file)
        return false;
    DWORD written = 0;
    const bool whole = WriteFile(file, data, length, &written, nullptr) && written == length && FlushFileBuffers(file);
    CloseHandle(file);
    return whole;
}

} // namespace

CFileSet::~CFileSet()
{
    Discard();
}

std::u16string CFileSet::StagedPath(const std::u16string& target)
{
    return target + kStagedSuffix;
}

std::u16string CFileSet::SetAsidePath(const std::u16string& target)
{
    return target + kSetAsideSuffix;
}

bool CFileSet::Stage(const std::u16string& target, const Writer& write)
{
    if (IsFolder(GetFileAttributesW(target.c_str()))) {
        NKDbgPrintfW(u"CFileSet: a folder stands at %s\n", target.c_str());
        return false;
    }
    const std::u16string staged = StagedPath(target);
    if (!write || !write(staged)) {
        DeleteFileW(staged.c_str());
        NKDbgPrintfW(u"CFileSet: %s was not written\n", staged.c_str());
        return false;
    }
    m_entries.push_back({target});
    return true;
}

bool CFileSet::StageBytes(const std::u16string& target, const BYTE* data, DWORD length)
{
    return Stage(target, [data, length](const std::u16string& staged) { return WriteBytes(staged, data, length); });
}

bool CFileSet::StageCopy(const std::u16string& target, const std::u16string& source)
{
    return Stage(target, [&source](const std::u16string& staged) {
        return CopyFileW(source.c_str(), staged.c_str(), FALSE) != FALSE;
    });
}

void CFileSet::StageRemoval(const std::u16string& target)
{
    m_entries.push_back({target, false});
}

bool CFileSet::Commit()
{
    size_t failed = m_entries.size();
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (!Place(m_entries[i], i + 1 == m_entries.size())) {
            failed = i;
            break;
        }
    }
    if (failed < m_entries.size()) {
        NKDbgPrintfW(u"CFileSet: %s could not be put in place; the old files are back\n",
                     m_entries[failed].target.c_str());
        for (size_t i = failed + 1; i-- > 0;)
            TakeBack(m_entries[i]);
        Discard();
        return false;
    }
    for (const Entry& entry : m_entries)
        DropSetAside(entry);
    m_entries.clear();
    return true;
}

void CFileSet::Discard()
{
    for (const Entry& entry : m_entries)
        if (entry.replace)
            DeleteFileW(StagedPath(entry.target).c_str());
    m_entries.clear();
}

bool CFileSet::Place(Entry& entry, bool last)
{
    const DWORD attributes = GetFileAttributesW(entry.target.c_str());
    if (IsFolder(attributes))
        return false;
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    const std::u16string aside = SetAsidePath(entry.target);
    if (last) {
        // Nothing after it can fail: replaced in one step, its old file not kept.
        if (entry.replace)
            entry.placed = MoveFileExW(StagedPath(entry.target).c_str(), entry.target.c_str(),
                                       MOVEFILE_REPLACE_EXISTING) != FALSE;
        else
            entry.placed = !exists || DeleteFileW(entry.target.c_str());
        return entry.placed;
    }
    if (!entry.replace) {
        if (exists) {
            if (!MoveFileExW(entry.target.c_str(), aside.c_str(), MOVEFILE_REPLACE_EXISTING))
                return false;
            entry.setAside = true;
        }
        entry.placed = true;
        return true;
    }
    // The old file is kept as a copy, so that the target is never missing:
    // the new one replaces it in one step.
    if (exists) {
        if (!CopyFileW(entry.target.c_str(), aside.c_str(), FALSE))
            return false;
        entry.setAside = true;
    }
    if (!MoveFileExW(StagedPath(entry.target).c_str(), entry.target.c_str(), MOVEFILE_REPLACE_EXISTING))
        return false;
    entry.placed = true;
    return true;
}

void CFileSet::TakeBack(Entry& entry)
{
    const std::u16string aside = SetAsidePath(entry.target);
    if (entry.setAside && entry.placed)
        // The old file goes back over the new one (or into the gap) in one step.
        MoveFileExW(aside.c_str(), entry.target.c_str(), MOVEFILE_REPLACE_EXISTING);
    else if (entry.setAside)
        DeleteFileW(aside.c_str()); // the target was not touched
    else if (entry.placed && entry.replace)
        DeleteFileW(entry.target.c_str()); // there was no old file
    entry.setAside = false;
    entry.placed = false;
}

// The set is in place: an old file that does not go at the first try is
// tried once more; one that still stays is replaced when its target is next
// committed.
void CFileSet::DropSetAside(const Entry& entry)
{
    if (!entry.setAside)
        return;
    const std::u16string aside = SetAsidePath(entry.target);
    if (!DeleteFileW(aside.c_str()) && !DeleteFileW(aside.c_str()))
        NKDbgPrintfW(u"CFileSet: the old %s stays beside it\n", entry.target.c_str());
}
