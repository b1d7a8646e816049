/*
 * Carries the host's data files from a device path to lines of UTF-16 text: ResolveName gives the
 * path, ReadBytes the bytes, Decode picks an encoding from the first bytes, and Lines cuts the
 * text into views. FirstBadLine goes over the same bytes again to find the line behind a false
 * result of Decode. CacheKey and Stamp serve callers that keep results: one names the file, the
 * other tells whether it has changed.
 */
#include "pagehost/layout/TextFile.h"

#include "platform/FileApi.h"
#include "platform/KernelObject.h"
#include "platform/Sandbox.h"
#include "platform/Unicode.h"

#include <algorithm>
#include <ctime>
#include <sys/stat.h>

namespace hvr::host {

namespace {

constexpr DWORD kReadChunk = 64 * 1024;
constexpr char16_t kReplacement = u'\uFFFD';
constexpr unsigned char kUtf8Mark[] = {0xEF, 0xBB, 0xBF};
constexpr unsigned char kUtf16LeMark[] = {0xFF, 0xFE};
constexpr unsigned char kUtf16BeMark[] = {0xFE, 0xFF};

// The cast matters where char is signed: byte 0xEF would then be -17 and never equal the mark's
// 239.
template <std::size_t N>
bool StartsWith(std::string_view bytes, const unsigned char (&mark)[N])
{
    if (bytes.size() < N)
        return false;
    for (std::size_t i = 0; i < N; ++i)
        if (static_cast<unsigned char>(bytes[i]) != mark[i])
            return false;
    return true;
}

bool IsSeparator(char16_t c)
{
    return c == u'\\' || c == u'/';
}

// Pairs bytes into units: 31 00 read low byte first gives 0x0031, the digit 1. Five bytes give two
// units, one U+FFFD for the odd byte, and false.
bool DecodeUtf16(std::string_view bytes, bool bigEndian, std::u16string& text)
{
    const std::size_t units = bytes.size() / 2;
    text.clear();
    text.reserve(units + 1);
    for (std::size_t i = 0; i < units; ++i) {
        const auto first = static_cast<unsigned char>(bytes[2 * i]);
        const auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
        const unsigned high = bigEndian ? first : second;
        const unsigned low = bigEndian ? second : first;
        text.push_back(static_cast<char16_t>((high << 8) | low));
    }
    if (bytes.size() % 2 == 0)
        return true;
    text.push_back(kReplacement);
    return false;
}

} // namespace

std::u16string TextFile::ResolveName(std::u16string_view name)
{
    // An empty name stays empty instead of turning into the folder itself.
    if (name.empty() || IsSeparator(name.front()))
        return std::u16string(name);
    return Sandbox::ProgramFolder() + std::u16string(name);
}

std::u16string TextFile::CacheKey(std::u16string_view devicePath)
{
    // "\PageHost/Audio.XML" becomes "\pagehost\audio.xml". Letters outside ASCII keep their case,
    // so two spellings of those get two keys.
    std::u16string key(devicePath);
    for (char16_t& c : key) {
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
        else if (c == u'/')
            c = u'\\';
    }
    return key;
}

bool TextFile::Stamp(std::u16string_view devicePath, FileStamp& stamp)
{
    std::string linuxPath;
    struct stat st {};
    // Resolve must fill linuxPath before stat uses it. A directory counts as no file, and on
    // failure stamp is left as it was.
    if (!Sandbox::Resolve(devicePath, linuxPath) || stat(linuxPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.size = st.st_size;
    stamp.modifiedNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const long long nowNs = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
    // With a limit of 20 ms, a file changed 15 ms ago is fresh and one changed 30 ms ago is not. A
    // time ahead of the clock gives a negative age, which is fresh too.
    stamp.fresh = nowNs - stamp.modifiedNs < FileStamp::kFreshMs * 1000000LL;
    return true;
}

bool TextFile::ReadBytes(std::u16string_view devicePath, std::string& bytes)
{
    bytes.clear();
    const std::u16string path(devicePath);
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE || !file)
        return false;
    // Sized by the file (plus one byte to see the end), never a fixed chunk.
    const DWORD size = GetFileSize(file, nullptr);
    // A 10-byte file gets room for 11: one call reads 10, the next reads 0 and ends the loop. For
    // INVALID_FILE_SIZE, size + 1 would wrap to 0 and the loop would end with nothing read.
    const DWORD room = size == INVALID_FILE_SIZE ? kReadChunk : size + 1;
    bool ok = true;
    for (;;) {
        const size_t start = bytes.size();
        bytes.resize(start + room);
        DWORD read = 0;
        if (!ReadFile(file, bytes.data() + start, room, &read, nullptr)) {
            bytes.resize(start);
            ok = false;
            break;
        }
        bytes.resize(start + read);
        if (read == 0)
            break;
    }
    CloseHandle(file);
    if (!ok)
        bytes.clear();
    return ok;
}

bool TextFile::Decode(std::string_view bytes, std::u16string& text)
{
    if (StartsWith(bytes, kUtf16LeMark))
        return DecodeUtf16(bytes.substr(sizeof(kUtf16LeMark)), false, text);
    if (StartsWith(bytes, kUtf16BeMark))
        return DecodeUtf16(bytes.substr(sizeof(kUtf16BeMark)), true, text);
    if (StartsWith(bytes, kUtf8Mark))
        bytes.remove_prefix(sizeof(kUtf8Mark));
    else if (bytes.size() >= 2 && bytes[0] != 0 && bytes[1] == 0)
        return DecodeUtf16(bytes, false, text);
    if (Utf8ToUtf16(bytes, text))
        return true;
    text = FromUtf8Lossy(bytes);
    return false;
}

std::size_t TextFile::FirstBadLine(std::string_view bytes)
{
    std::u16string text;
    if (Decode(bytes, text))
        return 0;
    // Has to pick UTF-16 in the same cases as Decode, or the line would be counted in the wrong
    // encoding.
    const bool utf16 = StartsWith(bytes, kUtf16LeMark) || StartsWith(bytes, kUtf16BeMark) ||
                       (!StartsWith(bytes, kUtf8Mark) && bytes.size() >= 2 && bytes[0] != 0 && bytes[1] == 0);
    // UTF-16 fails only by an odd last byte, and its U+FFFD ends the text, so it lies on the last
    // line.
    if (utf16)
        return Lines(text).size();
    // A line feed byte never sits inside a UTF-8 sequence: each line of bytes
    // is valid on its own or not.
    std::size_t line = 1;
    std::u16string ignored;
    for (std::string_view rest = bytes;; ++line) {
        const std::size_t end = rest.find('\n');
        if (!Utf8ToUtf16(rest.substr(0, end), ignored) || end == std::string_view::npos)
            return line;
        rest.remove_prefix(end + 1);
    }
}

std::vector<std::u16string_view> TextFile::Lines(std::u16string_view text)
{
    // The views point into the caller's text and last only as long as it does. A final line feed
    // starts no further line: "a\r\nb\n" gives "a" and "b".
    std::vector<std::u16string_view> lines;
    lines.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), u'\n')) + 1);
    while (!text.empty()) {
        const std::size_t end = text.find(u'\n');
        std::u16string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == u'\r')
            line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::u16string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

} // namespace hvr::host
