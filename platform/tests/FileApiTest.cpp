/*
 * Drives the Win32-style file calls against a sandbox folder on the Linux disk and checks both
 * sides: the result with GetLastError, and the files as Linux sees them. The calls under test take
 * device paths, while Linux() gives the host path of the same file for setting up and checking.
 * Many tests walk a table of cases and set the last error to a known value before the call, so
 * that a code left by an earlier call cannot pass for the expected one. The fixture is aliased
 * once per topic, which changes only the suite names in the test output.
 */
#include "platform/FileApi.h"

#include "SandboxRoot.h"
#include "platform/Debug.h"
#include "platform/Sandbox.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/statvfs.h>
#include <vector>

namespace fs = std::filesystem;
using hvr::Sandbox;

namespace {

constexpr DWORD kReadWrite = GENERIC_READ | GENERIC_WRITE;
// A file size is never negative, so -1 cannot clash with one, and 0 stays free for a file that
// exists but is empty.
constexpr long long kNoFile = -1;

// Asks the host file system instead of GetFileSize, so a wrong answer from the layer under test
// cannot confirm itself. The error_code overload makes a missing file return kNoFile where the
// plain one would throw.
long long LinuxSize(const std::string& path)
{
    std::error_code error;
    const auto size = fs::file_size(path, error);
    return error ? kNoFile : static_cast<long long>(size);
}

// Sorted because directory_iterator promises no order. The comparison is by byte, so capitals come
// first and Folder stands before f.txt.
std::vector<std::string> LinuxNames(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The share mode allows other readers only, yet tests hold a reader and a writer on one file at
// once, so they count on a second handle not being refused for sharing.
HANDLE Open(LPCWSTR path, DWORD access, DWORD disposition)
{
    return CreateFileW(path, access, FILE_SHARE_READ, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Reads from the handle's current position, not from the start, until a read succeeds with 0
// bytes, which marks the end. The 11 bytes of "hello, SAND" arrive as 7, then 4, then 0. A failed
// read also ends the loop, so an error shows up as a string that is too short.
std::string ReadAll(HANDLE file)
{
    std::string bytes;
    char chunk[7]; // small on purpose: several reads per file
    DWORD got = 0;
    while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0)
        bytes.append(chunk, got);
    return bytes;
}

using CreateFile = SandboxRoot;

// On success the last error still carries news: CREATE_ALWAYS and OPEN_ALWAYS open the file and
// set ERROR_ALREADY_EXISTS when it was there before, which is how a caller learns whether it was
// made just now. The other successful opens set ERROR_SUCCESS.
TEST_F(CreateFile, EachDispositionOnAnExistingAndAMissingFile)
{
    struct Case {
        bool exists;
        DWORD disposition;
        bool opens;
        DWORD lastError;
        long long sizeAfter; // kNoFile: no file afterwards
    } cases[] = {
        {false, CREATE_NEW, true, ERROR_SUCCESS, 0},
        {false, CREATE_ALWAYS, true, ERROR_SUCCESS, 0},
        {false, OPEN_EXISTING, false, ERROR_FILE_NOT_FOUND, kNoFile},
        {false, OPEN_ALWAYS, true, ERROR_SUCCESS, 0},
        {false, TRUNCATE_EXISTING, false, ERROR_FILE_NOT_FOUND, kNoFile},
        {true, CREATE_NEW, false, ERROR_FILE_EXISTS, 3},
        {true, CREATE_ALWAYS, true, ERROR_ALREADY_EXISTS, 0},
        {true, OPEN_EXISTING, true, ERROR_SUCCESS, 3},
        {true, OPEN_ALWAYS, true, ERROR_ALREADY_EXISTS, 3},
        {true, TRUNCATE_EXISTING, true, ERROR_SUCCESS, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "exists " << c.exists << ", disposition " << c.disposition);
        // Earlier cases leave the file made, emptied or untouched, so each case starts from none
        // and adds its own.
        fs::remove(Linux("f.bin"));
        if (c.exists)
            WriteLinuxFile(Linux("f.bin"), "abc");
        // A marker that no case expects: an open that succeeds without setting the last error
        // would leave it in place and fail the check.
        SetLastError(0xDEAD);
        HANDLE file = Open(u"\\f.bin", kReadWrite, c.disposition);
        EXPECT_EQ(file != INVALID_HANDLE_VALUE, c.opens);
        EXPECT_EQ(GetLastError(), c.lastError);
        if (file != INVALID_HANDLE_VALUE) {
            // Starts at 1 so that the 0 checked below proves the call stored the high part.
            DWORD high = 1;
            EXPECT_EQ(GetFileSize(file, &high), static_cast<DWORD>(c.sizeAfter));
            EXPECT_EQ(high, 0u);
            EXPECT_TRUE(CloseHandle(file));
        }
        // Checked after refused opens too: CREATE_NEW on the existing file must leave its 3 bytes,
        // and a refused open of a missing file must not make one.
        EXPECT_EQ(LinuxSize(Linux("f.bin")), c.sizeAfter);
    }
}

// Each refusal has its own code: a null name is a bad parameter, an empty name is a path not
// found, and a folder is access denied even under CREATE_ALWAYS. Names match without regard to
// case, so \folder and \FOLDER both find Folder.
TEST_F(CreateFile, RefusesWhatCannotBeOpened)
{
    fs::create_directory(Linux("Folder"));
    struct Case {
        const char* what;
        LPCWSTR path;
        DWORD access;
        DWORD disposition;
        DWORD lastError;
    } cases[] = {
        {"no name", nullptr, GENERIC_READ, OPEN_EXISTING, ERROR_INVALID_PARAMETER},
        {"empty name", u"", GENERIC_READ, OPEN_EXISTING, ERROR_PATH_NOT_FOUND},
        {"missing folder", u"\\NoSuch\\f.txt", kReadWrite, CREATE_ALWAYS, ERROR_PATH_NOT_FOUND},
        {"missing folder, open", u"\\NoSuch\\f.txt", GENERIC_READ, OPEN_EXISTING, ERROR_PATH_NOT_FOUND},
        {"a folder", u"\\folder", GENERIC_READ, OPEN_EXISTING, ERROR_ACCESS_DENIED},
        {"a folder, created", u"\\FOLDER", kReadWrite, CREATE_ALWAYS, ERROR_ACCESS_DENIED},
        {"the root", u"\\", GENERIC_READ, OPEN_EXISTING, ERROR_ACCESS_DENIED},
        {"disposition 0", u"\\f.txt", kReadWrite, 0, ERROR_INVALID_PARAMETER},
        {"disposition 6", u"\\f.txt", kReadWrite, 6, ERROR_INVALID_PARAMETER},
        {"truncate without write", u"\\f.txt", GENERIC_READ, TRUNCATE_EXISTING, ERROR_INVALID_PARAMETER},
    };
    // The file has to exist so that the last three cases are refused for their arguments and not
    // because it is missing. Its unchanged text afterwards shows that the arguments are checked
    // before anything is truncated.
    WriteLinuxFile(Linux("f.txt"), "keep");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetLastError(0);
        EXPECT_EQ(Open(c.path, c.access, c.disposition), INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), c.lastError);
    }
    EXPECT_EQ(ReadLinuxFile(Linux("f.txt")), "keep");
    // A refused create must not leave a new file behind either.
    EXPECT_EQ(LinuxNames(Root()), (std::vector<std::string>{"Folder", "f.txt"}));
}

// What a handle may do is settled when it is opened: reading needs GENERIC_READ, and both writing
// and moving the end of the file need GENERIC_WRITE. Neither right implies the other.
TEST_F(CreateFile, HandlesOnlyDoWhatTheirAccessAllows)
{
    WriteLinuxFile(Linux("f.txt"), "abc");
    HANDLE reader = Open(u"\\f.txt", GENERIC_READ, OPEN_EXISTING);
    HANDLE writer = Open(u"\\f.txt", GENERIC_WRITE, OPEN_EXISTING);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    char buffer[4] = {};
    // Not 0, so that the check after the refused write proves the count is reset even on failure.
    DWORD done = 7;

    EXPECT_FALSE(WriteFile(reader, "x", 1, &done, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_EQ(done, 0u);
    EXPECT_FALSE(SetEndOfFile(reader));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_FALSE(ReadFile(writer, buffer, sizeof buffer, &done, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_EQ(ReadLinuxFile(Linux("f.txt")), "abc");

    // Creating always empties the file even for a reader.
    HANDLE recreated = Open(u"\\f.txt", GENERIC_READ, CREATE_ALWAYS);
    ASSERT_NE(recreated, INVALID_HANDLE_VALUE);
    EXPECT_EQ(LinuxSize(Linux("f.txt")), 0);
    // The emptying came from the disposition and not from the access asked for, so this handle
    // still may not write.
    EXPECT_FALSE(WriteFile(recreated, "x", 1, &done, nullptr));
    for (HANDLE h : {reader, writer, recreated})
        CloseHandle(h);
}

using FileIo = SandboxRoot;

// One handle has one position, shared by reads, writes, seeks and SetEndOfFile, so each step here
// starts where the step before it stopped. The text is 22 bytes long.
TEST_F(FileIo, ReadWriteSeekAndTruncateRoundTrip)
{
    HANDLE file = Open(u"\\data.bin", kReadWrite, CREATE_NEW);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    const std::string text = "hello, sandboxed world";
    DWORD done = 0;
    ASSERT_TRUE(WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &done, nullptr));
    EXPECT_EQ(done, text.size());
    EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_CURRENT), text.size());

    // A read at the end succeeds with nothing read.
    char buffer[64] = {};
    // A stale count, so the 0 below must have been stored by the read.
    done = 99;
    EXPECT_TRUE(ReadFile(file, buffer, sizeof buffer, &done, nullptr));
    EXPECT_EQ(done, 0u);

    // Offset 7 is just past "hello, ", and the nine bytes from there are "sandboxed".
    EXPECT_EQ(SetFilePointer(file, 7, nullptr, FILE_BEGIN), 7u);
    ASSERT_TRUE(ReadFile(file, buffer, 9, &done, nullptr));
    EXPECT_EQ(std::string(buffer, done), "sandboxed");
    // 22 - 5 = 17 is the start of "world". The read then asks for 64 bytes, gets the 5 that are
    // left and stops at 22.
    EXPECT_EQ(SetFilePointer(file, -5, nullptr, FILE_END), text.size() - 5);
    ASSERT_TRUE(ReadFile(file, buffer, sizeof buffer, &done, nullptr));
    EXPECT_EQ(std::string(buffer, done), "world");
    // 22 - 15 = 7, back at the start of "sandboxed", which is where the next write lands.
    EXPECT_EQ(SetFilePointer(file, -15, nullptr, FILE_CURRENT), 7u);

    // Overwrite in the middle, then cut the file there.
    ASSERT_TRUE(WriteFile(file, "SAND", 4, &done, nullptr));
    // The 4 bytes written moved the position from 7 to 11, and the file is cut at the position, so
    // 11 bytes remain.
    ASSERT_TRUE(SetEndOfFile(file));
    EXPECT_EQ(GetFileSize(file, nullptr), 11u);
    EXPECT_TRUE(FlushFileBuffers(file));
    EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_BEGIN), 0u);
    EXPECT_EQ(ReadAll(file), "hello, SAND");

