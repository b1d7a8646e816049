#pragma once
// An open file behind a HANDLE: its descriptor, the access it was opened with
// and the sharing mode asked for (recorded, not enforced). Its own lock keeps
// the position and each read, write, seek and truncation whole when threads
// share the handle. Each operation answers a last-error code (ERROR_SUCCESS
// when it succeeded).

#include "platform/KernelObject.h"
#include "platform/Types.h"

#include <mutex>
#include <string>

namespace hvr {

class FileObject : public KernelObject {
public:
    FileObject(int descriptor, std::string linuxPath, bool canRead, bool canWrite, DWORD shareMode);
    ~FileObject() override;
    FileObject(const FileObject&) = delete;
    FileObject& operator=(const FileObject&) = delete;

    DWORD Read(void* buffer, DWORD count, DWORD& done);
    DWORD Write(const void* buffer, DWORD count, DWORD& done);
    // Moves the position by distance from the start, the position or the end
    // (FILE_BEGIN, FILE_CURRENT, FILE_END). A position below 0 or above
    // maxPosition is refused and the position kept.
    DWORD Seek(LONGLONG distance, DWORD method, ULONGLONG maxPosition, ULONGLONG& position);
    // Cuts or extends the file to the current position.
    DWORD SetEnd();
    DWORD Size(ULONGLONG& size);
    DWORD Flush();

    DWORD ShareMode() const { return m_shareMode; }
    const std::string& LinuxPath() const { return m_linuxPath; }

private:
    std::mutex m_mutex;
    const int m_descriptor;
    const std::string m_linuxPath;
    const bool m_canRead;
    const bool m_canWrite;
    const DWORD m_shareMode;
};

} // namespace hvr
