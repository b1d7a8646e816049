/*
 * Loads and stores the launcher's button list as a run of 32-bit words, assembled byte by byte so
 * that the layout does not depend on the processor's byte order. Reading checks the count before
 * sizing the second read and keeps the caller's count at 0 until every index has passed. Saving
 * fills a temporary file beside the real one and renames it over the old list, so a failed write
 * leaves the old list in place.
 */
#include "home/ButtonFile.h"

#include "home/HomeDeckIds.h"
#include "home/LauncherFiles.h"
#include "platform/Debug.h"
#include "platform/FileApi.h"
#include "platform/KernelObject.h"
#include "platform/WideText.h"

#include <cstdint>
#include <cstring>

namespace home {

namespace {

constexpr const WCHAR* kTempSuffix = u".tmp";
constexpr DWORD kWordBytes = sizeof(int32_t);

// ReadFile also succeeds at the end of a file with fewer bytes than asked, so the byte count has
// to be compared too.
bool ReadExactly(HANDLE file, void* buffer, DWORD bytes)
{
    DWORD read = 0;
    return ReadFile(file, buffer, bytes, &read, nullptr) && read == bytes;
}

bool WriteWord(HANDLE file, int32_t value)
{
    BYTE bytes[kWordBytes];
    for (DWORD i = 0; i < kWordBytes; ++i)
        bytes[i] = static_cast<BYTE>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF);
    DWORD written = 0;
    return WriteFile(file, bytes, kWordBytes, &written, nullptr) && written == kWordBytes;
}

// Reverses WriteWord: 300 is stored as 2C 01 00 00 and comes back as 0x2C + (0x01 << 8). The cast
// to unsigned comes before the shift so that a top byte of 0x80 or more does not overflow a signed
// int.
int32_t WordOf(const BYTE* bytes)
{
    uint32_t value = 0;
    for (DWORD i = 0; i < kWordBytes; ++i)
        value |= static_cast<uint32_t>(bytes[i]) << (8 * i);
    return static_cast<int32_t>(value);
}

} // namespace

int ButtonFile::Read(int& count, int* indices)
{
    count = 0;
    if (!indices)
        return 0;
    WCHAR path[LauncherFiles::kPathChars];
    if (!LauncherFiles::OwnFilePath(kButtonFile, path))
        return 0;
    HANDLE file = CreateFileW(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 0;
    BYTE word[kWordBytes];
    bool sound = ReadExactly(file, word, kWordBytes);
    const int32_t stored = sound ? WordOf(word) : 0;
    // Must come before the second read: at most 47 * 4 = 188 bytes then go into the buffer.
    if (sound && (stored < 0 || stored > kMaxIndices)) {
        NKDbgPrintfW(u"HomeDeck: Buttons.cfg holds a count of %d\n", stored);
        sound = false;
    }
    BYTE bytes[kMaxIndices * kWordBytes];
    if (sound)
        sound = ReadExactly(file, bytes, static_cast<DWORD>(stored) * kWordBytes);
    CloseHandle(file);
    if (!sound)
        return 0;
    for (int i = 0; i < stored; ++i) {
        const int32_t index = WordOf(bytes + i * kWordBytes);
        // Entries already copied stay in the caller's array on this exit, so the caller must go by
        // the result or the count.
        if (index < 0 || index >= kMaxIndices) {
            NKDbgPrintfW(u"HomeDeck: Buttons.cfg names record %d\n", index);
            return 0;
        }
        indices[i] = index;
    }
    count = stored;
    return 1;
}

int ButtonFile::Save(const std::vector<int>& indices)
{
    WCHAR path[LauncherFiles::kPathChars];
    WCHAR temp[LauncherFiles::kPathChars];
    if (!LauncherFiles::OwnFilePath(kButtonFile, path) || !LauncherFiles::OwnFilePath(kButtonFile, temp))
        return 0;
    const size_t length = wcslen(temp);
    const size_t suffix = wcslen(kTempSuffix);
    if (length + suffix + 1 > static_cast<size_t>(LauncherFiles::kPathChars))
        return 0;
    std::memcpy(temp + length, kTempSuffix, (suffix + 1) * sizeof(WCHAR));

    HANDLE file = CreateFileW(temp, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 0;
    bool written = WriteWord(file, static_cast<int32_t>(indices.size()));
    for (int index : indices)
        written = written && WriteWord(file, index);
    written = written && FlushFileBuffers(file);
    // The handle was opened without sharing, so it has to be closed before the file can be renamed
    // or deleted.
    CloseHandle(file);
    if (!written || !MoveFileExW(temp, path, MOVEFILE_REPLACE_EXISTING)) {
        DeleteFileW(temp);
        return 0;
    }
    return indices.empty() ? 0 : 1;
}

} // namespace home
