/*
 * Translates what Linux reports about files into the platform's error codes, attributes and times.
 * The functions hold no state, but NotFoundError and Attributes look beyond their arguments, to
 * the disk and to the sandbox's overlay. ErrorFromErrno judges by the errno value alone, so
 * telling a missing file from a missing folder takes NotFoundError.
 */
#include "platform/FileInfo.h"

#include "platform/FileApi.h"
#include "platform/Sandbox.h"

#include <cerrno>
#include <sys/stat.h>

namespace hvr {
namespace {

constexpr ULONGLONG kIntervalsPerSecond = 10'000'000;
constexpr ULONGLONG kNanosecondsPerInterval = 100;
constexpr ULONGLONG kSecondsFrom1601To1970 = 11'644'473'600;

} // namespace

DWORD FileInfo::ErrorFromErrno(int error)
{
    switch (error) {
    case 0: return ERROR_SUCCESS;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EEXIST: return ERROR_FILE_EXISTS;
    case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
    case ENOSPC:
    case EDQUOT: return ERROR_DISK_FULL;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case EBADF: return ERROR_INVALID_HANDLE;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    case EBUSY:
    case ETXTBSY: return ERROR_SHARING_VIOLATION;
    // The errno value does not tell reading from writing; FileObject::Read maps EIO to
    // ERROR_READ_FAULT itself before it comes here.
    case EIO: return ERROR_WRITE_FAULT;
    default: return ERROR_ACCESS_DENIED; // EACCES, EPERM, EROFS, EISDIR, ELOOP, EXDEV, ...
    }
}

DWORD FileInfo::NotFoundError(const std::string& linuxPath)
{
    const std::string parent = ParentOf(linuxPath);
    struct stat st {};
    // A bare name has no parent and so ends as ERROR_PATH_NOT_FOUND, as does a parent that is a
    // file.
    if (!parent.empty() && stat(parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return ERROR_FILE_NOT_FOUND;
    return ERROR_PATH_NOT_FOUND;
}

DWORD FileInfo::Attributes(bool isFolder, const std::string& linuxPath)
{
    const DWORD base = isFolder ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
    return base | Sandbox::ResolvedOverlay(linuxPath);
}

FILETIME FileInfo::FileTimeOf(const timespec& time)
{
    FILETIME result{};
    // FILETIME cannot express a time before 1601, so such a time becomes zero instead of wrapping
    // to a huge unsigned value.
    if (time.tv_sec < -static_cast<time_t>(kSecondsFrom1601To1970))
        return result;
    const ULONGLONG seconds = static_cast<ULONGLONG>(time.tv_sec + static_cast<time_t>(kSecondsFrom1601To1970));
    // Nanoseconds are cut to whole intervals: 250 ns past 1970 adds 2 to 116444736000000000.
    const ULONGLONG intervals =
        seconds * kIntervalsPerSecond + static_cast<ULONGLONG>(time.tv_nsec) / kNanosecondsPerInterval;
    result.dwLowDateTime = static_cast<DWORD>(intervals & 0xFFFFFFFF);
    result.dwHighDateTime = static_cast<DWORD>(intervals >> 32);
    return result;
}

std::string FileInfo::ParentOf(const std::string& linuxPath)
{
    const size_t slash = linuxPath.find_last_of('/');
    if (slash == std::string::npos)
        return "";
    // For "/a" the folder is the root itself; cutting at the slash would give an empty string,
    // which means no parent.
    if (slash == 0)
        return "/";
    return linuxPath.substr(0, slash);
}

} // namespace hvr
