#pragma once
// What the file calls share about files on Linux: the last-error code of an
// errno value, the platform attributes of an entry and its times.

#include "platform/Types.h"

#include <ctime>
#include <string>

namespace hvr {

class FileInfo {
public:
    // The platform's last-error code for a failed POSIX call.
    static DWORD ErrorFromErrno(int error);
    // ERROR_FILE_NOT_FOUND when the folder that would hold the path exists,
    // else ERROR_PATH_NOT_FOUND.
    static DWORD NotFoundError(const std::string& linuxPath);
    // Folder FILE_ATTRIBUTE_DIRECTORY, anything else FILE_ATTRIBUTE_ARCHIVE,
    // OR-ed with the sandbox's overlay for the path.
    static DWORD Attributes(bool isFolder, const std::string& linuxPath);
    // A POSIX time as 100-ns intervals since 1 January 1601.
    static FILETIME FileTimeOf(const timespec& time);
    // The folder part of a Linux path ("" when there is none).
    static std::string ParentOf(const std::string& linuxPath);
};

} // namespace hvr
