/*
 * Reads and edits INI text as views into one in-memory buffer, finding sections and entries by
 * searches tied to line starts. A lookup takes two steps: FindKeyArea gives the offset just past
 * the section's header, then FindEntry or ListKeys walks the lines from there. The free read
 * functions load the file on each call, while CIniDocument keeps a copy and uses the same helpers.
 * A write loads the text, closes the file and rebuilds it through CFileReplacement as the part
 * before, the inserted piece and the part after. The buffer must outlive the views.
 */
#include "common/IniFile.h"

#include "common/CFileReplacement.h"
#include "platform/Debug.h"
#include "platform/FileApi.h"

#include <memory>
#include <new>
#include <string>
#include <string_view>

namespace {

using View = std::u16string_view;

constexpr View kLineEnd = u"\r\n";
constexpr WCHAR kByteOrderMark = 0xFEFF;
constexpr WCHAR kSectionOpen = u'[';
constexpr WCHAR kSectionClose = u']';
constexpr WCHAR kKeyEnd = u'=';
constexpr View kEndLineOpen = u"[-";
constexpr View kEndLineClose = u"-]";
constexpr size_t kNotFound = View::npos;

View ViewOf(LPCWSTR text)
{
    return text ? View(text) : View();
}

bool HoldsLineBreak(View text)
{
    return text.find_first_of(u"\r\n") != kNotFound;
}

// The whole text of a file, as UTF-16 characters (an odd last byte is dropped).
class IniText {
public:
    bool Read(HANDLE file, DWORD bytes)
    {
        // For 7 bytes, chars is 3 and the buffer holds 4 characters (8 bytes), so the odd byte
        // still fits and the terminator then overwrites it.
        const size_t chars = bytes / sizeof(WCHAR);
        m_buffer.reset(new (std::nothrow) WCHAR[chars + 1]);
        if (!m_buffer)
            return false;
        DWORD read = 0;
        // A short read counts as a failure, so a partly read text is not used.
        if (!ReadFile(file, m_buffer.get(), bytes, &read, nullptr) || read != bytes)
            return false;
        m_buffer[chars] = 0;
        m_length = chars;
        return true;
    }
    // The view points into m_buffer and is valid only as long as this object keeps that buffer.
    View Text() const { return View(m_buffer.get(), m_length); }

private:
    std::unique_ptr<WCHAR[]> m_buffer;
    size_t m_length = 0;
};

// Reads a whole existing, non-empty file.
bool ReadIniFile(LPCWSTR file, IniText& text)
{
    HANDLE handle = CreateFileW(file, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE || !handle)
        return false;
    // An empty file is refused here, so a reader treats it like one that cannot be opened.
    const DWORD bytes = GetFileSize(handle, nullptr);
    const bool ok = bytes != INVALID_FILE_SIZE && bytes != 0 && text.Read(handle, bytes);
    CloseHandle(handle);
    return ok;
}

// Lines start after the byte-order mark (when there is one) and after CR LF.
size_t FirstLineStart(View text)
{
    return !text.empty() && text[0] == kByteOrderMark ? 1 : 0;
}

bool IsLineStart(View text, size_t pos)
{
    if (pos == FirstLineStart(text))
        return true;
    // Only the full CR LF pair begins a new line; a lone CR or LF stays part of the line it is in.
    return pos >= kLineEnd.size() && text.substr(pos - kLineEnd.size(), kLineEnd.size()) == kLineEnd;
}

// The first occurrence of pattern at the start of a line, from pos on.
size_t FindAtLineStart(View text, View pattern, size_t pos)
{
    for (;;) {
        pos = text.find(pattern, pos);
        if (pos == kNotFound || IsLineStart(text, pos))
            return pos;
        // A hit in mid-line, such as "[a]" in "k=[a]", is skipped by one character only, so that
        // an overlapping later hit is not missed.
        ++pos;
    }
}

// The CR LF belongs to the search pattern, so a line that goes on after the closing bracket does
// not match as this header.
std::u16string HeaderLine(View section)
{
    std::u16string line(1, kSectionOpen);
    line.append(section).append(1, kSectionClose).append(kLineEnd);
    return line;
}

std::u16string EndLine(View section)
{
    std::u16string line(kEndLineOpen);
    line.append(section).append(kEndLineClose).append(kLineEnd);
    return line;
}

bool EndsWithLineEnd(View text)
{
    return text.size() >= kLineEnd.size() && text.substr(text.size() - kLineEnd.size()) == kLineEnd;
}

// Where the section's entries start: right after its header line. A header
// that is the file's last line and lacks its CR LF (a file cut short or
// edited by hand) still names the section; its entries then start at the end.
size_t FindKeyArea(View text, View section)
{
    const std::u16string header = HeaderLine(section);
    const size_t pos = FindAtLineStart(text, header, FirstLineStart(text));
    if (pos != kNotFound)
        return pos + header.size();
    // The header without its CR LF is compared only with the tail of the text. For the text "[a]"
    // the tail starts at 0, a line start, and the returned key area is 3, the end of the text.
    const View bare = View(header).substr(0, header.size() - kLineEnd.size());
    if (text.size() >= bare.size() && text.substr(text.size() - bare.size()) == bare &&
        IsLineStart(text, text.size() - bare.size()))
        return text.size();
    return kNotFound;
}

// One line of the text: [start, end), end at its CR LF or at the end of the text.
struct Line {
    size_t start;
    size_t end;
    bool terminated;
};

Line LineAt(View text, size_t start)
{
    const size_t end = text.find(kLineEnd, start);
    if (end == kNotFound)
        return {start, text.size(), false};
    return {start, end, true};
}

size_t NextLine(const Line& line)
{
    // Valid only for a terminated line; for the last, open line the result would lie past the end
    // of the text.
    return line.end + kLineEnd.size();
}

// A header or end line of any section: "[...]" holding no "=".
bool IsSectionBoundary(View text, const Line& line)
{
    // End lines such as "[-a-]" pass this test too. A line like "[x=1]" does not, because the "="
    // makes it an entry.
    const View content = text.substr(line.start, line.end - line.start);
    return content.size() >= 2 && content.front() == kSectionOpen && content.back() == kSectionClose &&
           content.find(kKeyEnd) == kNotFound;
}

// Appends the key of every "key=value" line in [from, to).
void ListKeys(View text, size_t from, size_t to, std::vector<CHVRString>& keys)
{
    for (size_t pos = from; pos < to;) {
        const Line line = LineAt(text, pos);
        const View content = text.substr(line.start, line.end - line.start);
        const size_t keyEnd = content.find(kKeyEnd);
        // The first "=" ends the key, so "a=b=c" lists "a". A line without "=" adds nothing, which
        // is how headers are passed over when listing to the end of the file.
        if (keyEnd != kNotFound)
            keys.emplace_back(std::u16string(content.substr(0, keyEnd)).c_str());
        if (!line.terminated)
            break;
        pos = NextLine(line);
    }
}

// The entry line of key inside the section whose entries start at keyArea.
bool FindEntry(View text, size_t keyArea, View key, Line& entry)
{
    for (size_t pos = keyArea; pos < text.size();) {
        const Line line = LineAt(text, pos);
        // Stopping at any header or end line keeps a key of the same name in a later section from
        // being taken for this one.
        if (IsSectionBoundary(text, line))
            return false;
        const View content = text.substr(line.start, line.end - line.start);
        // The size test comes first so that content[key.size()] exists. The "=" must follow at
        // once: "Vol" does not match "Volume=5", whose character at index 3 is "u". The first
        // matching line wins.
        if (content.size() > key.size() && content.substr(0, key.size()) == key && content[key.size()] == kKeyEnd) {
            entry = line;
            return true;
        }
        if (!line.terminated)
            return false;
        pos = NextLine(line);
    }
    return false;
}

std::u16string SectionBlock(View section, View key, View value)
{
    // For section S, key k and value v the block is the three lines "[S]", "k=v" and "[-S-]", each
    // with CR LF.
    std::u16string block = HeaderLine(section);
    block.append(key).append(1, kKeyEnd).append(value).append(kLineEnd);
    block.append(EndLine(section));
    return block;
}

bool ReplaceWith(LPCWSTR file, View before, View inserted, View after)
{
    CFileReplacement replacement(file);
    if (!replacement.Open())
        return false;
    replacement.Write(before);
    replacement.Write(inserted);
    replacement.Write(after);
    return replacement.Commit();
}

// The new content of a non-empty file, written as before + inserted + after.
bool RewriteIni(LPCWSTR file, View text, View section, View key, View value)
{
    const size_t keyArea = FindKeyArea(text, section);
    // A text holding nothing but a byte-order mark needs no line end, so the new header directly
    // follows the mark.
    if (keyArea == kNotFound) {
        // A last line without its CR LF must not swallow the new header.
        const bool needsLineEnd = text.size() > FirstLineStart(text) && !EndsWithLineEnd(text);
        std::u16string block = needsLineEnd ? std::u16string(kLineEnd) : std::u16string();
        block.append(SectionBlock(section, key, value));
        return ReplaceWith(file, text, block, View());
    }

    Line entry{};
    // A new key goes right after the header, ahead of the existing entries: adding y=2 to "[a]",
    // "x=1" puts y=2 before x=1. Only a bare header at the end of the text has a key area equal to
    // the text's size without a CR LF before it.
    if (!FindEntry(text, keyArea, key, entry)) {
        // A header without its CR LF gets it before its first entry.
        std::u16string line = keyArea == text.size() && !EndsWithLineEnd(text) ? std::u16string(kLineEnd)
                                                                                 : std::u16string();
        line.append(key).append(1, kKeyEnd).append(value).append(kLineEnd);
        return ReplaceWith(file, text.substr(0, keyArea), line, text.substr(keyArea));
    }
    // An entry on a last line without CR LF is not rewritten and the call fails; FindValueIn does
    // not accept such an entry either.
    if (!entry.terminated)
        return false;
    // Only the value is exchanged. In "[a]" CR LF "Vol=7" CR LF the entry starts at 5, so the
    // value starts at 5 + 3 + 1 = 9 and ends at 10; the old CR LF is kept as part of the text
    // after it.
    const size_t valueStart = entry.start + key.size() + 1;
    return ReplaceWith(file, text.substr(0, valueStart), value, text.substr(entry.end));
}

int ListSectionKeysIn(View text, std::vector<CHVRString>& keys, View name, bool toEndLine)
{
    const size_t keyArea = FindKeyArea(text, name);
    if (keyArea == kNotFound)
        return 0;
    size_t areaEnd = text.size();
    if (toEndLine) {
        // The search runs from the top of the text, so an end line standing before the header
        // gives 0 and lists nothing.
        areaEnd = FindAtLineStart(text, EndLine(name), FirstLineStart(text));
        if (areaEnd == kNotFound || areaEnd < keyArea)
            return 0;
    }
    ListKeys(text, keyArea, areaEnd, keys);
    return 1;
}

int ListSectionKeys(std::vector<CHVRString>& keys, LPCWSTR section, LPCWSTR file, bool toEndLine)
{
    const View name = ViewOf(section);
    if (name.empty() || ViewOf(file).empty())
        return 0;
    IniText ini;
    if (!ReadIniFile(file, ini))
        return 0;
    return ListSectionKeysIn(ini.Text(), keys, name, toEndLine);
}

// The value of key in the section, or null when there is none.
bool FindValueIn(View text, View name, View keyText, View& value)
{
    const size_t keyArea = FindKeyArea(text, name);
    if (keyArea == kNotFound)
        return false;
    Line entry{};
    if (!FindEntry(text, keyArea, keyText, entry) || !entry.terminated)
        return false;
    const size_t valueStart = entry.start + keyText.size() + 1;
    // The value is a view into text, not a copy. For "k=" it is empty and the result is still
    // true, so callers return the empty value and not their default.
    value = text.substr(valueStart, entry.end - valueStart);
    return true;
}

// A key holding CR or LF is refused, as WriteIniString refuses to store one.
bool UsableLookup(View name, View keyText)
{
    return !name.empty() && !keyText.empty() && !HoldsLineBreak(keyText);
}

} // namespace

