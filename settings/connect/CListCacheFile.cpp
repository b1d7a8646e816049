// CListCacheFile: the media file list's cache file.

#include "settings/connect/CListCacheFile.h"

#include "platform/Debug.h"
#include "platform/FileApi.h"
#include "platform/KernelObject.h"

namespace {

// Writes a file by way of a temporary one, or reads a file, through a single handle. A non-empty
// m_temp marks a write in progress: Create sets it, Commit moves the file over its target and
// clears it, and the destructor deletes what was never committed. Write and Read test it to turn
// away an object opened for the other purpose.
constexpr const char16_t* kTempSuffix = u".tmp";

} // namespace

std::atomic<unsigned> CListCacheFile::s_writes{0};

CListCacheFile::CListCacheFile() : m_hFile(INVALID_HANDLE_VALUE), m_position(0) {}

CListCacheFile::~CListCacheFile()
{
    if (!m_temp.empty())
        Discard();
    Close();
}

void CListCacheFile::Close()
{
    if (m_hFile != INVALID_HANDLE_VALUE)
        CloseHandle(m_hFile);
    m_hFile = INVALID_HANDLE_VALUE;
}

void CListCacheFile::Discard()
{
    // Close comes first: Create opens the file without sharing, so it cannot be deleted while the
    // handle is open.
    Close();
    DeleteFileW(m_temp.c_str());
    m_temp.clear();
}

bool CListCacheFile::Create(LPCWSTR target)
{
    if (!target || !*target || m_hFile != INVALID_HANDLE_VALUE)
        return false;
    m_target = target;
    m_temp = m_target + kTempSuffix;
    m_hFile = CreateFileW(m_temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (m_hFile == INVALID_HANDLE_VALUE) {
        NKDbgPrintfW(u"CListCacheFile: cannot create %s\n", m_temp.c_str());
        // Keeps the destructor from deleting a file this object did not create.
        m_temp.clear();
        return false;
    }
    m_position = 0;
    return true;
}

bool CListCacheFile::Write(const BYTE* data, DWORD bytes)
{
    if (m_hFile == INVALID_HANDLE_VALUE || m_temp.empty())
        return false;
    // Counted before the attempt, so failed writes are included.
    ++s_writes;
    DWORD written = 0;
    if (!WriteFile(m_hFile, data, bytes, &written, nullptr) || written != bytes)
        return false;
    const DWORD position = SetFilePointer(m_hFile, 0, nullptr, FILE_CURRENT);
    // The unsigned difference is the distance moved: from 4096 to 4608 is 512, which must equal
    // bytes.
    if (position == INVALID_SET_FILE_POINTER || position - m_position != bytes) {
        NKDbgPrintfW(u"CListCacheFile: position moved %u bytes for %u written\n", position - m_position, bytes);
        return false;
    }
    m_position = position;
    return true;
}

bool CListCacheFile::Commit()
{
    if (m_temp.empty())
        return false;
    // The unshared handle would block the move.
    Close();
    if (!MoveFileExW(m_temp.c_str(), m_target.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        NKDbgPrintfW(u"CListCacheFile: cannot replace %s\n", m_target.c_str());
        Discard();
        return false;
    }
    m_temp.clear();
    return true;
}

bool CListCacheFile::Open(LPCWSTR path)
{
    if (!path || !*path || m_hFile != INVALID_HANDLE_VALUE)
        return false;
    m_hFile = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    return m_hFile != INVALID_HANDLE_VALUE;
}

bool CListCacheFile::Read(BYTE* data, DWORD bytes, DWORD& done)
{
    // Zeroed first, so a refused read reports no bytes.
    done = 0;
    if (m_hFile == INVALID_HANDLE_VALUE || !m_temp.empty())
        return false;
    return ReadFile(m_hFile, data, bytes, &done, nullptr) != 0;
}
