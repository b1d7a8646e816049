/*
 * Wraps one descriptor and lets the kernel keep the file position, which reads, writes and seeks
 * move and SetEnd uses as the new length. The access flags fixed at construction are checked
 * before the lock, as they cannot change. Operations that use the descriptor hold the object's
 * mutex throughout, so a multi-step one such as a looped read is not interleaved with another
 * thread's seek. Failures come back as error codes, and errno is read right after the failing
 * call.
 */
#include "platform/FileObject.h"

#include "platform/FileApi.h"
#include "platform/FileInfo.h"

#include <cerrno>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace hvr {
namespace {

constexpr LONGLONG kMaxOffset = std::numeric_limits<off_t>::max();

} // namespace

FileObject::FileObject(int descriptor, std::string linuxPath, bool canRead, bool canWrite, DWORD shareMode)
    : m_descriptor(descriptor), m_linuxPath(std::move(linuxPath)), m_canRead(canRead), m_canWrite(canWrite),
      m_shareMode(shareMode)
{
}

// The object owns its descriptor and cannot be copied, so the descriptor is closed once, here.
FileObject::~FileObject()
{
    if (m_descriptor >= 0)
        close(m_descriptor);
}

DWORD FileObject::Read(void* buffer, DWORD count, DWORD& done)
{
    done = 0;
    if (!m_canRead)
        return ERROR_ACCESS_DENIED;
    std::lock_guard lock(m_mutex);
    auto* bytes = static_cast<unsigned char*>(buffer);
    // read may return fewer bytes than asked, so the loop goes on until the count is met, the file
    // ends or an error occurs. On an error, done still holds the bytes already read, and the
    // position has moved past them.
    while (done < count) {
        const ssize_t n = read(m_descriptor, bytes + done, count - done);
        // A signal interrupted the call before any data was transferred, so trying again loses and
        // repeats nothing.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno == EIO ? ERROR_READ_FAULT : FileInfo::ErrorFromErrno(errno);
        if (n == 0)
            break; // end of file: what was read counts, the call succeeds
        done += static_cast<DWORD>(n);
    }
    return ERROR_SUCCESS;
}

DWORD FileObject::Write(const void* buffer, DWORD count, DWORD& done)
{
    done = 0;
    if (!m_canWrite)
        return ERROR_ACCESS_DENIED;
    std::lock_guard lock(m_mutex);
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    while (done < count) {
        const ssize_t n = write(m_descriptor, bytes + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return FileInfo::ErrorFromErrno(errno);
        // No progress without an error would make this loop spin forever, so it is reported as a
        // full disk.
        if (n == 0)
            return ERROR_DISK_FULL;
        done += static_cast<DWORD>(n);
    }
    return ERROR_SUCCESS;
}

DWORD FileObject::Seek(LONGLONG distance, DWORD method, ULONGLONG maxPosition, ULONGLONG& position)
{
    std::lock_guard lock(m_mutex);
    LONGLONG base = 0;
    if (method == FILE_CURRENT) {
        const off_t current = lseek(m_descriptor, 0, SEEK_CUR);
        if (current < 0)
            return FileInfo::ErrorFromErrno(errno);
        base = current;
    } else if (method == FILE_END) {
        struct stat st {};
        if (fstat(m_descriptor, &st) != 0)
            return FileInfo::ErrorFromErrno(errno);
        base = st.st_size;
    } else if (method != FILE_BEGIN) {
        return ERROR_INVALID_PARAMETER;
    }
    // The first test compares against the remaining room, so the sum in the second cannot
    // overflow. With base 100, a distance of -101 gives -1 and is refused.
    if ((distance > 0 && base > kMaxOffset - distance) || base + distance < 0)
        return ERROR_INVALID_PARAMETER;
    const LONGLONG target = base + distance;
    if (static_cast<ULONGLONG>(target) > maxPosition)
        return ERROR_INVALID_PARAMETER;
    // The descriptor moves only after every check has passed. A target past the end is accepted,
    // and the file does not grow until something is written there or SetEnd is called.
    if (lseek(m_descriptor, static_cast<off_t>(target), SEEK_SET) < 0)
        return FileInfo::ErrorFromErrno(errno);
    position = static_cast<ULONGLONG>(target);
    return ERROR_SUCCESS;
}

DWORD FileObject::SetEnd()
{
    if (!m_canWrite)
        return ERROR_ACCESS_DENIED;
    std::lock_guard lock(m_mutex);
    const off_t current = lseek(m_descriptor, 0, SEEK_CUR);
    if (current < 0)
        return FileInfo::ErrorFromErrno(errno);
    int result;
    do {
        // ftruncate leaves the position where it is, so the next write continues at the new end.
        result = ftruncate(m_descriptor, current);
    } while (result != 0 && errno == EINTR);
    return result == 0 ? ERROR_SUCCESS : FileInfo::ErrorFromErrno(errno);
}

DWORD FileObject::Size(ULONGLONG& size)
{
    std::lock_guard lock(m_mutex);
    struct stat st {};
    if (fstat(m_descriptor, &st) != 0)
        return FileInfo::ErrorFromErrno(errno);
    size = static_cast<ULONGLONG>(st.st_size);
    return ERROR_SUCCESS;
}

DWORD FileObject::Flush()
{
    if (!m_canWrite)
        return ERROR_ACCESS_DENIED;
    std::lock_guard lock(m_mutex);
    return fsync(m_descriptor) == 0 ? ERROR_SUCCESS : FileInfo::ErrorFromErrno(errno);
}

} // namespace hvr
