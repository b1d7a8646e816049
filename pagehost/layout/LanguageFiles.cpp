/*
 * Finds a text by file name and entry number through three steps, each slower than the one before:
 * the last name asked for, the map of names already seen, then Load, which resolves the name to a
 * path and reads the file unless its key is already cached. The File objects are owned by m_files;
 * the other members only point at them. All of this state is guarded by m_mutex, which the public
 * methods take before they call TakeFile or Load.
 */
#include "pagehost/layout/LanguageFiles.h"

#include "pagehost/layout/NumberText.h"
#include "pagehost/layout/TextFile.h"
#include "platform/Debug.h"

#include <cstring>
#include <unordered_map>

namespace hvr::host {

namespace {

constexpr WCHAR kEmptyText[] = u"";
constexpr char16_t kComment = u';';
constexpr char16_t kEquals = u'=';
constexpr char16_t kEscape = u'\\';

bool IsBlank(char16_t c)
{
    return c == u' ' || c == u'\t';
}

std::u16string_view TrimLeft(std::u16string_view text)
{
    // The byte order mark is dropped along with blanks; left in place it would stand before the
    // number of the first entry and spoil its parsing.
    while (!text.empty() && (IsBlank(text.front()) || text.front() == u'\uFEFF'))
        text.remove_prefix(1);
    return text;
}

std::u16string_view TrimRight(std::u16string_view text)
{
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// "\n" is a line feed and "\\" a backslash; any other backslash stays as written.
std::u16string Unescape(std::u16string_view text)
{
    // Most texts hold no backslash at all: one copy.
    if (text.find(kEscape) == std::u16string_view::npos)
        return std::u16string(text);
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end sees 0 as its next character, so it is copied as written.
        const char16_t next = i + 1 < text.size() ? text[i + 1] : 0;
        // Pairs are taken from left to right and skipped whole: two backslashes followed by n give
        // one backslash and the letter n, not a line feed.
        if (text[i] == kEscape && (next == u'n' || next == kEscape)) {
            out.push_back(next == u'n' ? u'\n' : kEscape);
            ++i;
            continue;
        }
        out.push_back(text[i]);
    }
    return out;
}

// Compared as bytes: the names are long device paths, asked for again and again.
bool SameName(std::u16string_view a, std::u16string_view b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0;
}

} // namespace

// An unreadable file is kept as found == false with no entries, so Text and Found need no special
// case for it.
struct LanguageFiles::File {
    bool found = false;
    std::unordered_map<int, std::u16string> entries;
};

// Defined here because destroying the unique_ptr<File> members needs the complete File type, which
// the header only declares.
LanguageFiles::LanguageFiles() = default;
LanguageFiles::~LanguageFiles() = default;

const WCHAR* LanguageFiles::Text(const WCHAR* file, int index)
{
    // A string view must not be built from a null pointer, so null becomes an empty name.
    return Text(file ? std::u16string_view(file) : std::u16string_view(), index);
}

const WCHAR* LanguageFiles::Text(std::u16string_view file, int index)
{
    if (file.empty())
        return kEmptyText;
    std::lock_guard<std::mutex> lock(m_mutex);
    // m_lastFile is null before the first look-up and after Reset, so it is tested before the
    // names are compared.
    if (!m_lastFile || !SameName(file, m_lastName))
        TakeFile(file);
    const auto entry = m_lastFile->entries.find(index);
    // The pointer outlives the lock because a File is not changed once Load has returned it.
    return entry == m_lastFile->entries.end() ? kEmptyText : entry->second.c_str();
}

bool LanguageFiles::Found(std::u16string_view file)
{
    if (file.empty())
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_lastFile || !SameName(file, m_lastName))
        TakeFile(file);
    return m_lastFile->found;
}

void LanguageFiles::TakeFile(std::u16string_view name)
{
    const auto named = m_byName.find(name);
    if (named != m_byName.end()) {
        m_lastFile = named->second;
    } else {
        // Several names may lead to one File; its address is stable because the map holds it
        // through a unique_ptr.
        m_lastFile = &Load(std::u16string(name));
        m_byName.emplace(name, m_lastFile);
    }
    m_lastName.assign(name);
}

void LanguageFiles::Reset()
{
    // m_lastFile and m_byName point into m_files, so all are emptied under one lock.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_lastName.clear();
    m_lastFile = nullptr;
    m_byName.clear();
    m_files.clear();
}

const LanguageFiles::File& LanguageFiles::Load(const std::u16string& name)
{
    const std::u16string path = TextFile::ResolveName(name);
    const std::u16string key = TextFile::CacheKey(path);
    const auto cached = m_files.find(key);
    if (cached != m_files.end())
        return *cached->second;
    auto file = std::make_unique<File>();
    std::string bytes;
    if (!TextFile::ReadBytes(path, bytes)) {
        // Kept empty, so the file is reported once and not looked for again.
        NKDbgPrintfW(u"Language file %s: cannot be read; its texts are empty\n", path.c_str());
        return *(m_files[key] = std::move(file));
    }
    file->found = true;
    std::u16string text;
    if (!TextFile::Decode(bytes, text))
        NKDbgPrintfW(u"Language file %s, line %u: text that is not valid UTF-8 or UTF-16 was replaced\n", path.c_str(),
                     static_cast<unsigned>(TextFile::FirstBadLine(bytes)));
    const std::vector<std::u16string_view> lines = TextFile::Lines(text);
    file->entries.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::u16string_view line = TrimLeft(lines[i]);
        // Only a leading semicolon makes a comment; one further along belongs to the text.
        if (line.empty() || line.front() == kComment)
            continue;
        // The first equals sign splits the line: "7 = a=b" becomes entry 7 with the text " a=b",
        // its leading blank kept.
        const std::size_t equals = line.find(kEquals);
        int index = 0;
        if (equals == std::u16string_view::npos || !ParseDecimal(TrimRight(line.substr(0, equals)), index)) {
            NKDbgPrintfW(u"Language file %s, line %u: not an entry \"N=text\"\n", path.c_str(),
                         static_cast<unsigned>(i + 1));
            continue;
        }
        if (!file->entries.emplace(index, Unescape(line.substr(equals + 1))).second)
            NKDbgPrintfW(u"Language file %s, line %u: entry %d again; the first is kept\n", path.c_str(),
                         static_cast<unsigned>(i + 1), index);
    }
    return *(m_files[key] = std::move(file));
}

} // namespace hvr::host