int ReadIniSectionKeys(std::vector<CHVRString>& keys, LPCWSTR section, LPCWSTR file)
{
    return ListSectionKeys(keys, section, file, true);
}

int ReadIniSectionKeysToEnd(std::vector<CHVRString>& keys, LPCWSTR section, LPCWSTR file)
{
    return ListSectionKeys(keys, section, file, false);
}

CHVRString ReadIniString(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue, LPCWSTR file)
{
    const View name = ViewOf(section);
    const View keyText = ViewOf(key);
    if (!UsableLookup(name, keyText) || ViewOf(file).empty())
        return CHVRString(defaultValue);
    IniText ini;
    View value;
    if (!ReadIniFile(file, ini) || !FindValueIn(ini.Text(), name, keyText, value))
        return CHVRString(defaultValue);
    // A view has no terminator of its own, so the value is copied into a string before c_str is
    // taken.
    return CHVRString(std::u16string(value).c_str());
}

bool CIniDocument::Load(LPCWSTR file)
{
    // Clearing first means a failed reload leaves an empty document instead of the previous file's
    // text.
    m_text.clear();
    m_loaded = false;
    if (ViewOf(file).empty())
        return false;
    IniText ini;
    if (!ReadIniFile(file, ini))
        return false;
    m_text.assign(ini.Text());
    m_loaded = true;
    return true;
}

