/*
 * Builds the new content in a file named after the target plus ".tmp" and swaps it in at the end.
 * The order of calls is Open, any number of Writes, then Commit; the destructor discards whatever
 * was not committed. A non-null m_hTemp means that a temporary file is open and owned here, and
 * m_writeFailed carries a failed Write forward to Commit.
 */
#include "common/CFileReplacement.h"

#include "platform/Debug.h"
#include "platform/FileApi.h"

#include <limits>

namespace {

constexpr std::u16string_view kTempSuffix = u".tmp";
// Large texts go out in pieces that a DWORD byte count can hold.
constexpr size_t kMaxCharsPerWrite = (std::numeric_limits<DWORD>::max() / 2) & ~size_t{0xFFF};

} // namespace

CFileReplacement::CFileReplacement(LPCWSTR target)
    : m_target(target ? target : u""), m_hTemp(nullptr), m_writeFailed(false)
{
    if (!m_target.empty())
        m_tempPath = m_target + std::u16string(kTempSuffix);
}

CFileReplacement::~CFileReplacement()
{
    Discard();
}

bool CFileReplacement::Open()
{
    // A second Open while the file is still open is refused, because CREATE_ALWAYS would empty
    // what has been written. An empty target has no temporary path and is refused too.
    if (m_tempPath.empty() || m_hTemp)
        return false;
    HANDLE file = CreateFileW(m_tempPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE || !file) {
        NKDbgPrintfW(u"CFileReplacement: cannot create %s\r\n", m_tempPath.c_str());
        return false;
    }
    m_hTemp = file;
    m_writeFailed = false;
    return true;
}

bool CFileReplacement::Write(std::u16string_view text)
{
    if (!m_hTemp) {
        m_writeFailed = true;
        return false;
    }
    while (!text.empty() && !m_writeFailed) {
        const size_t chars = text.size() < kMaxCharsPerWrite ? text.size() : kMaxCharsPerWrite;
        const DWORD bytes = static_cast<DWORD>(chars * sizeof(WCHAR));
        DWORD written = 0;
        if (!WriteFile(m_hTemp, text.data(), bytes, &written, nullptr) || written != bytes) {
            NKDbgPrintfW(u"CFileReplacement: write to %s failed\r\n", m_tempPath.c_str());
            m_writeFailed = true;
        }
        text.remove_prefix(chars);
    }
    return !m_writeFailed;
}

bool CFileReplacement::Commit()
{
    if (!m_hTemp || m_writeFailed) {
        Discard();
        return false;
    }
    // The new content is on the volume before it takes the target's place.
    if (!FlushFileBuffers(m_hTemp)) {
        NKDbgPrintfW(u"CFileReplacement: cannot flush %s\r\n", m_tempPath.c_str());
        Discard();
        return false;
    }
    // The handle was opened without sharing, so it is closed before the move. With m_hTemp then
    // null, the destructor's Discard leaves the moved file alone.
    Close();
    if (!MoveFileExW(m_tempPath.c_str(), m_target.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        NKDbgPrintfW(u"CFileReplacement: cannot replace %s\r\n", m_target.c_str());
        // Discard would return at once here, as the handle is already closed.
        DeleteFileW(m_tempPath.c_str());
        return false;
    }
    return true;
}

void CFileReplacement::Discard()
{
    if (!m_hTemp)
        return;
    Close();
    DeleteFileW(m_tempPath.c_str());
}

void CFileReplacement::Close()
{
    if (!m_hTemp)
        return;
    CloseHandle(m_hTemp);
    m_hTemp = nullptr;
}
