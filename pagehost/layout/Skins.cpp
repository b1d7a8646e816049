/*
 * Serves skin images as labelled boxes, described by text files that list one image per line. The
 * public calls that need a skin's contents take the mutex and go through Load, which parses a file
 * on first use and keeps the result, failures included, until Reset. LoadSkinImage also accepts an
 * existing file without the skin extension and treats it as a single picture. Each first read is
 * noted in m_readOrder, from which ReadSince reports the reads after a given position.
 */
#include "pagehost/layout/Skins.h"

#include "pagehost/layout/BoxImage.h"
#include "pagehost/layout/NumberText.h"
#include "pagehost/layout/TextFile.h"
#include "platform/Debug.h"
#include "platform/FileApi.h"

#include <algorithm>

namespace hvr::host {

namespace {

constexpr char16_t kComment = u';';
constexpr char16_t kEquals = u'=';
constexpr char16_t kSizeMark = u'@';
constexpr char16_t kSizeSeparator = u'x';
constexpr std::u16string_view kSkinExtension = u".qskin";
// Index 10000 means "no image" to the controls, so a skin stops below it.
constexpr int kMaxImageIndex = 9999;

// The byte order mark counts as a blank, so one at the start of the text does not become part of
// the first label or hide a comment sign.
bool IsBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\uFEFF';
}

std::u16string_view Trim(std::u16string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::u16string_view FileNameOf(std::u16string_view path)
{
    // Either separator ends the folder part; a bare name comes back whole.
    const std::size_t separator = path.find_last_of(u"\\/");
    return separator == std::u16string_view::npos ? path : path.substr(separator + 1);
}

// What one skin line describes; an entry without a size keeps the default one.
struct Entry {
    std::u16string label;
    int width = Skins::kDefaultImageWidth;
    int height = Skins::kDefaultImageHeight;
};

// "label@WxH": the size is taken off the label when the text after the last
// '@' is two decimal numbers around an 'x'; otherwise it all is the label.
Entry ParseEntry(std::u16string_view text)
{
    Entry entry;
    // The last '@' is the one that counts, so "a@b@30x20" is the label "a@b" at 30 by 20.
    const std::size_t mark = text.rfind(kSizeMark);
    if (mark != std::u16string_view::npos) {
        const std::u16string_view size = Trim(text.substr(mark + 1));
        const std::size_t separator = size.find(kSizeSeparator);
        // Parsed into locals, so a size with only one good half, such as "30xq", leaves the
        // default width and height together.
        int width = 0;
        int height = 0;
        // Blanks around the whole size are allowed, but not beside the 'x': "30 x 20" stays part
        // of the label.
        if (separator != std::u16string_view::npos && ParseDecimal(size.substr(0, separator), width) &&
            ParseDecimal(size.substr(separator + 1), height)) {
            entry.width = width;
            entry.height = height;
            text = Trim(text.substr(0, mark));
        }
    }
    entry.label = std::u16string(text);
    return entry;
}

// "N=label" with a decimal N; false (and index untouched) for a bare label.
bool SplitIndexed(std::u16string_view line, int& index, std::u16string_view& label)
{
    const std::size_t equals = line.find(kEquals);
    // "3=Save" gives index 3, while "a=b" is a bare label that contains an equals sign. A number
    // too large for ParseDecimal also makes the line a bare label.
    if (equals == std::u16string_view::npos || !ParseDecimal(Trim(line.substr(0, equals)), index))
        return false;
    label = Trim(line.substr(equals + 1));
    return true;
}

} // namespace

// The parsed form of one skin file. The count is the highest index plus one, not the number of
// entries, so indexes below it may have no entry.
struct Skins::Skin {
    bool found = false;
    std::map<int, Entry> entries;
    int count = 0;
};

bool Skins::IsSkinFile(std::u16string_view path)
{
    if (path.size() < kSkinExtension.size())
        return false;
    // The length check above keeps this subtraction from wrapping around for a short path.
    const std::u16string_view end = path.substr(path.size() - kSkinExtension.size());
    return std::equal(end.begin(), end.end(), kSkinExtension.begin(), [](char16_t c, char16_t lower) {
        return (c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c) == lower;
    });
}

std::optional<bool> Skins::Known(std::u16string_view skin)
{
    return KnownByKey(TextFile::CacheKey(TextFile::ResolveName(skin)));
}

// Looks without loading. No value means the skin has not been read since the last Reset; false
// means a read was tried and failed.
std::optional<bool> Skins::KnownByKey(const std::u16string& key)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto cached = m_skins.find(key);
    if (cached == m_skins.end())
        return std::nullopt;
    return cached->second->found;
}

Skins::Skins() = default;
Skins::~Skins() = default;

int Skins::ImageCount(const WCHAR* skin)
{
    if (!skin || !*skin)
        return 0;
    std::lock_guard<std::mutex> lock(m_mutex);
    return Load(skin).count;
}

std::u16string Skins::ImageLabel(const WCHAR* skin, int index)
{
    if (!skin || !*skin)
        return {};
    std::lock_guard<std::mutex> lock(m_mutex);
    const Skin& loaded = Load(skin);
    const auto entry = loaded.entries.find(index);
    // Returned as a copy, because a Reset after the lock is gone destroys the entry. The result is
    // empty for an index without an entry.
    return entry == loaded.entries.end() ? std::u16string() : entry->second.label;
}

