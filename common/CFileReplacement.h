#pragma once
// Replaces a file whole: the new content goes into a temporary file beside the
// target, which is moved over the target only when every write succeeded, so
// a power cut or a failed write leaves the old file or the new one, never a
// torn one. A replacement that is not committed is discarded.

#include "platform/Types.h"

#include <string>
#include <string_view>

class CFileReplacement {
public:
    explicit CFileReplacement(LPCWSTR target);
    ~CFileReplacement();
    CFileReplacement(const CFileReplacement&) = delete;
    CFileReplacement& operator=(const CFileReplacement&) = delete;

    // Creates the temporary file (emptied when it exists). False on failure.
    bool Open();
    // Writes UTF-16 text (2 bytes per character). A failed or short write is
    // remembered and makes Commit fail.
    bool Write(std::u16string_view text);
    // Flushes and closes the temporary file and moves it over the target.
    // False, with the target untouched and the temporary file removed, when a
    // write or the flush failed, the file was never opened or the move failed.
    bool Commit();
    // Closes and removes the temporary file; the target is untouched.
    void Discard();

    const std::u16string& TempPath() const { return m_tempPath; }

private:
    void Close();

    std::u16string m_target;
    std::u16string m_tempPath;
    HANDLE m_hTemp;
    bool m_writeFailed;
};
