#pragma once
// CListCacheFile: the file behind the media file list's cache. Writing goes
// to a temporary file beside the target, which replaces the target whole on
// Commit, so a failed or cut write leaves the old cache; every write checks
// that the file position moved by the bytes written. Reading opens the file
// itself. One object is either written or read.
//
// WriteCount counts the writes of every cache file of the process, for the
// tests and the benchmark that hold the cache to few file operations.

#include "platform/Types.h"

#include <atomic>
#include <string>

class CListCacheFile {
public:
    CListCacheFile();
    ~CListCacheFile();
    CListCacheFile(const CListCacheFile&) = delete;
    CListCacheFile& operator=(const CListCacheFile&) = delete;

    // Creates the temporary file for the target; false on failure.
    bool Create(LPCWSTR target);
    // Writes the bytes; false when the write failed, was short, or the file
    // position did not move by exactly that many bytes.
    bool Write(const BYTE* data, DWORD bytes);
    // Closes the temporary file and moves it over the target; false (target
    // untouched) when that fails or nothing was created.
    bool Commit();

    // Opens an existing file for reading; false on failure.
    bool Open(LPCWSTR path);
    // Reads up to bytes; done receives how many came (0 at the end).
    bool Read(BYTE* data, DWORD bytes, DWORD& done);

    static unsigned WriteCount() { return s_writes.load(); }

private:
    void Close();
    void Discard();

    HANDLE m_hFile;
    std::u16string m_target;
    std::u16string m_temp;
    DWORD m_position;

    static std::atomic<unsigned> s_writes;
};