int CIniDocument::SectionKeys(std::vector<CHVRString>& keys, LPCWSTR section, bool toEndLine) const
{
    const View name = ViewOf(section);
    if (!m_loaded || name.empty())
        return 0;
    return ListSectionKeysIn(m_text, keys, name, toEndLine);
}

CHVRString CIniDocument::String(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue) const
{
    const View name = ViewOf(section);
    const View keyText = ViewOf(key);
    View value;
    // m_loaded is tested first, so without a successful Load each lookup yields the default.
    if (!m_loaded || !UsableLookup(name, keyText) || !FindValueIn(m_text, name, keyText, value))
        return CHVRString(defaultValue);
    return CHVRString(std::u16string(value).c_str());
}

int WriteIniString(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR file)
{
    const View name = ViewOf(section);
    const View keyText = ViewOf(key);
    const View valueText = ViewOf(value);
    if (keyText.empty() || ViewOf(file).empty())
        return 0;
    // A line break inside a value would split the entry in two, and its second part could then be
    // read as another entry or a header.
    if (HoldsLineBreak(name) || HoldsLineBreak(keyText) || HoldsLineBreak(valueText)) {
        NKDbgPrintfW(u"WriteIniString: line break in section, key or value refused\r\n");
        return 0;
    }

    // OPEN_ALWAYS creates a missing file with size 0, so a new file and an existing empty one take
    // the same path below.
    HANDLE handle = CreateFileW(file, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE || !handle)
        return 0;
    const DWORD bytes = GetFileSize(handle, nullptr);
    IniText ini;
    const bool empty = bytes == 0;
    const bool ok = bytes != INVALID_FILE_SIZE && (empty || ini.Read(handle, bytes));
    // The handle shares access with nobody, so it is closed before the replacement works on the
    // same file.
    CloseHandle(handle);
    if (!ok)
        return 0;

    // An empty file has no text to search and gets the whole section block as its content.
    if (empty)
        return ReplaceWith(file, View(), SectionBlock(name, keyText, valueText), View()) ? 1 : 0;
    return RewriteIni(file, ini.Text(), name, keyText, valueText) ? 1 : 0;
}
