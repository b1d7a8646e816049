// Files of bytes written whole.

#include "settings/connect/FileBytes.h"

#include "platform/FileApi.h"
#include "platform/KernelObject.h"

namespace settings::connect {
namespace {

// Replaces a file through a sibling named target plus ".new": StageFile fills it, then
// CommitStaged moves it over the target or DropStaged deletes it, so all three must be given the
// same target string.
std::u16string StagedName(const std::u16string& target)
{
    return target + u".new";
}

} // namespace

bool StageFile(const std::u16string& target, const BYTE* data, DWORD length)
{
    const std::u16string staged = StagedName(target);
    HANDLE file = CreateFileW(staged.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    // A short write or a failed flush counts as failure too. The handle is opened without sharing,
    // so it must be closed before the delete can work.
    const bool ok = WriteFile(file, data, length, &written, nullptr) && written == length && FlushFileBuffers(file);
    CloseHandle(file);
    if (!ok)
        DeleteFileW(staged.c_str());
    return ok;
}

bool CommitStaged(const std::u16string& target)
{
    return MoveFileExW(StagedName(target).c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING) != FALSE;
}

void DropStaged(const std::u16string& target)
{
    DeleteFileW(StagedName(target).c_str());
}

} // namespace settings::connect