HRESULT Skins::LoadSkinImage(const WCHAR* path, int index, IHVRImage** image)
{
    if (!image)
        return E_POINTER;
    *image = nullptr;
    if (!path || !*path) {
        NKDbgPrintfW(u"Skins: no skin named\n");
        return E_INVALIDARG;
    }
    const std::u16string resolved = TextFile::ResolveName(path);
    if (!IsSkinFile(resolved)) {
        const DWORD attributes = GetFileAttributesW(resolved.c_str());
        // A plain picture file holds one image, so it must exist, not be a folder, and be asked
        // for index 0. Its contents are not opened here, and nothing is cached.
        if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) || index != 0) {
            NKDbgPrintfW(u"Skins: no picture %d in %s\n", index, resolved.c_str());
            return E_FAIL;
        }
        *image = BoxImage::Create(std::u16string(FileNameOf(resolved)), kDefaultImageWidth, kDefaultImageHeight);
        return S_OK;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    const Skin& skin = Load(path);
    if (index < 0 || index >= skin.count) {
        NKDbgPrintfW(u"Skins: %s has no image %d (%d images)\n", resolved.c_str(), index, skin.count);
        return E_INVALIDARG;
    }
    const auto entry = skin.entries.find(index);
    // An index below the count that no line described still gets a box, labelled with the file
    // name and number, such as "main.qskin#3".
    if (entry == skin.entries.end()) {
        std::u16string label(FileNameOf(resolved));
        label += u'#';
        const std::string digits = std::to_string(index);
        label.append(digits.begin(), digits.end());
        *image = BoxImage::Create(std::move(label), kDefaultImageWidth, kDefaultImageHeight);
        return S_OK;
    }
    *image = BoxImage::Create(entry->second.label, entry->second.width, entry->second.height);
    return S_OK;
}

HRESULT Skins::GetSkinImageCount(const WCHAR* path, int* count)
{
    if (!count)
        return E_POINTER;
    *count = 0;
    if (!path || !*path)
        return E_INVALIDARG;
    std::lock_guard<std::mutex> lock(m_mutex);
    const Skin& skin = Load(path);
    *count = skin.count;
    // Tells an unreadable skin from a readable one without images: both give a count of 0, but
    // only the second succeeds.
    return skin.found ? S_OK : E_FAIL;
}

// Forgets the skins and the read list together, so the next use reads each file again. Positions
// for ReadSince start over from 0.
void Skins::Reset()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_skins.clear();
    m_readOrder.clear();
    m_reads.store(0);
}

std::vector<std::pair<std::u16string, bool>> Skins::ReadSince(size_t from)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A position at or past the end, such as one taken before a Reset, gives an empty list rather
    // than a bad range.
    if (from >= m_readOrder.size())
        return {};
    return {m_readOrder.begin() + static_cast<std::ptrdiff_t>(from), m_readOrder.end()};
}

// The caller must hold m_mutex, which cannot be locked again here. The skin is held through a
// unique_ptr, so the reference survives later loads and ends with Reset.
const Skins::Skin& Skins::Load(const std::u16string& name)
{
    const std::u16string path = TextFile::ResolveName(name);
    const std::u16string key = TextFile::CacheKey(path);
    const auto cached = m_skins.find(key);
    // A skin that could not be read is answered from here too, so a file that appears later is
    // noticed only after Reset.
    if (cached != m_skins.end())
        return *cached->second;
    auto skin = std::make_unique<Skin>();
    std::string bytes;
    skin->found = TextFile::ReadBytes(path, bytes);
    // Reached only on a cache miss, so a skin is listed once between Resets, whether or not the
    // read worked.
    m_readOrder.emplace_back(key, skin->found);
    m_reads.store(m_readOrder.size());
    if (!skin->found) {
        NKDbgPrintfW(u"Skin %s: cannot be read; it has no images\n", path.c_str());
        return *(m_skins[key] = std::move(skin));
    }
    std::u16string text;
    // Bad text is reported but does not stop the load; the decoded text is still parsed line by
    // line.
    if (!TextFile::Decode(bytes, text))
        NKDbgPrintfW(u"Skin %s, line %u: text that is not valid UTF-8 or UTF-16 was replaced\n", path.c_str(),
                     static_cast<unsigned>(TextFile::FirstBadLine(bytes)));
    const std::vector<std::u16string_view> lines = TextFile::Lines(text);
    int next = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::u16string_view line = Trim(lines[i]);
        if (line.empty() || line.front() == kComment)
            continue;
        // These are the values for a bare label, which SplitIndexed leaves as they are: the next
        // free number and the whole line.
        int index = next;
        std::u16string_view label = line;
        SplitIndexed(line, index, label);
        // No lower bound is needed, as ParseDecimal gives no negative numbers. A skipped line
        // leaves next unchanged.
        if (index > kMaxImageIndex) {
            NKDbgPrintfW(u"Skin %s, line %u: image %d is beyond %d\n", path.c_str(), static_cast<unsigned>(i + 1),
                         index, kMaxImageIndex);
            continue;
        }
        if (!skin->entries.emplace(index, ParseEntry(label)).second)
            NKDbgPrintfW(u"Skin %s, line %u: image %d again; the first is kept\n", path.c_str(),
                         static_cast<unsigned>(i + 1), index);
        // Numbering carries on from the last accepted line, repeated ones included: "Open",
        // "5=Save", "Close" get 0, 5 and 6, and the count becomes 7.
        next = index + 1;
        // The maximum keeps the count from shrinking when a later line names a lower index.
        skin->count = std::max(skin->count, next);
    }
    return *(m_skins[key] = std::move(skin));
}

} // namespace hvr::host
