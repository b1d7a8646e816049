/*
 * Carries out Windows-style file calls on Linux files. A call that takes a path has the Sandbox
 * turn it into a Linux path, and a call that takes a handle looks its FileObject or FileSearch up
 * in the HandleTable. System errors come back as last-error codes; failed changes are also told to
 * FileErrors, while ordinary answers such as a missing file mostly just set the code. FileFaults
 * can make a changing step fail on purpose, and calls that add or remove names tell FolderListing
 * to forget the paths.
 */
#include "platform/FileApi.h"

#include "platform/Debug.h"
#include "platform/FileErrors.h"
#include "platform/FileFaults.h"
#include "platform/FileInfo.h"
#include "platform/FolderListing.h"
#include "platform/FileObject.h"
#include "platform/FileSearch.h"
#include "platform/Library.h"
#include "platform/Sandbox.h"
#include "platform/Unicode.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <limits>
#include <memory>
#include <mutex>
#include <random>
#include <string_view>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

using hvr::FileChange;
using hvr::FileErrors;
using hvr::FileFault;
using hvr::FileFaults;
using hvr::FileInfo;
using hvr::FileObject;
using hvr::FileSearch;
using hvr::HandleTable;
using hvr::FileStep;
using hvr::Sandbox;

namespace {

constexpr mode_t kNewFileMode = 0666;   // before the umask
constexpr mode_t kNewFolderMode = 0777; // before the umask
// The permission bits with set-user-ID, set-group-ID and sticky, but without the file type that
// st_mode also holds.
constexpr mode_t kPermissionBits = 07777;
// The attributes SetFileAttributesW passes on; other bits in its argument are dropped without an
// error.
constexpr DWORD kSettableAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                      FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_TEMPORARY;
constexpr DWORD kKnownMoveFlags = MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED | MOVEFILE_WRITE_THROUGH;
// Serves both as the highest position that fits in 32 bits and as the mask for the low half of a
// 64-bit value.
constexpr ULONGLONG kLowPartMax = 0xFFFFFFFF;
constexpr size_t kCopyChunk = 64 * 1024;
// Bounds the create-or-open loop, which could otherwise go on as long as another process keeps
// making and deleting the file.
constexpr int kCreateAttempts = 8;
constexpr int kTemporaryNameAttempts = 16;

// Refusals of bad arguments: a debug line, the last error, the failure value.
BOOL Refuse(LPCWSTR call, LPCWSTR why, DWORD error)
{
    // The debug line comes first so that nothing done while logging can change the error the
    // caller will read.
    NKDbgPrintfW(u"%s: %s\n", call, why);
    SetLastError(error);
    return FALSE;
}

// Refuse does the logging and sets the error; only the failure value differs for calls that return
// a handle.
HANDLE RefuseHandle(LPCWSTR call, LPCWSTR why, DWORD error)
{
    Refuse(call, why, error);
    return INVALID_HANDLE_VALUE;
}

BOOL Fail(DWORD error)
{
    SetLastError(error);
    return FALSE;
}

BOOL Succeed()
{
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

// A change that failed: told to the program's reporter (FileErrors), then
// the failure value with the error set.
BOOL FailChange(FileChange change, LPCWSTR path, DWORD error, LPCWSTR target = nullptr)
{
    // The reporter runs before the error is set, so whatever it calls cannot replace the code
    // meant for the caller.
    FileErrors::Report(change, path, error, target);
    return Fail(error);
}

// A failed create or open counts as a failed Write for the reporter.
HANDLE FailOpenForChange(LPCWSTR path, DWORD error)
{
    FailChange(FileChange::Write, path, error);
    return INVALID_HANDLE_VALUE;
}

// The unit path of a Linux path below the root ("\HVRFlash\x.cfg"), made
// only when a write to an open file fails.
std::u16string UnitPathOf(const std::string& linuxPath)
{
    const std::string root = Sandbox::Root();
    std::string_view below(linuxPath);
    // With the root "/srv/unit", the path "/srv/unit/a/b.cfg" is cut to "/a/b.cfg" and becomes
    // "\a\b.cfg". A path that does not start with the root is converted whole.
    if (below.compare(0, root.size(), root) == 0)
        below.remove_prefix(root.size());
    std::u16string path = hvr::FromUtf8Lossy(below);
    std::replace(path.begin(), path.end(), u'/', u'\\');
    // A root that ends in a slash takes the leading separator with it, and the root itself leaves
    // nothing; both get their backslash back here.
    if (path.empty() || path.front() != u'\\')
        path.insert(path.begin(), u'\\');
    return path;
}

// Calls on a handle have no device path from the caller, so one is rebuilt from the Linux path the
// FileObject keeps. The temporary string lives until FailChange returns, which keeps the pointer
// valid for the reporter.
BOOL FailWrite(const FileObject& file, DWORD error)
{
    return FailChange(FileChange::Write, UnitPathOf(file.LinuxPath()).c_str(), error);
}

// A test's fault for this changing step: true (with the error set, and told
// as a failed change) when the call must fail without changing anything.
bool FaultAt(FileStep step, FileChange change, LPCWSTR path, LPCWSTR target = nullptr)
{
    // Any fault but None fails the step here, whatever its kind. Callers ask after their own
    // checks and just before the system call, so a call refused earlier does not reach the fault.
    const FileFault fault = FileFaults::Hit(step);
    if (fault == FileFault::None)
        return false;
    FailChange(change, path, FileFaults::ErrorOf(fault), target);
    return true;
}

// Resolves a device path for a call; ERROR_SUCCESS or the code to fail with.
DWORD ResolveFor(LPCWSTR call, LPCWSTR devicePath, std::string& linuxPath)
{
    if (!devicePath) {
        NKDbgPrintfW(u"%s: no path\n", call);
        return ERROR_INVALID_PARAMETER;
    }
    switch (Sandbox::ResolvePath(devicePath, linuxPath)) {
    case Sandbox::Resolution::Resolved:
        return ERROR_SUCCESS;
    case Sandbox::Resolution::ThroughLink:
        NKDbgPrintfW(u"%s: \"%s\" names a symbolic link, which is not followed\n", call, devicePath);
        return ERROR_ACCESS_DENIED;
    case Sandbox::Resolution::Invalid:
        break;
    }
    // An empty path gets the same error as an invalid one but no debug line.
    if (*devicePath != 0)
        NKDbgPrintfW(u"%s: path is not valid UTF-16\n", call);
    return ERROR_PATH_NOT_FOUND;
}

enum class EntryKind { Missing, File, Folder, Other };

// The kind of the entry at a resolved path, links not followed; the errno of a
// failed look-up other than a missing entry is returned through error.
EntryKind KindAt(const std::string& linuxPath, int* error = nullptr)
{
    struct stat st {};
    // Every failed look-up reads as Missing, even one refused for lack of permission, so a caller
    // that must tell them apart passes error. It is left untouched when the look-up succeeds. A
    // symbolic link comes out as Other, because lstat describes the link itself.
    if (lstat(linuxPath.c_str(), &st) != 0) {
        if (error)
            *error = errno;
        return EntryKind::Missing;
    }
    if (S_ISDIR(st.st_mode))
        return EntryKind::Folder;
    return S_ISREG(st.st_mode) ? EntryKind::File : EntryKind::Other;
}

// ENOENT and ENOTDIR both mean that the name leads nowhere, and NotFoundError chooses the code for
// that path. Any other errno, such as EACCES, is translated as it stands.
DWORD MissingError(const std::string& linuxPath, int error)
{
    if (error == ENOENT || error == ENOTDIR)
        return FileInfo::NotFoundError(linuxPath);
    return FileInfo::ErrorFromErrno(error);
}

// Gives null for the two values that stand for no handle, so callers need a single test. The
// shared pointer they hold keeps the object alive until their call ends, even if another thread
// closes the handle meanwhile.
template <class T>
std::shared_ptr<T> ObjectOf(HANDLE handle)
{
    if (!handle || handle == INVALID_HANDLE_VALUE)
        return nullptr;
    return HandleTable::Get<T>(handle);
}

int OpenFlags(bool read, bool write)
{
    // A handle asked for with neither right still needs a descriptor, and falls to O_RDONLY.
    // O_NOFOLLOW makes the open fail if the last name became a symbolic link after the check, and
    // O_CLOEXEC keeps the descriptor out of programs started later.
    const int access = read && write ? O_RDWR : (write ? O_WRONLY : O_RDONLY);
    // O_NONBLOCK keeps a FIFO that appeared since the check from blocking the
    // open; it changes nothing for regular files.
    return access | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK;
}

// Repeats an open that a signal interrupted. The mode only matters when the flags include O_CREAT;
// errno is left for the caller when the result is negative.
int OpenRetrying(const std::string& path, int flags)
{
    int fd;
    do {
        fd = open(path.c_str(), flags, kNewFileMode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Opens (or creates) the file as the disposition says; existed tells whether
// the file was there before. ERROR_SUCCESS or the code to fail with.
DWORD OpenForDisposition(const std::string& path, int flags, DWORD disposition, int& fd, bool& existed)
{
    fd = -1;
    // Right at once for the three single-try dispositions: a successful CREATE_NEW made the file,
    // and the two that need an existing file found it. The loop below sets it again for the
    // others.
    existed = disposition != CREATE_NEW;
    switch (disposition) {
    // O_EXCL lets the kernel test and create in one step, so two callers cannot both believe they
    // made the file.
    case CREATE_NEW: fd = OpenRetrying(path, flags | O_CREAT | O_EXCL); break;
    case OPEN_EXISTING: fd = OpenRetrying(path, flags); break;
    case TRUNCATE_EXISTING: fd = OpenRetrying(path, flags | O_TRUNC); break;
    default:
        // OPEN_ALWAYS and CREATE_ALWAYS: create, else open what is there; a
        // file deleted between the two tries is created on the next round.
        for (int attempt = 0; attempt < kCreateAttempts && fd < 0; ++attempt) {
            // Trying the exclusive create first is what tells a new file from an old one. When the
            // file is there this fails with EEXIST, the second open takes it and existed becomes
            // true.
            fd = OpenRetrying(path, flags | O_CREAT | O_EXCL);
            existed = false;
            if (fd >= 0 || errno != EEXIST)
                break;
            // CREATE_ALWAYS empties the file it finds; OPEN_ALWAYS keeps its contents.
            fd = OpenRetrying(path, flags | (disposition == CREATE_ALWAYS ? O_TRUNC : 0));
            existed = true;
            if (fd < 0 && errno != ENOENT)
                break;
        }
        break;
    }
    if (fd >= 0)
        return ERROR_SUCCESS;
    const int error = errno;
    // An exclusive create does not need the file to be there, so ENOENT can only mean that a
    // folder on the way is missing.
    if (error == ENOENT)
        return disposition == CREATE_NEW ? ERROR_PATH_NOT_FOUND : FileInfo::NotFoundError(path);
    return FileInfo::ErrorFromErrno(error);
}

// Asks about the descriptor rather than the name, so it describes what was really opened even if
// the name was given to something else after KindAt looked.
bool IsRegularDescriptor(int fd)
{
    struct stat st {};
    return fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

// An open that failed only because the file is not there (opening an
// existing one) or is there already (making a new one).
bool IsAnswerToOpen(DWORD disposition, DWORD error)
{
    if (disposition == OPEN_EXISTING || disposition == TRUNCATE_EXISTING)
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    if (disposition == CREATE_NEW)
        return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS;
    // OPEN_ALWAYS and CREATE_ALWAYS accept both a present and an absent file, so none of their
    // failures is an ordinary answer.
    return false;
}

} // namespace

// Checks the arguments, resolves the path, rejects anything but a regular or missing file, opens
// it as the disposition says and puts a FileObject in the handle table. The unnamed parameters
// (security attributes, flags and template) have no effect.
HANDLE CreateFileW(LPCWSTR fileName, DWORD desiredAccess, DWORD shareMode, LPSECURITY_ATTRIBUTES, DWORD creationDisposition,
                   DWORD, HANDLE)
{
    constexpr LPCWSTR kCall = u"CreateFileW";
    // The range test relies on the five dispositions being consecutive numbers, with CREATE_NEW
    // the lowest and TRUNCATE_EXISTING the highest.
    if (creationDisposition < CREATE_NEW || creationDisposition > TRUNCATE_EXISTING)
        return RefuseHandle(kCall, u"unknown creation disposition", ERROR_INVALID_PARAMETER);
    const bool read = (desiredAccess & GENERIC_READ) != 0;
    const bool write = (desiredAccess & GENERIC_WRITE) != 0;
    if (creationDisposition == TRUNCATE_EXISTING && !write)
        return RefuseHandle(kCall, u"TRUNCATE_EXISTING needs GENERIC_WRITE", ERROR_INVALID_PARAMETER);
    // Writing, or creating: a failure is a failed change.
    const bool changes = write || creationDisposition != OPEN_EXISTING;
    // Programs often open a file just to see whether it is there, so such answers only set the
    // error. Other failures are reported when the call would have written or created.
    const auto fail = [&](DWORD error) {
        if (changes && !IsAnswerToOpen(creationDisposition, error))
            return FailOpenForChange(fileName, error);
        SetLastError(error);
        return INVALID_HANDLE_VALUE;
    };
    std::string path;
    if (const DWORD error = ResolveFor(kCall, fileName, path); error != ERROR_SUCCESS)
        return fail(error);
    // A missing file is not rejected here: whether that is a failure depends on the disposition,
    // and the open itself decides it.
    const EntryKind kind = KindAt(path);
    if (kind == EntryKind::Folder || kind == EntryKind::Other)
        return fail(ERROR_ACCESS_DENIED);
    // Creating always truncates, which needs a writable descriptor underneath.
    const bool truncates = creationDisposition == CREATE_ALWAYS;
    // Asked before the open, because the open may already create or empty the file.
    if (changes && FaultAt(FileStep::Create, FileChange::Write, fileName))
        return INVALID_HANDLE_VALUE;
    int fd = -1;
    bool existed = false;
    const DWORD error = OpenForDisposition(path, OpenFlags(read, write || truncates), creationDisposition, fd, existed);
    if (error != ERROR_SUCCESS)
        return fail(error);
    // No FileObject has been given the descriptor yet, so it has to be closed here.
    if (!IsRegularDescriptor(fd)) {
        close(fd);
        return fail(ERROR_ACCESS_DENIED);
    }
    // Opening a file that was already there leaves the folder's names as they were, so only a new
    // one matters.
    if (!existed)
        hvr::FolderListing::Forget(path);
    // The object gets the rights the caller asked for, not those of the descriptor: CREATE_ALWAYS
    // with GENERIC_READ alone opens with O_RDWR, yet write is false here.
    HANDLE handle = HandleTable::Insert(std::make_shared<FileObject>(fd, path, read, write, shareMode));
    const bool reportsExisting = creationDisposition == OPEN_ALWAYS || creationDisposition == CREATE_ALWAYS;
    // ERROR_ALREADY_EXISTS comes with a valid handle and is no failure; callers must test the
    // handle, not the last error, to learn whether the open worked.
    SetLastError(existed && reportsExisting ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return handle;
}

BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead, LPOVERLAPPED overlapped)
{
    constexpr LPCWSTR kCall = u"ReadFile";
    // Cleared before any check, so a refused call does not leave an old count that looks like data
    // read.
    if (bytesRead)
        *bytesRead = 0;
    if (overlapped)
        return Refuse(kCall, u"overlapped reads are not offered", ERROR_INVALID_PARAMETER);
    if (!bytesRead)
        return Refuse(kCall, u"no count to report the bytes read", ERROR_INVALID_PARAMETER);
    if (!buffer && bytesToRead > 0)
        return Refuse(kCall, u"no buffer", ERROR_INVALID_PARAMETER);
    auto object = ObjectOf<FileObject>(file);
    if (!object)
        return Refuse(kCall, u"not an open file", ERROR_INVALID_HANDLE);
    // Reading nothing succeeds without touching the file, and the buffer may then be null, but the
    // handle must still be valid.
    if (bytesToRead == 0)
        return Succeed();
    const DWORD error = object->Read(buffer, bytesToRead, *bytesRead);
    // A failed read changes nothing, so the error is set without telling the reporter.
    return error == ERROR_SUCCESS ? Succeed() : Fail(error);
}

BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD bytesToWrite, LPDWORD bytesWritten, LPOVERLAPPED overlapped)
{
    constexpr LPCWSTR kCall = u"WriteFile";
    // As in ReadFile, the count is cleared first so that every early return leaves zero.
    if (bytesWritten)
        *bytesWritten = 0;
    if (overlapped)
        return Refuse(kCall, u"overlapped writes are not offered", ERROR_INVALID_PARAMETER);
    if (!bytesWritten)
        return Refuse(kCall, u"no count to report the bytes written", ERROR_INVALID_PARAMETER);
    if (!buffer && bytesToWrite > 0)
        return Refuse(kCall, u"no buffer", ERROR_INVALID_PARAMETER);
    auto object = ObjectOf<FileObject>(file);
    if (!object)
        return Refuse(kCall, u"not an open file", ERROR_INVALID_HANDLE);
    // Returns before the fault is asked for, so an empty write cannot meet one.
    if (bytesToWrite == 0)
        return Succeed();
    const FileFault fault = FileFaults::Hit(FileStep::Write);
    // This fault fails before anything goes out, so the count stays zero.
    if (fault == FileFault::Error)
        return FailWrite(*object, FileFaults::ErrorOf(fault));
    // For 9 bytes the integer division asks for 4. A short write then returns TRUE, so a caller
    // notices it only by comparing the count; any other fault fails after those 4 bytes are
    // already in the file.
    if (fault != FileFault::None) {
        // Half the bytes go out; a short write reports success with that count.
        const DWORD error = object->Write(buffer, bytesToWrite / 2, *bytesWritten);
        if (error != ERROR_SUCCESS)
            return FailWrite(*object, error);
        return fault == FileFault::ShortWrite ? Succeed() : FailWrite(*object, FileFaults::ErrorOf(fault));
    }
    const DWORD error = object->Write(buffer, bytesToWrite, *bytesWritten);
    return error == ERROR_SUCCESS ? Succeed() : FailWrite(*object, error);
}

DWORD SetFilePointer(HANDLE file, LONG distanceToMove, PLONG distanceToMoveHigh, DWORD moveMethod)
{
    auto object = ObjectOf<FileObject>(file);
    if (!object) {
        Refuse(u"SetFilePointer", u"not an open file", ERROR_INVALID_HANDLE);
        return INVALID_SET_FILE_POINTER;
    }
    // Without a high part the distance is a signed 32-bit value and the new
    // position must fit in 32 bits.
    LONGLONG distance = distanceToMove;
    // The limit is handed to Seek together with the distance, so the check can be made before the
    // position is reported in too few bits.
    ULONGLONG maxPosition = kLowPartMax;
    if (distanceToMoveHigh) {
        // The low part goes through DWORD so that its sign does not spread into the high half:
        // high 0 with low bits 0x80000000 must mean 2147483648, not a negative distance. High -1
        // with low -1 gives all ones, which is -1 as a signed value.
        const ULONGLONG combined = (static_cast<ULONGLONG>(static_cast<DWORD>(*distanceToMoveHigh)) << 32) |
                                   static_cast<DWORD>(distanceToMove);
        distance = static_cast<LONGLONG>(combined);
        maxPosition = std::numeric_limits<LONGLONG>::max();
    }
    ULONGLONG position = 0;
    const DWORD error = object->Seek(distance, moveMethod, maxPosition, position);
    if (error != ERROR_SUCCESS) {
        SetLastError(error);
        return INVALID_SET_FILE_POINTER;
    }
    // Position 0x100000010 is returned as high part 1 and low part 0x10. On failure the caller's
    // high part is left as it was.
    if (distanceToMoveHigh)
        *distanceToMoveHigh = static_cast<LONG>(position >> 32);
    SetLastError(ERROR_SUCCESS); // a low part of 0xFFFFFFFF is then a position, not a failure
    return static_cast<DWORD>(position & kLowPartMax);
}

BOOL SetEndOfFile(HANDLE file)
{
    auto object = ObjectOf<FileObject>(file);
    if (!object)
        return Refuse(u"SetEndOfFile", u"not an open file", ERROR_INVALID_HANDLE);
    // Any kind of fault fails the call before the file's length is touched.
    if (const FileFault fault = FileFaults::Hit(FileStep::Truncate); fault != FileFault::None)
        return FailWrite(*object, FileFaults::ErrorOf(fault));
    const DWORD error = object->SetEnd();
    return error == ERROR_SUCCESS ? Succeed() : FailWrite(*object, error);
}

DWORD GetFileSize(HANDLE file, LPDWORD fileSizeHigh)
{
    auto object = ObjectOf<FileObject>(file);
    if (!object) {
        Refuse(u"GetFileSize", u"not an open file", ERROR_INVALID_HANDLE);
        return INVALID_FILE_SIZE;
    }
    ULONGLONG size = 0;
    if (const DWORD error = object->Size(size); error != ERROR_SUCCESS) {
        SetLastError(error);
        return INVALID_FILE_SIZE;
    }
    if (fileSizeHigh)
        *fileSizeHigh = static_cast<DWORD>(size >> 32);
    // A file of 4294967295 bytes has the low half 0xFFFFFFFF, the same value as INVALID_FILE_SIZE.
    // The cleared error is how a caller tells that size from a failure.
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(size & kLowPartMax);
}

BOOL FlushFileBuffers(HANDLE file)
{
    auto object = ObjectOf<FileObject>(file);
    if (!object)
        return Refuse(u"FlushFileBuffers", u"not an open file", ERROR_INVALID_HANDLE);
    if (const FileFault fault = FileFaults::Hit(FileStep::Flush); fault != FileFault::None)
        return FailWrite(*object, FileFaults::ErrorOf(fault));
    const DWORD error = object->Flush();
    // Reported as a failed write, since bytes from earlier successful writes may not have reached
    // the disk.
    return error == ERROR_SUCCESS ? Succeed() : FailWrite(*object, error);
}

DWORD GetFileAttributesW(LPCWSTR fileName)
{
    std::string path;
    if (const DWORD error = ResolveFor(u"GetFileAttributesW", fileName, path); error != ERROR_SUCCESS) {
        SetLastError(error);
        return INVALID_FILE_ATTRIBUTES;
    }
    int lookupError = 0;
    const EntryKind kind = KindAt(path, &lookupError);
    if (kind == EntryKind::Missing) {
        // A missing file is an ordinary answer to this question, so only the error is set and
        // nothing is reported.
        SetLastError(MissingError(path, lookupError));
        return INVALID_FILE_ATTRIBUTES;
    }
    // Anything that is not a folder, including an Other entry, is described in the same way as a
    // file.
    return FileInfo::Attributes(kind == EntryKind::Folder, path);
}

BOOL SetFileAttributesW(LPCWSTR fileName, DWORD attributes)
{
    std::string path;
    if (const DWORD error = ResolveFor(u"SetFileAttributesW", fileName, path); error != ERROR_SUCCESS)
        return Fail(error);
    int lookupError = 0;
    if (KindAt(path, &lookupError) == EntryKind::Missing)
        return Fail(MissingError(path, lookupError));
    // The attributes go to the Sandbox's overlay for this path, and no Linux permission is changed
    // here. READONLY with DIRECTORY (0x11) is stored as READONLY (0x01), since the mask has no
    // folder bit.
    Sandbox::SetResolvedOverlay(path, attributes & kSettableAttributes);
    return Succeed();
}

namespace {

// A fresh, empty file beside target, for writing a replacement into.
int CreateTemporaryBeside(const std::string& target, std::string& temporary)
{
    // One generator serves all threads, and drawing a number changes its state, so each draw is
    // made under this lock.
    static std::mutex mutex;
    static std::mt19937 random{std::random_device{}()};
    // Using the target's own folder keeps both names on one file system, which the later rename or
    // link needs.
    const std::string folder = FileInfo::ParentOf(target);
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        unsigned number;
        {
            std::lock_guard lock(mutex);
            number = static_cast<unsigned>(random());
        }
        char name[32];
        // The name takes 21 characters and a terminator, well within the 32 of the buffer: 9
        // before the number, 8 hexadecimal digits and 4 after.
        std::snprintf(name, sizeof name, ".hvrcopy-%08x.tmp", number);
        // A parent of "/" is dropped so that the path does not start with two slashes.
        temporary = (folder == "/" ? std::string() : folder) + "/" + name;
        const int fd = OpenRetrying(temporary, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW);
        // Only a name already taken is worth another number; any other failure goes back with
        // errno still set for the caller.
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// Copies every byte of in to out; the errno of a failure, else 0.
int CopyBytes(int in, int out)
{
    std::vector<unsigned char> chunk(kCopyChunk);
    for (;;) {
        const ssize_t got = read(in, chunk.data(), chunk.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return errno;
        if (got == 0)
            return 0;
        // A write may take fewer bytes than offered: if 40000 of 65536 go out, the next round
        // offers the remaining 25536 from that offset.
        for (ssize_t put = 0; put < got;) {
            const ssize_t n = write(out, chunk.data() + put, static_cast<size_t>(got - put));
            if (n < 0 && errno == EINTR)
                continue;
            // A write of zero bytes sets no errno and would repeat forever, so it is treated as a
            // full disk.
            if (n <= 0)
                return n < 0 ? errno : ENOSPC;
            put += n;
        }
    }
}

// Copies source into a temporary file beside target (permissions and times of
// the source kept, data on disk); the errno of a failure, else 0.
int CopyToTemporary(const std::string& source, const std::string& target, std::string& temporary)
{
    const int in = OpenRetrying(source, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (in < 0)
        return errno;
    struct stat st {};
    // Checked on the open descriptor, so the entry tested is the one whose bytes are copied.
    if (fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(in);
        return EACCES;
    }
    const int out = CreateTemporaryBeside(target, temporary);
    if (out < 0) {
        // Saved before close, which may change errno.
        const int error = errno;
        close(in);
        return error;
    }
    int error = CopyBytes(in, out);
    if (error == 0) {
        // Set by fchmod because the mode given at creation is reduced by the umask. The times
        // follow the copying, since each write would move the modification time again. A failure
        // of either does not fail the copy.
        fchmod(out, st.st_mode & kPermissionBits);
        const timespec times[2] = {st.st_atim, st.st_mtim};
        futimens(out, times);
        // The data must be on disk before the file takes the target's name; otherwise a crash
        // could leave that name on incomplete contents.
        if (fsync(out) != 0)
            error = errno;
    }
    close(in);
    // Closing can bring up a late write error, which counts only if no earlier one is to be
    // returned.
    if (close(out) != 0 && error == 0)
        error = errno;
    // On failure the temporary file is removed here, so the caller has nothing to clean up.
    if (error != 0)
        unlink(temporary.c_str());
    return error;
}

// Puts the temporary file in target's place: over it, or only where nothing
// is (link() fails when the name is taken). The errno of a failure, else 0.
int PlaceTemporary(const std::string& temporary, const std::string& target, bool replace)
{
    int error = 0;
    if (replace) {
        // The rename swaps the name in one step: others see either the whole old file or the whole
        // new one.
        if (rename(temporary.c_str(), target.c_str()) != 0)
            error = errno;
    } else {
        if (link(temporary.c_str(), target.c_str()) != 0)
            error = errno;
        // After a successful link the file has two names, and removing this one leaves it under
        // the target's. After a failed link this removes the unused copy.
        unlink(temporary.c_str());
    }
    // A successful rename already took the temporary name away; only a failed one leaves it to be
    // deleted.
    if (error != 0 && replace)
        unlink(temporary.c_str());
    return error;
}

// Renames without replacing an existing target; the errno of a failure, else 0.
int RenameNoReplace(const std::string& from, const std::string& to)
{
    // With this flag the kernel tests the target and renames in one step, so a file that appears
    // at the last moment is not overwritten.
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    // These two codes mean that the flag or the call is not supported; others, such as EEXIST, are
    // the real result.
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // The file system cannot rename without replacing: check, then rename.
    if (KindAt(to) != EntryKind::Missing)
        return EEXIST;
    return rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// A rename changes the folder's entries, not the file, so the folder itself is what must reach the
// disk. Failures are ignored, as the move has already taken place.
void SyncFolder(const std::string& folder)
{
    const int fd = OpenRetrying(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    fsync(fd);
    close(fd);
}

// Resolves both paths of a copy or move; ERROR_SUCCESS or the code to fail with.
DWORD ResolvePair(LPCWSTR call, LPCWSTR from, LPCWSTR to, std::string& fromPath, std::string& toPath)
{
    // Stops at the first path that fails, leaving toPath as it was given.
    if (const DWORD error = ResolveFor(call, from, fromPath); error != ERROR_SUCCESS)
        return error;
    return ResolveFor(call, to, toPath);
}

// Shared by MoveFileW and MoveFileExW: checks flags, paths, source and target in turn, renames,
// then lets the overlays follow the new name.
BOOL Move(LPCWSTR call, LPCWSTR existingFileName, LPCWSTR newFileName, DWORD flags)
{
    if ((flags & ~kKnownMoveFlags) != 0)
        return Refuse(call, u"unsupported flags", ERROR_INVALID_PARAMETER);
    const auto failMove = [&](DWORD error) {
        return FailChange(FileChange::Move, existingFileName, error, newFileName);
    };
    std::string from;
    std::string to;
    if (const DWORD error = ResolvePair(call, existingFileName, newFileName, from, to); error != ERROR_SUCCESS)
        return failMove(error);
    if (Sandbox::IsRoot(from) || Sandbox::IsRoot(to))
        return Refuse(call, u"the root folder cannot be moved or replaced", ERROR_ACCESS_DENIED);
    int lookupError = 0;
    // A missing source is an ordinary answer, returned without a report; so is an occupied target
    // when replacing was not asked for.
    if (KindAt(from, &lookupError) == EntryKind::Missing)
        return Fail(MissingError(from, lookupError));
    const bool replace = (flags & MOVEFILE_REPLACE_EXISTING) != 0;
    const EntryKind targetKind = KindAt(to);
    if (targetKind != EntryKind::Missing && !replace)
        return Fail(ERROR_ALREADY_EXISTS);
    // An existing folder cannot be replaced. Equal paths are let through, since renaming an entry
    // onto itself changes nothing and succeeds.
    if (targetKind == EntryKind::Folder && from != to)
        return failMove(ERROR_ACCESS_DENIED);
    if (FaultAt(FileStep::Move, FileChange::Move, existingFileName, newFileName))
        return FALSE;
    // The errno is taken as a value at once, because the Forget calls that follow might change it.
    const int error = replace ? (rename(from.c_str(), to.c_str()) == 0 ? 0 : errno) : RenameNoReplace(from, to);
    hvr::FolderListing::Forget(from);
    hvr::FolderListing::Forget(to);
    // The target was looked at earlier, so these codes mean that something appeared there in the
    // meantime.
    if (error == EEXIST || error == ENOTEMPTY)
        return Fail(ERROR_ALREADY_EXISTS);
    if (error == ENOENT)
        return failMove(ERROR_PATH_NOT_FOUND); // the target's folder is missing
    if (error != 0)
        return failMove(FileInfo::ErrorFromErrno(error));
    // Attributes are kept by path, so they have to move with the entry. Equal paths leave them
    // where they are.
    if (from != to)
        Sandbox::MoveResolvedOverlays(from, to);
    if (flags & MOVEFILE_WRITE_THROUGH)
        SyncFolder(FileInfo::ParentOf(to));
    return Succeed();
}

} // namespace

BOOL CopyFileW(LPCWSTR existingFileName, LPCWSTR newFileName, BOOL failIfExists)
{
    constexpr LPCWSTR kCall = u"CopyFileW";
    const auto failCopy = [&](DWORD error) {
        return FailChange(FileChange::Copy, existingFileName, error, newFileName);
    };
    std::string from;
    std::string to;
    if (const DWORD error = ResolvePair(kCall, existingFileName, newFileName, from, to); error != ERROR_SUCCESS)
        return failCopy(error);
    int lookupError = 0;
    const EntryKind sourceKind = KindAt(from, &lookupError);
    if (sourceKind == EntryKind::Missing)
        return Fail(MissingError(from, lookupError));
    // Folders, symbolic links and devices cannot be copied.
    if (sourceKind != EntryKind::File)
        return failCopy(ERROR_ACCESS_DENIED);
    const EntryKind targetKind = KindAt(to);
    // Returned as an ordinary answer, since the caller asked to be told about this very case.
    if (targetKind != EntryKind::Missing && failIfExists)
        return Fail(ERROR_FILE_EXISTS);
    if (targetKind == EntryKind::Folder || targetKind == EntryKind::Other)
        return failCopy(ERROR_ACCESS_DENIED);
    if (FaultAt(FileStep::Copy, FileChange::Copy, existingFileName, newFileName))
        return FALSE;
    // The copy is made beside the target and then put in its place, so the old
    // target stays whole when the copy fails half-way.
    std::string temporary;
    int error = CopyToTemporary(from, to, temporary);
    // Forgotten whether or not the copy worked, before any of the returns below.
    hvr::FolderListing::Forget(to);
    // The source was seen a moment ago, so a missing entry is taken to concern the target's
    // folder.
    if (error == ENOENT)
        return failCopy(FileInfo::NotFoundError(to));
    // With failIfExists set the copy is placed by link, so a target that appeared during the
    // copying is kept and gives EEXIST.
    if (error == 0)
        error = PlaceTemporary(temporary, to, !failIfExists);
    if (error == EEXIST)
        return Fail(ERROR_FILE_EXISTS);
    return error == 0 ? Succeed() : failCopy(FileInfo::ErrorFromErrno(error));
}

BOOL MoveFileW(LPCWSTR existingFileName, LPCWSTR newFileName)
{
    // With no flags an existing target is not replaced and the folder is not synced.
    return Move(u"MoveFileW", existingFileName, newFileName, 0);
}

BOOL MoveFileExW(LPCWSTR existingFileName, LPCWSTR newFileName, DWORD flags)
{
    return Move(u"MoveFileExW", existingFileName, newFileName, flags);
}

BOOL DeleteFileW(LPCWSTR fileName)
{
    std::string path;
    if (const DWORD error = ResolveFor(u"DeleteFileW", fileName, path); error != ERROR_SUCCESS)
        return FailChange(FileChange::Delete, fileName, error);
    int lookupError = 0;
    const EntryKind kind = KindAt(path, &lookupError);
    if (kind == EntryKind::Missing)
        return Fail(MissingError(path, lookupError));
    // Refused up front so that a folder gets a definite error whatever errno unlink would give for
    // it. An Other entry may be deleted.
    if (kind == EntryKind::Folder)
        return FailChange(FileChange::Delete, fileName, ERROR_ACCESS_DENIED);
    if (FaultAt(FileStep::Delete, FileChange::Delete, fileName))
        return FALSE;
    const int unlinked = unlink(path.c_str());
    // Kept before Forget runs, which might change errno; it has a meaning only when unlink failed.
    const int unlinkError = errno;
    hvr::FolderListing::Forget(path);
    // Something else removed the file after the look-up, so this is answered like a file that was
    // missing from the start.
    if (unlinked != 0 && unlinkError == ENOENT)
        return Fail(ERROR_FILE_NOT_FOUND);
    if (unlinked != 0)
        return FailChange(FileChange::Delete, fileName, FileInfo::ErrorFromErrno(unlinkError));
    // Dropped only after a real deletion, so that a later file of the same name does not inherit
    // the old attributes.
    Sandbox::DropResolvedOverlay(path);
    return Succeed();
}

BOOL CreateDirectoryW(LPCWSTR pathName, LPSECURITY_ATTRIBUTES)
{
    std::string path;
    if (const DWORD error = ResolveFor(u"CreateDirectoryW", pathName, path); error != ERROR_SUCCESS)
        return FailChange(FileChange::MakeFolder, pathName, error);
    if (FaultAt(FileStep::MakeFolder, FileChange::MakeFolder, pathName))
        return FALSE;
    // No look-up comes first: mkdir itself reports an existing entry, which leaves no gap between
    // test and creation.
    const int made = mkdir(path.c_str(), kNewFolderMode);
    const int makeError = errno;
    hvr::FolderListing::Forget(path);
    if (made == 0)
        return Succeed();
    switch (makeError) {
    // Programs often create a folder without checking for it, so this answer is not reported,
    // unlike a missing parent.
    case EEXIST: return Fail(ERROR_ALREADY_EXISTS);
    case ENOENT:
    case ENOTDIR: return FailChange(FileChange::MakeFolder, pathName, ERROR_PATH_NOT_FOUND);
    default: return FailChange(FileChange::MakeFolder, pathName, FileInfo::ErrorFromErrno(makeError));
    }
}

BOOL RemoveDirectoryW(LPCWSTR pathName)
{
    constexpr LPCWSTR kCall = u"RemoveDirectoryW";
    std::string path;
    if (const DWORD error = ResolveFor(kCall, pathName, path); error != ERROR_SUCCESS)
        return Fail(error);
    if (Sandbox::IsRoot(path))
        return Refuse(kCall, u"the root folder cannot be removed", ERROR_ACCESS_DENIED);
    int lookupError = 0;
    const EntryKind kind = KindAt(path, &lookupError);
    if (kind == EntryKind::Missing)
        return Fail(MissingError(path, lookupError));
    if (kind != EntryKind::Folder)
        return Fail(ERROR_ACCESS_DENIED);
    const int removed = rmdir(path.c_str());
    const int removeError = errno;
    hvr::FolderListing::Forget(path);
    // Either code may be given for a folder that still has entries, so both become the same
    // answer.
    if (removed != 0 && (removeError == ENOTEMPTY || removeError == EEXIST))
        return Fail(ERROR_DIR_NOT_EMPTY);
    if (removed != 0)
        return FailChange(FileChange::RemoveFolder, pathName, FileInfo::ErrorFromErrno(removeError));
    Sandbox::DropResolvedOverlay(path);
    return Succeed();
}

HANDLE FindFirstFileW(LPCWSTR fileName, LPWIN32_FIND_DATAW findData)
{
    constexpr LPCWSTR kCall = u"FindFirstFileW";
    if (!fileName)
        return RefuseHandle(kCall, u"no pattern", ERROR_INVALID_PARAMETER);
    if (!findData)
        return RefuseHandle(kCall, u"no find data", ERROR_INVALID_PARAMETER);
    const std::u16string_view full(fileName);
    const size_t separator = full.find_last_of(u"\\/");
    // "\Data\*.cfg" splits into the folder "\Data\" and the pattern "*.cfg"; a bare "*.cfg" is
    // searched for in "\". The folder is a string of its own because ResolveFor needs terminated
    // text.
    const std::u16string folder(separator == std::u16string_view::npos ? u"\\" : full.substr(0, separator + 1));
    const std::u16string_view pattern = separator == std::u16string_view::npos ? full : full.substr(separator + 1);
    std::string path;
    if (const DWORD error = ResolveFor(kCall, folder.c_str(), path); error != ERROR_SUCCESS) {
        SetLastError(error);
        return INVALID_HANDLE_VALUE;
    }
    std::vector<WIN32_FIND_DATAW> found;
    // All matches are gathered now and handed to the FileSearch, so later calls walk a fixed list.
    if (!FileSearch::Collect(path, pattern, found)) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    // Tested after Collect so that a missing folder gives the path error first. A name ending in a
    // separator has an empty pattern and finds nothing.
    if (pattern.empty() || found.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    auto search = std::make_shared<FileSearch>(std::move(found));
    // The list is known not to be empty here, so the first entry is there and the result needs no
    // test.
    search->Next(*findData);
    SetLastError(ERROR_SUCCESS);
    return HandleTable::Insert(std::move(search));
}

BOOL FindNextFileW(HANDLE findFile, LPWIN32_FIND_DATAW findData)
{
    constexpr LPCWSTR kCall = u"FindNextFileW";
    if (!findData)
        return Refuse(kCall, u"no find data", ERROR_INVALID_PARAMETER);
    auto search = ObjectOf<FileSearch>(findFile);
    if (!search)
        return Refuse(kCall, u"not an open search", ERROR_INVALID_HANDLE);
    // The end of the list has its own error, which tells it from a bad handle. The search stays
    // open until FindClose.
    if (!search->Next(*findData))
        return Fail(ERROR_NO_MORE_FILES);
    return Succeed();
}

BOOL FindClose(HANDLE findFile)
{
    // The type is tested before the removal, so a handle that is not a search is refused and stays
    // in the table.
    if (!ObjectOf<FileSearch>(findFile) || !HandleTable::Remove(findFile))
        return Refuse(u"FindClose", u"not an open search", ERROR_INVALID_HANDLE);
    return Succeed();
}

namespace {

// The nearest folder at or above path that exists, not above the root.
std::string NearestFolder(std::string path)
{
    const std::string root = Sandbox::Root();
    // If only "/srv/unit/a" exists, "/srv/unit/a/b/c" is shortened twice. The length test stops
    // the climb at the root even when the root is no folder.
    while (KindAt(path) != EntryKind::Folder && path.size() > root.size()) {
        const std::string parent = FileInfo::ParentOf(path);
        // A parent that is not shorter would keep the loop going forever.
        if (parent.empty() || parent.size() >= path.size())
            break;
        path = parent;
    }
    return path;
}

// Each of the three results is optional for the caller, so a null pointer is skipped.
void Store(PULARGE_INTEGER out, ULONGLONG value)
{
    if (out)
        out->QuadPart = value;
}

} // namespace

BOOL GetDiskFreeSpaceExW(LPCWSTR directoryName, PULARGE_INTEGER freeBytesAvailableToCaller,
                         PULARGE_INTEGER totalNumberOfBytes, PULARGE_INTEGER totalNumberOfFreeBytes)
{
    std::string path;
    const LPCWSTR device = directoryName ? directoryName : u"\\"; // no folder: the root's volume
    if (const DWORD error = ResolveFor(u"GetDiskFreeSpaceExW", device, path); error != ERROR_SUCCESS)
        return Fail(error);
    struct statvfs vfs {};
    // statvfs needs an entry that exists, while the caller may ask about a folder it has yet to
    // create.
    if (statvfs(NearestFolder(path).c_str(), &vfs) != 0)
        return Fail(FileInfo::ErrorFromErrno(errno));
    // The block counts are in units of f_frsize; f_bsize stands in when that is zero.
    const ULONGLONG unit = vfs.f_frsize ? vfs.f_frsize : vfs.f_bsize;
    // f_bavail leaves out blocks reserved for privileged users, which f_bfree includes. The cast
    // makes the product 64 bits wide: 2000000 blocks of 4096 bytes are 8192000000, too many for
    // 32.
    ULONGLONG available = static_cast<ULONGLONG>(vfs.f_bavail) * unit;
    ULONGLONG free = static_cast<ULONGLONG>(vfs.f_bfree) * unit;
    // A quota replaces both free figures, while the total stays that of the real volume.
    if (const auto quota = Sandbox::FreeSpaceQuota()) {
        available = *quota;
        free = *quota;
    }
    Store(freeBytesAvailableToCaller, available);
    Store(totalNumberOfBytes, static_cast<ULONGLONG>(vfs.f_blocks) * unit);
    Store(totalNumberOfFreeBytes, free);
    return Succeed();
}

namespace {

// The image path of a module: the running program for a null module, else
// the device path that LoadLibraryW found the library under.
bool ModuleImagePath(HMODULE module, std::u16string& path)
{
    // Only a given module can fail to be found; the program's own path is returned without a
    // look-up.
    if (module)
        return hvr::Library::DevicePath(module, path);
    path = Sandbox::ProgramPath();
    return true;
}

} // namespace

DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size)
{
    if (!fileName) {
        Refuse(u"GetModuleFileNameW", u"no buffer", ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::u16string path;
    if (!ModuleImagePath(module, path)) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return 0;
    }
    // Must come before the copying below, where size - 1 would wrap around for zero.
    if (size == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    // The terminator needs room too: a path of 10 characters fits a size of 11. With a size of 10,
    // the first 9 and a terminator are stored and 10 is returned, with the error telling that it
    // was cut.
    if (path.size() >= size) {
        path.copy(fileName, size - 1);
        fileName[size - 1] = 0;
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    path.copy(fileName, path.size());
    // copy adds no terminator of its own, and the returned length does not count this one.
    fileName[path.size()] = 0;
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(path.size());
}