    // Extending through SetEndOfFile fills with zeros.
    EXPECT_EQ(SetFilePointer(file, 14, nullptr, FILE_BEGIN), 14u);
    // Moving the position past the end does not lengthen the file by itself; this call does, from
    // 11 to 14 bytes.
    ASSERT_TRUE(SetEndOfFile(file));
    // The explicit length keeps the three zeros in the expected string, which would otherwise stop
    // at the first of them.
    EXPECT_EQ(ReadLinuxFile(Linux("data.bin")), std::string("hello, SAND\0\0\0", 14));
    CloseHandle(file);
}

// With a high part the distance is one signed 64-bit number whose lower half is plain bits: low -1
// with high 0 means 0xFFFFFFFF, and low -0x20 with high -1 means 32 back. Without one, the low
// part is a signed 32-bit distance and the new position has to fit in 32 bits. The cases share the
// handle and depend on their order: the third starts at 0xFFFFFFFF and lands on 0xFFFFFFDF, and
// adding 0x40 to that in the fifth would pass 4 GB, so it is refused.
TEST_F(FileIo, FilePointerTakesAHighPartAndRefusesImpossiblePositions)
{
    HANDLE file = Open(u"\\big.bin", kReadWrite, CREATE_NEW);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    ASSERT_EQ(SetFilePointer(file, 100, nullptr, FILE_BEGIN), 100u);

    struct Case {
        const char* what;
        LONG low;
        bool withHigh;
        LONG high;
        DWORD method;
        DWORD expected;    // low part of the new position, or INVALID_SET_FILE_POINTER
        LONG expectedHigh; // when withHigh
        DWORD lastError;
    } cases[] = {
        {"high part", 0x10, true, 1, FILE_BEGIN, 0x10, 1, ERROR_SUCCESS},
        {"low part all ones", -1, true, 0, FILE_BEGIN, 0xFFFFFFFF, 0, ERROR_SUCCESS},
        {"back below 4 GB", -0x20, true, -1, FILE_CURRENT, 0xFFFFFFDF, 0, ERROR_SUCCESS},
        {"before the start", -1, false, 0, FILE_BEGIN, INVALID_SET_FILE_POINTER, 0, ERROR_INVALID_PARAMETER},
        {"past 4 GB without a high part", 0x40, false, 0, FILE_CURRENT, INVALID_SET_FILE_POINTER, 0,
         ERROR_INVALID_PARAMETER},
        {"unknown method", 0, false, 0, 3, INVALID_SET_FILE_POINTER, 0, ERROR_INVALID_PARAMETER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A copy, because the call reads the upper half of the distance from it and writes the
        // upper half of the new position back.
        LONG high = c.high;
        // 0xFFFFFFFF is both a valid low part and INVALID_SET_FILE_POINTER, so only the last error
        // tells the second case from a failure. A successful move therefore has to set
        // ERROR_SUCCESS, and the marker shows that it does.
        SetLastError(0xDEAD);
        EXPECT_EQ(SetFilePointer(file, c.low, c.withHigh ? &high : nullptr, c.method), c.expected);
        EXPECT_EQ(GetLastError(), c.lastError);
        if (c.withHigh) {
            EXPECT_EQ(high, c.expectedHigh);
        }
    }
    // The refused moves kept the position of the last good one.
    LONG high = 0;
    EXPECT_EQ(SetFilePointer(file, 0, &high, FILE_CURRENT), 0xFFFFFFDFu);
    EXPECT_EQ(high, 0);

    // A file past 4 GB (sparse) reports its high part.
    high = 1;
    ASSERT_EQ(SetFilePointer(file, 8, &high, FILE_BEGIN), 8u);
    ASSERT_TRUE(SetEndOfFile(file));
    DWORD sizeHigh = 0;
    // The size is 4 GB + 8, so the low part alone would look like a file of 8 bytes.
    EXPECT_EQ(GetFileSize(file, &sizeHigh), 8u);
    EXPECT_EQ(sizeHigh, 1u);
    CloseHandle(file);
}

// Handles are checked for kind as well as for being open: a search handle is refused by the file
// calls, and a file handle by FindNextFileW and FindClose. The table therefore needs an open file,
// a closed one and a running search, all made before it.
TEST_F(FileIo, BadArgumentsAndHandlesAreRefused)
{
    HANDLE file = Open(u"\\f.txt", kReadWrite, CREATE_NEW);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // The value is kept after closing on purpose, to show that a closed handle is refused and not
    // used.
    HANDLE closed = Open(u"\\g.txt", kReadWrite, CREATE_NEW);
    ASSERT_TRUE(CloseHandle(closed));
    WIN32_FIND_DATAW data{};
    HANDLE search = FindFirstFileW(u"\\*", &data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    char buffer[8];
    DWORD done = 0;

    struct Case {
        const char* what;
        std::function<bool()> call; // true when the call failed as it should
        DWORD lastError;
    } cases[] = {
        {"read, null handle", [&] { return !ReadFile(nullptr, buffer, 1, &done, nullptr); }, ERROR_INVALID_HANDLE},
        {"read, invalid handle", [&] { return !ReadFile(INVALID_HANDLE_VALUE, buffer, 1, &done, nullptr); },
         ERROR_INVALID_HANDLE},
        {"read, closed handle", [&] { return !ReadFile(closed, buffer, 1, &done, nullptr); }, ERROR_INVALID_HANDLE},
        {"read, search handle", [&] { return !ReadFile(search, buffer, 1, &done, nullptr); }, ERROR_INVALID_HANDLE},
        {"read, no buffer", [&] { return !ReadFile(file, nullptr, 1, &done, nullptr); }, ERROR_INVALID_PARAMETER},
        {"read, no count", [&] { return !ReadFile(file, buffer, 1, nullptr, nullptr); }, ERROR_INVALID_PARAMETER},
        {"write, no buffer", [&] { return !WriteFile(file, nullptr, 1, &done, nullptr); }, ERROR_INVALID_PARAMETER},
        {"write, no count", [&] { return !WriteFile(file, "x", 1, nullptr, nullptr); }, ERROR_INVALID_PARAMETER},
        {"write, closed handle", [&] { return !WriteFile(closed, "x", 1, &done, nullptr); }, ERROR_INVALID_HANDLE},
        {"seek, search handle", [&] { return SetFilePointer(search, 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER; },
         ERROR_INVALID_HANDLE},
        {"size, closed handle", [&] { return GetFileSize(closed, nullptr) == INVALID_FILE_SIZE; }, ERROR_INVALID_HANDLE},
        {"end, null handle", [&] { return !SetEndOfFile(nullptr); }, ERROR_INVALID_HANDLE},
        {"flush, search handle", [&] { return !FlushFileBuffers(search); }, ERROR_INVALID_HANDLE},
        {"next, file handle", [&] { return !FindNextFileW(file, &data); }, ERROR_INVALID_HANDLE},
        {"next, no data", [&] { return !FindNextFileW(search, nullptr); }, ERROR_INVALID_PARAMETER},
        {"find close, file handle", [&] { return !FindClose(file); }, ERROR_INVALID_HANDLE},
        {"first, no pattern", [&] { return FindFirstFileW(nullptr, &data) == INVALID_HANDLE_VALUE; },
         ERROR_INVALID_PARAMETER},
        {"first, no data", [&] { return FindFirstFileW(u"\\*", nullptr) == INVALID_HANDLE_VALUE; },
         ERROR_INVALID_PARAMETER},
        {"attributes, no name", [&] { return GetFileAttributesW(nullptr) == INVALID_FILE_ATTRIBUTES; },
         ERROR_INVALID_PARAMETER},
        {"delete, no name", [&] { return !DeleteFileW(nullptr); }, ERROR_INVALID_PARAMETER},
        {"copy, no target", [&] { return !CopyFileW(u"\\f.txt", nullptr, FALSE); }, ERROR_INVALID_PARAMETER},
        {"move, no source", [&] { return !MoveFileW(nullptr, u"\\h.txt"); }, ERROR_INVALID_PARAMETER},
        {"move, unknown flag", [&] { return !MoveFileExW(u"\\f.txt", u"\\h.txt", 0x4); }, ERROR_INVALID_PARAMETER},
        {"create folder, no name", [&] { return !CreateDirectoryW(nullptr, nullptr); }, ERROR_INVALID_PARAMETER},
        {"module name, no buffer", [&] { return GetModuleFileNameW(nullptr, nullptr, 10) == 0; },
         ERROR_INVALID_PARAMETER},
    };
    // Has to live while the cases run, since debug output is kept only while a capture exists.
    // Refused arguments are also named there, as the check after the loop shows for ReadFile.
    hvr::DebugCapture capture;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the code of the case before, which is often the same one and would hide a call
        // that sets none.
        SetLastError(0);
        EXPECT_TRUE(c.call());
        EXPECT_EQ(GetLastError(), c.lastError);
    }
    EXPECT_TRUE(capture.Contains(u"ReadFile: no buffer"));
    // The file handle survived the misuse.
    EXPECT_TRUE(WriteFile(file, "ok", 2, &done, nullptr));
    EXPECT_TRUE(FindClose(search));
    EXPECT_TRUE(CloseHandle(file));
    // The first close retires the handle, so a second one fails.
    EXPECT_FALSE(CloseHandle(file));
    EXPECT_EQ(ReadLinuxFile(Linux("f.txt")), "ok");
}

using FileMoves = SandboxRoot;

// Saves settings by writing a temporary file beside the old one and moving it over. Whoever opens
// the name finds either the old text or the new.
TEST_F(FileMoves, MoveFileExReplacesTheTargetInOneStep)
{
    ASSERT_TRUE(CreateDirectoryW(u"\\Cfg", nullptr));
    ASSERT_TRUE(WriteDeviceFile(u"\\Cfg\\Rasinfo.ini", "old settings"));
    ASSERT_TRUE(WriteDeviceFile(u"\\Cfg\\Rasinfo.ini.tmp", "new"));
    // Opened before the move, so it stays bound to the old file. If the move rewrote the target in
    // place, this reader would see the new text.
    HANDLE oldReader = Open(u"\\Cfg\\Rasinfo.ini", GENERIC_READ, OPEN_EXISTING);
    ASSERT_NE(oldReader, INVALID_HANDLE_VALUE);

    // Without the replace flag an existing target is refused, even when its name differs only in
    // case, and MoveFileExW with flags 0 behaves like MoveFileW.
    EXPECT_FALSE(MoveFileW(u"\\Cfg\\Rasinfo.ini.tmp", u"\\Cfg\\RASINFO.INI"));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_FALSE(MoveFileExW(u"\\Cfg\\Rasinfo.ini.tmp", u"\\Cfg\\RASINFO.INI", 0));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_EQ(ReadDeviceFile(u"\\Cfg\\Rasinfo.ini"), "old settings");

    EXPECT_TRUE(MoveFileExW(u"\\Cfg\\Rasinfo.ini.tmp", u"\\Cfg\\RASINFO.INI", MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(ReadDeviceFile(u"\\Cfg\\Rasinfo.ini"), "new");
    // The target was given as RASINFO.INI, yet the spelling already on disk stays. A move that
    // took the case literally would leave two files here.
    EXPECT_EQ(LinuxNames(Linux("Cfg")), std::vector<std::string>{"Rasinfo.ini"});
    // A reader that opened the old file still reads all of it.
    EXPECT_EQ(ReadAll(oldReader), "old settings");
    CloseHandle(oldReader);
}

// A missing last component is ERROR_FILE_NOT_FOUND, while a missing folder above it is
// ERROR_PATH_NOT_FOUND, for source and target alike. The path \.. stays at the root instead of
// climbing above it, so it is refused as the root is.
TEST_F(FileMoves, MoveRefusals)
{
    ASSERT_TRUE(CreateDirectoryW(u"\\Dir", nullptr));
    ASSERT_TRUE(WriteDeviceFile(u"\\a.txt", "a"));
    struct Case {
        const char* what;
        LPCWSTR from;
        LPCWSTR to;
        DWORD flags;
        DWORD lastError;
    } cases[] = {
        {"missing source", u"\\none.txt", u"\\b.txt", 0, ERROR_FILE_NOT_FOUND},
        {"missing source folder", u"\\NoDir\\none.txt", u"\\b.txt", 0, ERROR_PATH_NOT_FOUND},
        {"missing target folder", u"\\a.txt", u"\\NoDir\\b.txt", MOVEFILE_REPLACE_EXISTING, ERROR_PATH_NOT_FOUND},
        {"over a folder", u"\\a.txt", u"\\dir", MOVEFILE_REPLACE_EXISTING, ERROR_ACCESS_DENIED},
        {"the root", u"\\", u"\\Elsewhere", 0, ERROR_ACCESS_DENIED},
        {"over the root", u"\\a.txt", u"\\..", MOVEFILE_REPLACE_EXISTING, ERROR_ACCESS_DENIED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetLastError(0);
        EXPECT_FALSE(MoveFileExW(c.from, c.to, c.flags));
        EXPECT_EQ(GetLastError(), c.lastError);
    }
    // This file was the source of three refused moves and must have come through them unchanged.
    EXPECT_EQ(ReadDeviceFile(u"\\a.txt"), "a");
    // A folder is no target in itself, but a name inside it is, so this move works where the one
    // onto \dir was refused.
    EXPECT_TRUE(MoveFileW(u"\\A.TXT", u"\\dir\\b.txt"));
    EXPECT_EQ(ReadLinuxFile(Linux("Dir/b.txt")), "a");
    EXPECT_FALSE(fs::exists(Linux("a.txt")));
}

// The flag matters only when the target exists. The refusal is then ERROR_FILE_EXISTS, unlike a
// move, which gives ERROR_ALREADY_EXISTS.
TEST_F(FileMoves, CopyFileHonoursFailIfExists)
{
    struct Case {
        bool targetExists;
        BOOL failIfExists;
        bool copies;
        DWORD lastError;
        const char* targetAfter;
    } cases[] = {
        {false, TRUE, true, ERROR_SUCCESS, "source"},
        {false, FALSE, true, ERROR_SUCCESS, "source"},
        {true, TRUE, false, ERROR_FILE_EXISTS, "old target"},
        {true, FALSE, true, ERROR_SUCCESS, "source"},
    };
    WriteLinuxFile(Linux("src.bin"), "source");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "target exists " << c.targetExists << ", fail " << c.failIfExists);
        fs::remove(Linux("dst.bin"));
        if (c.targetExists)
            WriteLinuxFile(Linux("dst.bin"), "old target");
        SetLastError(0xDEAD);
        EXPECT_EQ(CopyFileW(u"\\SRC.bin", u"\\dst.bin", c.failIfExists) != FALSE, c.copies);
        // The last error is checked after a refusal only, so the ERROR_SUCCESS entries in the
        // table are not tested.
        if (!c.copies) {
            EXPECT_EQ(GetLastError(), c.lastError);
        }
        EXPECT_EQ(ReadLinuxFile(Linux("dst.bin")), c.targetAfter);
        EXPECT_EQ(ReadLinuxFile(Linux("src.bin")), "source");
        EXPECT_EQ(LinuxNames(Root()), (std::vector<std::string>{"dst.bin", "src.bin"})); // no temporary left
    }
    SetLastError(0);
    // A missing source and a missing target folder give different codes, so a caller can tell
    // which side is at fault.
    EXPECT_FALSE(CopyFileW(u"\\none.bin", u"\\x.bin", FALSE));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(CopyFileW(u"\\src.bin", u"\\NoDir\\x.bin", FALSE));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

// A folder is refused with ERROR_ACCESS_DENIED even though it exists; RemoveDirectoryW is the call
// for those.
TEST_F(FileMoves, DeleteFileRemovesFilesOnly)
{
    fs::create_directory(Linux("Dir"));
    WriteLinuxFile(Linux("Dir/f.txt"), "x");
    SetLastError(0);
    EXPECT_FALSE(DeleteFileW(u"\\Dir"));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_FALSE(DeleteFileW(u"\\Dir\\none.txt"));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(DeleteFileW(u"\\NoDir\\none.txt"));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
    EXPECT_TRUE(DeleteFileW(u"\\dir\\F.TXT"));
    EXPECT_FALSE(fs::exists(Linux("Dir/f.txt")));
}

using Folders = SandboxRoot;

TEST_F(Folders, CreateDirectoryMakesOneLevelAndRemoveDirectoryOnlyEmptyOnes)
{
    SetLastError(0);
    // The parent is missing, so the call fails, and it must not make the parent on the way.
    EXPECT_FALSE(CreateDirectoryW(u"\\HVRFlash\\$HVR$", nullptr));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
    EXPECT_FALSE(fs::exists(Linux("HVRFlash")));

    EXPECT_TRUE(CreateDirectoryW(u"\\HVRFlash", nullptr));
    // The parent is found in spite of its case, so the new folder lands inside HVRFlash and not in
    // a second folder beside it.
    EXPECT_TRUE(CreateDirectoryW(u"\\hvrflash\\$HVR$", nullptr));
    EXPECT_TRUE(fs::is_directory(Linux("HVRFlash/$HVR$")));
    EXPECT_FALSE(CreateDirectoryW(u"\\HVRFLASH", nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    // The root counts as a folder that is already there: making it again is ERROR_ALREADY_EXISTS,
    // and removing it below is ERROR_ACCESS_DENIED.
    EXPECT_FALSE(CreateDirectoryW(u"\\", nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);

    EXPECT_FALSE(RemoveDirectoryW(u"\\HVRFlash"));
    EXPECT_EQ(GetLastError(), ERROR_DIR_NOT_EMPTY);
    EXPECT_FALSE(RemoveDirectoryW(u"\\"));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    // Only the last component is missing here, hence ERROR_FILE_NOT_FOUND and not
    // ERROR_PATH_NOT_FOUND.
    EXPECT_FALSE(RemoveDirectoryW(u"\\NoSuch"));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    ASSERT_TRUE(WriteDeviceFile(u"\\file.txt", "x"));
    EXPECT_FALSE(RemoveDirectoryW(u"\\file.txt"));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);

    // The inner folder goes first, because the outer one can be removed only once it is empty.
    EXPECT_TRUE(RemoveDirectoryW(u"\\HVRFLASH\\$hvr$"));
    EXPECT_TRUE(RemoveDirectoryW(u"\\HVRFlash"));
    EXPECT_FALSE(fs::exists(Linux("HVRFlash")));
    EXPECT_TRUE(fs::is_directory(Root()));
}

// A plain file reports FILE_ATTRIBUTE_ARCHIVE. A file in the middle of a path counts as a missing
// folder, so \dir\f.txt\below gives ERROR_PATH_NOT_FOUND.
TEST_F(Folders, AttributesTellFoldersFromFiles)
{
    fs::create_directory(Linux("Dir"));
    WriteLinuxFile(Linux("Dir/f.txt"), "x");
    struct Case {
        LPCWSTR path;
        DWORD attributes;
        DWORD lastError; // when INVALID_FILE_ATTRIBUTES
    } cases[] = {
        {u"\\", FILE_ATTRIBUTE_DIRECTORY, 0},
        {u"\\DIR", FILE_ATTRIBUTE_DIRECTORY, 0},
        {u"\\dir\\F.txt", FILE_ATTRIBUTE_ARCHIVE, 0},
        {u"\\dir\\none.txt", INVALID_FILE_ATTRIBUTES, ERROR_FILE_NOT_FOUND},
        {u"\\none\\none.txt", INVALID_FILE_ATTRIBUTES, ERROR_PATH_NOT_FOUND},
        {u"\\dir\\f.txt\\below", INVALID_FILE_ATTRIBUTES, ERROR_PATH_NOT_FOUND},
        {u"", INVALID_FILE_ATTRIBUTES, ERROR_PATH_NOT_FOUND},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.path));
        SetLastError(0);
        EXPECT_EQ(GetFileAttributesW(c.path), c.attributes);
        if (c.attributes == INVALID_FILE_ATTRIBUTES) {
            EXPECT_EQ(GetLastError(), c.lastError);
        }
    }
}

using FindFiles = SandboxRoot;

// Runs one search to its end and returns the names in the order they came. firstError is taken
// right after FindFirstFileW, before later calls can change it. When nothing matches there is no
// search handle, so nothing is closed. Otherwise the search must end with ERROR_NO_MORE_FILES, and
// asking again must give the same answer, not start over.
std::vector<std::u16string> FindAll(LPCWSTR pattern, DWORD& firstError)
{
    std::vector<std::u16string> names;
    WIN32_FIND_DATAW data{};
    SetLastError(0);
    HANDLE search = FindFirstFileW(pattern, &data);
    firstError = GetLastError();
    if (search == INVALID_HANDLE_VALUE)
        return names;
    // FindFirstFileW has already filled data with the first entry, so its name is taken before the
    // next one is asked for.
    do {
        names.emplace_back(data.cFileName);
    } while (FindNextFileW(search, &data));
    EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
    EXPECT_FALSE(FindNextFileW(search, &data));
    EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
    EXPECT_TRUE(FindClose(search));
    return names;
}

// A pattern has to cover the whole name, so *.bmp leaves out x.bmp.txt, and ? stands for exactly
// one character, so ?.BMP leaves out a2.bmp. The extension may be absent: both *.* and readme.*
// find readme. The order ignores case, which puts Sub between readme and x.bmp.txt, and no entries
// for . or .. are listed.
TEST_F(FindFiles, PatternsMatchTheLastComponentAndEntriesComeInNameOrder)
{
    fs::create_directory(Linux("Pics"));
    for (const char* name : {"b.bmp", "A.BMP", "c.png", "a2.bmp", "readme", "x.bmp.txt"})
        WriteLinuxFile(Linux(std::string("Pics/") + name), "x");
    fs::create_directory(Linux("Pics/Sub"));

    using Names = std::vector<std::u16string>;
    // An existing folder with no match, or with nothing after the last backslash, gives
    // ERROR_FILE_NOT_FOUND. A folder part that is missing or is really a file gives
    // ERROR_PATH_NOT_FOUND. A forward slash works as a separator, and a name without a leading one
    // is looked up in the root.
    struct Case {
        LPCWSTR pattern;
        Names expected;
        DWORD firstError;
    } cases[] = {
        {u"\\pics\\*", {u"A.BMP", u"a2.bmp", u"b.bmp", u"c.png", u"readme", u"Sub", u"x.bmp.txt"}, ERROR_SUCCESS},
        {u"\\PICS\\*.*", {u"A.BMP", u"a2.bmp", u"b.bmp", u"c.png", u"readme", u"Sub", u"x.bmp.txt"}, ERROR_SUCCESS},
        {u"\\Pics\\*.bmp", {u"A.BMP", u"a2.bmp", u"b.bmp"}, ERROR_SUCCESS},
        {u"/Pics/?.BMP", {u"A.BMP", u"b.bmp"}, ERROR_SUCCESS},
        {u"\\Pics\\a*", {u"A.BMP", u"a2.bmp"}, ERROR_SUCCESS},
        {u"\\Pics\\*bmp*", {u"A.BMP", u"a2.bmp", u"b.bmp", u"x.bmp.txt"}, ERROR_SUCCESS},
        {u"\\Pics\\readme.*", {u"readme"}, ERROR_SUCCESS},
        {u"\\Pics\\SUB", {u"Sub"}, ERROR_SUCCESS},
        {u"\\Pics\\*.jpg", {}, ERROR_FILE_NOT_FOUND},
        {u"\\Pics\\", {}, ERROR_FILE_NOT_FOUND},
        {u"\\Missing\\*", {}, ERROR_PATH_NOT_FOUND},
        {u"\\Pics\\b.bmp\\*", {}, ERROR_PATH_NOT_FOUND},
        {u"\\*", {u"Pics"}, ERROR_SUCCESS},
        {u"pics", {u"Pics"}, ERROR_SUCCESS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.pattern));
        DWORD firstError = 0;
        EXPECT_EQ(FindAll(c.pattern, firstError), c.expected);
        EXPECT_EQ(firstError, c.firstError);
    }
}

TEST_F(FindFiles, FindDataDescribesEachEntry)
{
    fs::create_directory(Linux("Dir"));
    fs::create_directory(Linux("Dir/Folder"));
    WriteLinuxFile(Linux("Dir/five.txt"), "12345");
    const auto now = std::chrono::system_clock::now();

    WIN32_FIND_DATAW data{};
    HANDLE search = FindFirstFileW(u"\\Dir\\*", &data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    EXPECT_EQ(std::u16string(data.cFileName), u"five.txt");
    EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_ARCHIVE);
    EXPECT_EQ(data.nFileSizeLow, 5u);
    EXPECT_EQ(data.nFileSizeHigh, 0u);
    // No short 8.3 name is offered, so the field is an empty string.
    EXPECT_EQ(data.cAlternateFileName[0], 0);
    // 100-ns intervals since 1601 against the wall clock.
    const ULONGLONG written = (ULONGLONG{data.ftLastWriteTime.dwHighDateTime} << 32) | data.ftLastWriteTime.dwLowDateTime;
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
    // 11644473600 is the number of seconds between 1601 and 1970, and ten million intervals of 100
    // ns make one second.
    const ULONGLONG expected = (static_cast<ULONGLONG>(seconds) + 11644473600ULL) * 10000000ULL;
    // The values are unsigned, so the smaller is taken from the larger to keep the difference from
    // wrapping round. A minute of slack covers rounding and a slow run.
    EXPECT_LT(written > expected ? written - expected : expected - written, 60ULL * 10000000ULL);

    ASSERT_TRUE(FindNextFileW(search, &data));
    EXPECT_EQ(std::u16string(data.cFileName), u"Folder");
    EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_DIRECTORY);
    // A folder has size 0 here, whatever size the host gives its own folders.
    EXPECT_EQ(data.nFileSizeLow, 0u);
    EXPECT_FALSE(FindNextFileW(search, &data));
    EXPECT_TRUE(FindClose(search));
    EXPECT_FALSE(FindClose(search));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

using DiskFreeSpace = SandboxRoot;

TEST_F(DiskFreeSpace, ReportsTheRealVolumeUnlessAQuotaIsSet)
{
    fs::create_directory(Linux("HVRFlash"));
    // The struct keyword is needed because a function of the same name hides the type.
    struct statvfs vfs {};
    ASSERT_EQ(statvfs(Root().c_str(), &vfs), 0);
    // f_blocks counts units of f_frsize, and widening it first keeps the product from overflowing
    // 32 bits.
    const ULONGLONG total = ULONGLONG{vfs.f_blocks} * vfs.f_frsize;

    ULARGE_INTEGER available{}, size{}, free{};
    // A folder that does not exist counts as its nearest existing folder.
    for (LPCWSTR path : {u"\\HVRFlash", u"\\hvrflash\\no\\such\\folder", u"\\"}) {
        SCOPED_TRACE(Utf8(path));
        ASSERT_TRUE(GetDiskFreeSpaceExW(path, &available, &size, &free));
        EXPECT_EQ(size.QuadPart, total);
        EXPECT_GT(free.QuadPart, 0u);
        // Linux can hold blocks back for root, so what the caller may use can be less than what is
        // free.
        EXPECT_LE(available.QuadPart, free.QuadPart);
        EXPECT_LE(free.QuadPart, total);
    }

    // The quota takes the place of both the available and the free figure, while the total size
    // stays that of the real volume.
    Sandbox::SetFreeSpaceQuota(400000);
    ASSERT_TRUE(GetDiskFreeSpaceExW(u"\\HVRFlash", &available, &size, &free));
    EXPECT_EQ(available.QuadPart, 400000u);
    EXPECT_EQ(free.QuadPart, 400000u);
    EXPECT_EQ(size.QuadPart, total);
    // Each out value may be left out.
    ULARGE_INTEGER only{};
    ASSERT_TRUE(GetDiskFreeSpaceExW(u"\\HVRFlash", &only, nullptr, nullptr));
    EXPECT_EQ(only.QuadPart, 400000u);

    // Lifts the quota, so the figure comes from the volume again. The check below assumes only
    // that this is not exactly 400000 bytes.
    Sandbox::SetFreeSpaceQuota(std::nullopt);
    ASSERT_TRUE(GetDiskFreeSpaceExW(u"\\HVRFlash", &available, nullptr, nullptr));
    EXPECT_NE(available.QuadPart, 400000u);
}

using ModuleFileName = SandboxRoot;

// A path that fits returns its length without the terminator; one that is cut returns the buffer
// size. Sizes 17 and 18 therefore both return 17, though the first holds only 16 characters and
// the terminator, and only the last error tells them apart.
TEST_F(ModuleFileName, CutsAndTerminatesTheProgramPathInASmallBuffer)
{
    Sandbox::SetProgramFolder(u"\\App\\");
    const std::u16string path = u"\\App\\PageHost.exe"; // 17 characters
    struct Case {
        DWORD size;
        DWORD result;
        std::u16string text;
        DWORD lastError;
    } cases[] = {
        {1, 1, u"", ERROR_INSUFFICIENT_BUFFER},
        {5, 5, u"\\App", ERROR_INSUFFICIENT_BUFFER},
        {17, 17, path.substr(0, 16), ERROR_INSUFFICIENT_BUFFER},
        {18, 17, path, ERROR_SUCCESS},
        {MAX_PATH, 17, path, ERROR_SUCCESS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        // Four spare cells beyond the stated size, so that one character or terminator too many
        // changes the # checked below and stays inside the vector.
        std::vector<WCHAR> buffer(c.size + 4, u'#');
        SetLastError(0xDEAD);
        EXPECT_EQ(GetModuleFileNameW(nullptr, buffer.data(), c.size), c.result);
        EXPECT_EQ(std::u16string(buffer.data()), c.text);
        EXPECT_EQ(GetLastError(), c.lastError);
        EXPECT_EQ(buffer[c.size], u'#') << "written past the buffer";
    }
    // With size 0 there is no room even for a terminator, so the buffer must stay as it is. Its
    // own closing 0 lets it be read as a string afterwards.
    WCHAR untouched[4] = {u'#', u'#', u'#', 0};
    EXPECT_EQ(GetModuleFileNameW(nullptr, untouched, 0), 0u);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(std::u16string(untouched), u"###");

    WCHAR buffer[MAX_PATH];
    // A null module means the program itself; this made-up handle belongs to no module.
    EXPECT_EQ(GetModuleFileNameW(reinterpret_cast<HMODULE>(0x1234), buffer, MAX_PATH), 0u);
    EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
}

} // namespace
