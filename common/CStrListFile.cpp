#include "common/CStrListFile.h"

#include "common/CFileReplacement.h"
#include "platform/Clock.h"
#include "platform/Debug.h"
#include "platform/FileApi.h"
#include "platform/WideText.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace {

using View = std::u16string_view;

// The files are UTF-16LE and are read into WCHARs as they lie.
static_assert(std::endian::native == std::endian::little);

constexpr LPCWSTR kSeparator = u"$|$";
constexpr View kLineEnd = u"\r\n";
constexpr WCHAR kPathSeparator = u'\\';
constexpr size_t kMaxItems = 1000;
// Free space below which nothing is written (unless it is at least 4 GB).
constexpr ULONGLONG kMinFreeBytes = 500000;
constexpr ULONGLONG kLargeVolumeBytes = 1ULL << 32;
// The save stops once the space left is within this many bytes per character
// of the item just added.
constexpr ULONGLONG kMarginPerChar = 200;
// Pending text is written out when adding one item took longer than this.
constexpr DWORD kFlushAfterMs = 5;

View ViewOf(const CHVRString& s)
{
    LPCWSTR text = s;
    const int length = s.GetLength();
    return View(text, wcsnlen(text, length > 0 ? static_cast<size_t>(length) : 0));
}

struct ItemSpan {
    size_t start;
    size_t length;
};

// text.find(pattern, pos), with the first character looked for by memchr on
// its low byte: the list texts are long runs between separators.
size_t FindFrom(View text, View pattern, size_t pos)
{
    if (pattern.empty() || pos > text.size() || text.size() - pos < pattern.size())
        return View::npos;
    const char* bytes = reinterpret_cast<const char*>(text.data());
    const size_t lastStart = text.size() - pattern.size();
    const int lowByte = pattern[0] & 0xFF;
    size_t offset = pos * sizeof(WCHAR);
    const size_t endOffset = (lastStart + 1) * sizeof(WCHAR);
    while (offset < endOffset) {
        const void* hit = std::memchr(bytes + offset, lowByte, endOffset - offset);
        if (!hit)
            return View::npos;
        const size_t hitOffset = static_cast<size_t>(static_cast<const char*>(hit) - bytes);
        offset = hitOffset + 1;
        if (hitOffset % sizeof(WCHAR) != 0)
            continue;
        const size_t at = hitOffset / sizeof(WCHAR);
        if (text.compare(at, pattern.size(), pattern) == 0)
            return at;
    }
    return View::npos;
}

// The index of the first zero character, or the size: four characters at a
// time, with the usual test for a zero lane in a word.
size_t ZeroEnd(View text)
{
    constexpr std::uint64_t kLow = 0x0001000100010001ULL;
    constexpr std::uint64_t kHigh = 0x8000800080008000ULL;
    constexpr size_t kLanes = sizeof(std::uint64_t) / sizeof(WCHAR);
    size_t i = 0;
    for (; i + kLanes <= text.size(); i += kLanes) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, sizeof(word));
        if ((word - kLow) & ~word & kHigh)
            break;
    }
    for (; i < text.size(); ++i)
        if (text[i] == 0)
            return i;
    return text.size();
}

// The items framed by the separator in text, in order.
std::vector<ItemSpan> FindItems(View text, View separator)
{
    std::vector<ItemSpan> items;
    if (separator.empty())
        return items;
    size_t pos = 0;
    for (;;) {
        const size_t open = FindFrom(text, separator, pos);
        if (open == View::npos)
            return items;
        const size_t start = open + separator.size();
        const size_t close = FindFrom(text, separator, start);
        if (close == View::npos)
            return items;
        items.push_back({start, close - start});
        pos = close + separator.size();
    }
}

void AppendItems(View text, View separator, std::vector<CHVRString>& list)
{
    const std::vector<ItemSpan> items = FindItems(text, separator);
    list.reserve(list.size() + items.size());
    for (const ItemSpan& item : items)
        list.emplace_back(text.data() + item.start, static_cast<int>(item.length));
}

// The volume of a device path: the path up to its second backslash
// ("\HVRFlash\x.cfg" gives "\HVRFlash"). Empty when there is none.
std::u16string VolumeOf(View path)
{
    const size_t second = path.size() > 1 ? path.find(kPathSeparator, 1) : View::npos;
    return second == View::npos ? std::u16string() : std::u16string(path.substr(0, second));
}

ULONGLONG FreeBytesOf(const std::u16string& volume)
{
    ULARGE_INTEGER available{};
    if (!GetDiskFreeSpaceExW(volume.c_str(), &available, nullptr, nullptr))
        return 0;
    return available.QuadPart;
}

bool HasRoomToWrite(ULONGLONG freeBytes)
{
    return freeBytes >= kLargeVolumeBytes || freeBytes > kMinFreeBytes;
}

} // namespace

CStrListFile::CStrListFile(LPCWSTR path) : m_strPath(path), m_hFile(nullptr), m_strSeparator(kSeparator) {}

CStrListFile::~CStrListFile()
{
    CloseFile();
}

void CStrListFile::CloseFile()
{
    if (!m_hFile)
        return;
    CloseHandle(m_hFile);
    m_hFile = nullptr;
}

CHVRString CStrListFile::WrapItem(const CHVRString& item) const
{
    const View separator = ViewOf(m_strSeparator);
    std::u16string wrapped(separator);
    wrapped.append(ViewOf(item)).append(separator);
    return CHVRString(wrapped.c_str());
}

int CStrListFile::ParseList(const CHVRString& text, std::vector<CHVRString>& list) const
{
    const View view = ViewOf(text);
    if (view.empty())
        return 0;
    AppendItems(view, ViewOf(m_strSeparator), list);
    return static_cast<int>(list.size());
}

int CStrListFile::SaveList(std::vector<CHVRString> list)
{
    const View path = ViewOf(m_strPath);
    if (path.empty())
        return 0;
    const std::u16string volume = VolumeOf(path);
    if (volume.empty()) {
        NKDbgPrintfW(u"CStrListFile: no volume in %s\r\n", static_cast<LPCWSTR>(m_strPath));
        return 0;
    }

    if (list.empty()) {
        // An empty list leaves an empty file, and is not reported as saved.
        CloseFile();
        HANDLE file = CreateFileW(m_strPath, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE && file)
            CloseHandle(file);
        return 0;
    }

    const ULONGLONG freeBytes = FreeBytesOf(volume);
    if (!HasRoomToWrite(freeBytes)) {
        NKDbgPrintfW(u"CStrListFile: too little space for %s, old file kept\r\n", static_cast<LPCWSTR>(m_strPath));
        return 0;
    }

    CFileReplacement replacement(m_strPath);
    if (!replacement.Open())
        return 0;

    const size_t count = list.size() < kMaxItems ? list.size() : kMaxItems;
    ULONGLONG counted = 0;
    std::u16string pending;
    for (size_t i = 0; i < count; ++i) {
        const DWORD started = GetTickCount();
        pending.append(ViewOf(WrapItem(list[i]))).append(kLineEnd);
        const ULONGLONG length = static_cast<ULONGLONG>(list[i].GetLength());
        if (freeBytes - counted <= kMarginPerChar * length) {
            if (i + 1 < count) {
                NKDbgPrintfW(u"CStrListFile: space runs out at item %d of %s, old file kept\r\n",
                             static_cast<int>(i), static_cast<LPCWSTR>(m_strPath));
                return 0;
            }
            break;
        }
        counted += 2 * length;
        if (GetTickCount() - started > kFlushAfterMs) {
            replacement.Write(pending);
            pending.clear();
        }
    }
    replacement.Write(pending);
    return replacement.Commit() ? 1 : 0;
}

int CStrListFile::LoadList(std::vector<CHVRString>& list)
{
    CloseFile();
    m_hFile = CreateFileW(m_strPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                          nullptr);
    if (m_hFile == INVALID_HANDLE_VALUE || !m_hFile) {
        m_hFile = nullptr;
        return 0;
    }
    const DWORD size = GetFileSize(m_hFile, nullptr);
    if (size == INVALID_FILE_SIZE || size == 0) {
        CloseFile();
        return 0;
    }

    // Read until a read gives nothing, as the file may have grown since it was
    // sized; the buffer is not zero-filled, since the reads overwrite it.
    size_t room = (static_cast<size_t>(size) + 1) / sizeof(WCHAR) * sizeof(WCHAR) + sizeof(WCHAR);
    std::unique_ptr<WCHAR[]> buffer(new (std::nothrow) WCHAR[room / sizeof(WCHAR)]);
    size_t bytes = 0;
    while (buffer) {
        if (bytes == room) {
            std::unique_ptr<WCHAR[]> grown(new (std::nothrow) WCHAR[room * 2 / sizeof(WCHAR)]);
            if (!grown)
                break;
            std::memcpy(grown.get(), buffer.get(), bytes);
            buffer = std::move(grown);
            room *= 2;
        }
        DWORD read = 0;
        char* into = reinterpret_cast<char*>(buffer.get()) + bytes;
        if (!ReadFile(m_hFile, into, static_cast<DWORD>(room - bytes), &read, nullptr) || read == 0)
            break;
        bytes += read;
    }
    CloseFile();
    if (!buffer)
        return 0;

    // The text ends at its first zero character, as the file's text is read.
    View view(buffer.get(), bytes / sizeof(WCHAR));
    view = view.substr(0, ZeroEnd(view));
    if (view.empty())
        return 0;
    AppendItems(view, ViewOf(m_strSeparator), list);
    return static_cast<int>(list.size());
}
