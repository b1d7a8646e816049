// CMediaFileList: the media file list indexer.

#include "settings/connect/CMediaFileList.h"

#include "settings/connect/CListCacheFile.h"

#include "host/Messages.h"
#include "platform/Debug.h"
#include "platform/FileApi.h"
#include "platform/KernelObject.h"
#include "platform/Sync.h"
#include "platform/WideText.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <unordered_set>
#include <utility>

namespace {

// Indexes the media files below a root folder by extension, lets callers step through the result
// and stores it as a cache file. StartSearch copies root and filters into a SearchParams and
// starts a worker, whose WalkTree appends one framed block per folder to each searched category's
// list; FinishSearch then prunes those lists and gives the files their numbers. The readers scan
// the same lists by number or path, so they give meaningful answers only once the busy flag has
// dropped. SetFilters has to come before StartSearch to affect a walk. Saving and loading share
// one record format, a character count followed by the text.
constexpr char16_t kSeparator = u'\\';
constexpr char16_t kFilterBar = u'|';
constexpr const char16_t* kAllEntries = u"\\*.*";
constexpr const char16_t* kBeginSuffix = u"_HVR_begin";
constexpr const char16_t* kEndSuffix = u"_HVR_end";
constexpr const char16_t* kMusicEndings[] = {u".mp3", u".wma"};
constexpr size_t kMusicEndingChars = 4;
constexpr DWORD kCountBytes = 4;

// Folds only A to Z and leaves every other character as it is, so names that differ in the case of
// an accented letter count as different.
char16_t FoldAscii(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

// Compares without regard to ASCII case; <0, 0, >0.
int CompareNoCase(std::u16string_view a, std::u16string_view b)
{
    // The first differing character decides; if the shorter text is a prefix of the longer, the
    // shorter sorts first. "\SD\a" therefore comes before "\SD\a b".
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        const char16_t x = FoldAscii(a[i]);
        const char16_t y = FoldAscii(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// The length test comes first because folding never changes a length, so texts of unequal size are
// rejected without looking at a character.
bool EqualNoCase(std::u16string_view a, std::u16string_view b)
{
    return a.size() == b.size() && CompareNoCase(a, b) == 0;
}

// Borrows the string's characters without copying them. The view must not outlive the string or be
// used after the string has changed.
std::u16string_view View(const CHVRString& text)
{
    return std::u16string_view(static_cast<LPCWSTR>(text), static_cast<size_t>(text.GetLength()));
}

// The folder part of a path, up to its last separator.
std::u16string_view FolderPart(std::u16string_view path)
{
    // For "\SD\a\x.mp3" this gives "\SD\a", without the final separator. A path with no separator
    // has an empty folder part.
    const size_t at = path.rfind(kSeparator);
    return at == std::u16string_view::npos ? std::u16string_view() : path.substr(0, at);
}

// The walk must skip these two entries: queueing them would list the same folder, or its parent,
// again and again. Only the exact names match, so a folder called ".x" is still walked.
bool IsDots(const WCHAR* name)
{
    return wcscmp(name, u".") == 0 || wcscmp(name, u"..") == 0;
}

// Markers and subfolder entries fail on bFolder. A file fails too while it still carries kNew
// (-1), so files count only after FinishSearch has numbered them.
bool IsFileEntry(const SearchEntry& entry)
{
    return entry.bFolder == 0 && entry.nNumber >= 0;
}

// Writes the lowest byte first whatever the byte order of the processor, so the format is fixed. A
// value of 300 (0x12C) becomes the bytes 2C 01 00 00.
void PutLittleEndian(DWORD value, BYTE* out)
{
    for (DWORD i = 0; i < kCountBytes; ++i)
        out[i] = static_cast<BYTE>((value >> (8 * i)) & 0xFF);
}

// The inverse of PutLittleEndian. Assembling the value byte by byte also means that the record may
// start at an odd address inside the buffer.
DWORD GetLittleEndian(const BYTE* in)
{
    DWORD value = 0;
    for (DWORD i = 0; i < kCountBytes; ++i)
        value |= static_cast<DWORD>(in[i]) << (8 * i);
    return value;
}

// One entry of the folder being listed, before it goes into a result list.
struct LevelEntry {
    std::u16string path;
    // 1 for a folder and 0 for a file, the values later stored in bFolder. LevelLess relies on the
    // larger one to put folders first.
    int folder;
};

bool LevelLess(const LevelEntry& a, const LevelEntry& b)
{
    if (a.folder != b.folder)
        return a.folder > b.folder;
    return CompareNoCase(a.path, b.path) < 0;
}

// Fills the buffer and writes it out whenever it is full; Flush writes what
// is left.
class CacheWriter {
public:
    // Borrows both the file and the buffer, which must outlive the writer and hold
    // kCacheBufferBytes. There is no destructor that flushes, so the caller has to call Flush
    // after the last Put or the tail is lost.
    CacheWriter(CListCacheFile& file, BYTE* buffer) : m_file(file), m_buffer(buffer) {}

    bool Put(const BYTE* data, size_t bytes)
    {
        // Data that does not fit is split: the loop fills the buffer, writes it and carries on
        // with the rest. On success m_used ends below the buffer size, so the next call has room
        // for at least one byte.
        while (bytes > 0) {
            const size_t take = std::min<size_t>(bytes, CMediaFileList::kCacheBufferBytes - m_used);
            std::memcpy(m_buffer + m_used, data, take);
            m_used += take;
            data += take;
            bytes -= take;
            if (m_used == CMediaFileList::kCacheBufferBytes && !Flush())
                return false;
        }
        return true;
    }

    bool Flush()
    {
        if (m_used == 0)
            return true;
        const bool written = m_file.Write(m_buffer, static_cast<DWORD>(m_used));
        // The buffer counts as empty even after a failed write, so those bytes are not tried
        // again. Callers have to give up on the first false.
        m_used = 0;
        return written;
    }

private:
    CListCacheFile& m_file;
    BYTE* m_buffer;
    size_t m_used = 0;
};

// Writes one record: the number of UTF-16 units, not bytes, then each unit low byte first. "\a"
// takes 4 + 2 * 2 = 8 bytes. A record may straddle two buffer fills, since Put splits it where
// needed.
bool PutPath(CacheWriter& writer, const CHVRString& path)
{
    BYTE count[kCountBytes];
    const DWORD length = static_cast<DWORD>(path.GetLength());
    PutLittleEndian(length, count);
    if (!writer.Put(count, kCountBytes))
        return false;
    const LPCWSTR text = path;
    for (DWORD i = 0; i < length; ++i) {
        const BYTE unit[2] = {static_cast<BYTE>(text[i] & 0xFF), static_cast<BYTE>((text[i] >> 8) & 0xFF)};
        if (!writer.Put(unit, sizeof(unit)))
            return false;
    }
    return true;
}

// The code units of one cache record (count UTF-16LE units).
std::u16string RecordText(const BYTE* units, DWORD count)
{
    std::u16string text(count, u'\0');
    for (DWORD i = 0; i < count; ++i)
        text[i] = static_cast<char16_t>(units[2 * i] | (units[2 * i + 1] << 8));
    return text;
}

// Appends the record's text to out as a path; false, out unchanged, for a
// text no path can come from: one with a NUL inside (the string would end
// there) or one the string cannot hold (no memory).
bool TakeCachedPath(const std::u16string& text, std::vector<CHVRString>& out)
{
    if (text.find(u'\0') != std::u16string::npos) {
        NKDbgPrintfW(u"CMediaFileList: cache record with a NUL in its path refused\n");
        return false;
    }
    out.emplace_back(text.c_str(), static_cast<int>(text.size()));
    // A length that differs from the text's shows that the string did not take it all, so the
    // entry is removed again and out keeps only complete paths.
    if (out.back().GetLength() == static_cast<int>(text.size()))
        return true;
    out.pop_back();
    return false;
}

} // namespace

// The same order as LevelLess, applied to finished entries. Markers have bFolder 1 as well, so
// they sort among the folders, and sorting a whole result list this way would break up its blocks.
bool SearchEntryLess(const SearchEntry& a, const SearchEntry& b)
{
    if (a.bFolder != b.bFolder)
        return a.bFolder > b.bFolder;
    return CompareNoCase(View(a.strPath), View(b.strPath)) < 0;
}

// What the worker works on: taken at the start, so that nothing the owner
// changes later reaches the running walk.
struct CMediaFileList::SearchParams {
    CMediaFileList* pThis = nullptr;
    HWND hNotify = nullptr;
    std::u16string root;
    // The categories to search, both ends included: a search for category 2 has 2 and 2, a search
    // for all has 0 and 3.
    int nFirst = 0;
    int nLast = 0;
    std::vector<std::u16string> filters[kCategoryCount];
};

CMediaFileList::CMediaFileList()
    : m_hNotify(nullptr), m_nCategory(kNoSearchYet), m_strBeginSuffix(kBeginSuffix), m_strEndSuffix(kEndSuffix),
      m_bBusy(false), m_bStop(false), m_hWorker(nullptr), m_pParams(nullptr)
{
}

CMediaFileList::~CMediaFileList()
{
    // StopSearch does nothing when the walk has already ended, yet that worker's thread handle and
    // parameters are still held. The second call releases them and makes sure that no thread
    // outlives the object.
    StopSearch();
    WaitForWorker();
}

BOOL CMediaFileList::IsValidCategory(int category)
{
    return category >= MEDIA_MUSIC && category <= MEDIA_ALL;
}

namespace {

// Narrower than IsValidCategory: MEDIA_ALL is refused because it has no list of its own and would
// index past the arrays.
bool IsListCategory(int category)
{
    return category >= CMediaFileList::MEDIA_MUSIC && category < CMediaFileList::kCategoryCount;
}

} // namespace

// ---------------------------------------------------------------------------
// Starting and stopping

void CMediaFileList::Post(HWND window, UINT result) const
{
    if (window)
        PostMessageW(window, WM_FILEENUMEND, result, 0);
}

// Closes the handle of the last worker, waiting for it: a finished walk's
// thread may still be on its way out.
void CMediaFileList::WaitForWorker()
{
    if (m_hWorker) {
        // The wait must come before the delete below, because the worker reads the parameters
        // until shortly before it ends. Called on the worker itself, this would wait forever.
        WaitForSingleObject(m_hWorker, INFINITE);
        CloseHandle(m_hWorker);
        m_hWorker = nullptr;
    }
    delete m_pParams;
    m_pParams = nullptr;
}

// Must not run while a worker is active, since the worker appends to these containers without a
// lock. Both callers wait for it first. Pointers obtained from FileByNumber are dead afterwards.
void CMediaFileList::EmptyResults()
{
    for (int c = 0; c < kCategoryCount; ++c) {
        m_Results[c].clear();
        m_FoldersWithFiles[c].clear();
    }
}

BOOL CMediaFileList::StartSearch(HWND notify, const CHVRString& root, int category)
{
    if (!notify || root.IsEmpty() || !IsValidCategory(category) || IsSearching()) {
        NKDbgPrintfW(u"CMediaFileList: search of %s (category %d) refused\n", static_cast<LPCWSTR>(root), category);
        // m_hNotify still holds the window of the previous start here, not the one passed in.
        // Before any start it is null and Post sends nothing.
        Post(m_hNotify, kFileEnumRefused);
        return FALSE;
    }
    // The previous worker may have cleared the busy flag and still be running its last lines. Its
    // handle and parameters are released here before the members are reused.
    WaitForWorker();
    m_hNotify = notify;
    m_strRoot = root;
    m_nCategory = category;
    // From here the old results are gone, even if a later step fails and FALSE is returned.
    EmptyResults();

    auto params = std::unique_ptr<SearchParams>(new (std::nothrow) SearchParams);
    if (!params) {
        Post(m_hNotify, kFileEnumRefused);
        return FALSE;
    }
    params->pThis = this;
    params->hNotify = notify;
    params->root.assign(View(root));
    params->nFirst = category == MEDIA_ALL ? MEDIA_MUSIC : category;
    params->nLast = category == MEDIA_ALL ? kCategoryCount - 1 : category;
    for (int c = 0; c < kCategoryCount; ++c)
        params->filters[c] = m_Filters[c];

    // Relaxed order is enough because no worker exists yet to read the flag. It must be cleared
    // here, as a stopped search leaves it set and the new walk would end at once.
    m_bStop.store(false, std::memory_order_relaxed);
    // Set before the thread is created: a very short walk could otherwise clear the flag first,
    // and setting it afterwards would leave the indexer busy for good.
    m_bBusy.store(true, std::memory_order_release);
    m_pParams = params.release();
    m_hWorker = CreateThread(nullptr, 0, &CMediaFileList::SearchThreadProc, m_pParams, 0, nullptr);
    if (!m_hWorker) {
        NKDbgPrintfW(u"CMediaFileList: no worker for the search\n");
        m_bBusy.store(false, std::memory_order_release);
        // No thread took over the parameters, so they are freed here and the busy flag is taken
        // back. Otherwise every later start would be refused.
        delete m_pParams;
        m_pParams = nullptr;
        Post(m_hNotify, kFileEnumRefused);
        return FALSE;
    }
    return TRUE;
}

BOOL CMediaFileList::StopSearch()
{
    if (!IsSearching())
        return FALSE;
    m_bStop.store(true, std::memory_order_release);
    // The lists may be emptied only after this wait. The worker notices the flag between directory
    // entries, folders and categories, so the wait can last as long as one file system call or one
    // category's sort or pruning.
    WaitForWorker();
    m_bBusy.store(false, std::memory_order_release);
    EmptyResults();
    return TRUE;
}

int CMediaFileList::GetSearchState(HWND* notify, CHVRString* root) const
{
    if (notify)
        *notify = m_hNotify;
    if (root)
        *root = m_strRoot;
    return m_nCategory;
}

// ---------------------------------------------------------------------------
// The walk (worker thread)

DWORD CMediaFileList::SearchThreadProc(LPVOID parameter)
{
    SearchParams& params = *static_cast<SearchParams*>(parameter);
    CMediaFileList& self = *params.pThis;
    self.WalkTree(params);
    // A stopped walk leaves incomplete lists, so numbering is skipped. The end message is still
    // posted, and a window may receive it after StopSearch has emptied the results.
    const bool stopped = self.m_bStop.load(std::memory_order_acquire);
    if (!stopped)
        self.FinishSearch(params);
    // Copied out of the parameters because once the busy flag drops, only locals are used.
    const HWND notify = params.hNotify;
    // From here the owner may read the lists or start again: nothing of the
    // indexer is touched after this store.
    self.m_bBusy.store(false, std::memory_order_release);
    PostMessageW(notify, WM_FILEENUMEND, kFileEnumEnded, 0);
    return 0;
}

void CMediaFileList::WalkTree(SearchParams& params)
{
    // Folders still to list; the next one on top, so that the blocks come in
    // pre-order with subfolders in path order.
    std::vector<std::u16string> pending{params.root};
    std::vector<LevelEntry> subFolders;
    std::vector<LevelEntry> level[kCategoryCount];
    WIN32_FIND_DATAW found;

    // One pass handles one folder: read its entries, append one block per category, then queue its
    // subfolders. The stop flag is tested at each level, so a large folder does not hold up
    // StopSearch until it is read through.
    while (!pending.empty() && !m_bStop.load(std::memory_order_acquire)) {
        const std::u16string folder = std::move(pending.back());
        pending.pop_back();
        subFolders.clear();
        bool hasFiles[kCategoryCount] = {};
        for (int c = params.nFirst; c <= params.nLast; ++c)
            level[c].clear();

        const std::u16string pattern = folder + kAllEntries;
        const HANDLE search = FindFirstFileW(pattern.c_str(), &found);
        // A folder that cannot be listed is treated like an empty one: it gets bare markers, which
        // FinishSearch removes, and the walk goes on.
        if (search != INVALID_HANDLE_VALUE) {
            do {
                if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                    if (!IsDots(found.cFileName))
                        subFolders.push_back({folder + kSeparator + found.cFileName, 1});
                    continue;
                }
                // Only the text after the last dot counts, so "a.tar.gz" has the extension "gz". A
                // name with no dot, or one ending in a dot, has an empty extension and matches
                // only an empty filter.
                const WCHAR* dot = wcsrchr(found.cFileName, u'.');
                const std::u16string_view ext = dot ? std::u16string_view(dot + 1) : std::u16string_view();
                for (int c = params.nFirst; c <= params.nLast; ++c) {
                    const auto& filters = params.filters[c];
                    if (std::none_of(filters.begin(), filters.end(),
                                     [&](const std::u16string& f) { return EqualNoCase(f, ext); }))
                        continue;
                    // Records the folder once per category, at its first matching file.
                    // FinishSearch derives from these records which subfolder entries lead
                    // somewhere.
                    if (!hasFiles[c]) {
                        m_FoldersWithFiles[c].push_back(folder);
                        hasFiles[c] = true;
                    }
                    level[c].push_back({folder + kSeparator + found.cFileName, 0});
                    // A file goes to the first matching category only. If categories 0 and 1 both
                    // list "asf", a search of all files it under 0, while a search of 1 alone
                    // finds it under 1.
                    break;
                }
            } while (!m_bStop.load(std::memory_order_acquire) && FindNextFileW(search, &found));
            FindClose(search);
        }

        for (int c = params.nFirst; c <= params.nLast && !m_bStop.load(std::memory_order_acquire); ++c) {
            std::vector<LevelEntry>& entries = level[c];
            // Each category gets every subfolder for now, since it is not yet known which of them
            // hold matching files further down.
            entries.insert(entries.end(), subFolders.begin(), subFolders.end());
            std::sort(entries.begin(), entries.end(), LevelLess);
            EntryList& results = m_Results[c];
            results.emplace_back((folder + kBeginSuffix).c_str(), 1, SearchEntry::kMarker);
            for (const LevelEntry& entry : entries)
                results.emplace_back(entry.path.c_str(), entry.folder,
                                     entry.folder ? SearchEntry::kSubFolder : SearchEntry::kNew);
            results.emplace_back((folder + kEndSuffix).c_str(), 1, SearchEntry::kMarker);
        }

        std::sort(subFolders.begin(), subFolders.end(), LevelLess);
        // Pushed in reverse so that the smallest path ends on top: for a, b, c the stack receives
        // c, b, a and a is listed next. Moving the paths out is possible only because the blocks
        // above already have their copies.
        for (auto it = subFolders.rbegin(); it != subFolders.rend(); ++it)
            pending.push_back(std::move(it->path));
    }
}

// Drops the subfolder entries that lead to no file of the category and the
// blocks left empty, and numbers the files in list order.
void CMediaFileList::FinishSearch(const SearchParams& params)
{
    // Tells whether the scan is between blocks, in a block that has kept nothing so far, or in one
    // with something kept. Markers come strictly in pairs and blocks do not nest, so the state
    // alone tells a begin marker from an end marker.
    enum class Block { Outside, OpenEmpty, OpenKept };
    for (int c = params.nFirst; c <= params.nLast && !m_bStop.load(std::memory_order_acquire); ++c) {
        // Every folder with files and every folder above one: a subfolder
        // entry stays when it names one of them.
        std::unordered_set<std::u16string> leading;
        for (const std::u16string& folder : m_FoldersWithFiles[c]) {
            leading.insert(folder);
            // Adds every parent of the folder: "\SD\a\b" also yields "\SD" and "\SD\a". Starting
            // at position 1 skips the leading separator, which would give an empty name.
            for (size_t at = folder.find(kSeparator, 1); at != std::u16string::npos; at = folder.find(kSeparator, at + 1))
                leading.insert(folder.substr(0, at));
        }

        EntryList& list = m_Results[c];
        Block block = Block::Outside;
        EntryList::iterator opened = list.end();
        int count = 0;
        for (auto it = list.begin(); it != list.end();) {
            SearchEntry& entry = *it;
            if (entry.nNumber == SearchEntry::kMarker) {
                if (block == Block::Outside) {
                    block = Block::OpenEmpty;
                    // Remembers the begin marker in case the block turns out empty. Erasing other
                    // entries of a std::list leaves this iterator valid.
                    opened = it++;
                } else if (block == Block::OpenEmpty) {
                    // Nothing was kept, so both markers go. If "\SD" holds "a" without music and
                    // "b" with x.mp3, the entry for "a" and its whole block vanish, while "b"
                    // stays and x.mp3 becomes file 0.
                    list.erase(opened);
                    it = list.erase(it);
                    block = Block::Outside;
                } else {
                    block = Block::Outside;
                    ++it;
                }
            } else if (entry.bFolder) {
                if (leading.count(std::u16string(View(entry.strPath)))) {
                    if (block == Block::OpenEmpty)
                        block = Block::OpenKept;
                    ++it;
                } else {
                    it = list.erase(it);
                }
            } else {
                // The count runs on across blocks and restarts per category. Numbers therefore
                // rise without gaps in list order, which GetFileCount and Neighbour depend on.
                entry.nNumber = count++;
                if (block == Block::OpenEmpty)
                    block = Block::OpenKept;
                ++it;
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Filters

void CMediaFileList::SetFilters(const CHVRString& list, int category)
{
    if (list.IsEmpty() || !IsListCategory(category))
        return;
    std::vector<std::u16string>& filters = m_Filters[category];
    filters.clear();
    const std::u16string_view text = View(list);
    size_t bar = text.find(kFilterBar);
    // A text counts only with a bar on both sides: "|mp3|wma|" gives "mp3" and "wma". Two adjacent
    // bars give an empty extension, and a list with fewer than two bars leaves the category
    // without filters.
    while (bar != std::u16string_view::npos) {
        const size_t next = text.find(kFilterBar, bar + 1);
        if (next == std::u16string_view::npos)
            break;
        filters.emplace_back(text.substr(bar + 1, next - bar - 1));
        bar = next;
    }
}

CHVRString CMediaFileList::GetFilterString() const
{
    CHVRString joined;
    for (size_t i = 0; i < m_Filters[MEDIA_MUSIC].size(); ++i) {
        // The bar goes between extensions only, with none at either end: "mp3" and "wma" give
        // "mp3|wma".
        if (i > 0)
            joined += kFilterBar;
        joined += m_Filters[MEDIA_MUSIC][i].c_str();
    }
    return joined;
}

// ---------------------------------------------------------------------------
// Readers

BOOL CMediaFileList::GetFolderEntries(const CHVRString& folder, std::vector<SearchEntry>& out, int category) const
{
    if (IsSearching() || !IsListCategory(category))
        return FALSE;
    out.clear();
    const std::u16string begin = std::u16string(View(folder)) + kBeginSuffix;
    const std::u16string end = std::u16string(View(folder)) + kEndSuffix;
    const EntryList& list = m_Results[category];
    // The entry must be a marker as well as match by name, so a real folder whose name ends in the
    // suffix is not taken for the start of a block.
    auto first = std::find_if(list.begin(), list.end(), [&](const SearchEntry& e) {
        return e.nNumber == SearchEntry::kMarker && EqualNoCase(View(e.strPath), begin);
    });
    if (first == list.end())
        return FALSE;
    auto last = std::find_if(std::next(first), list.end(), [&](const SearchEntry& e) {
        return e.nNumber == SearchEntry::kMarker && EqualNoCase(View(e.strPath), end);
    });
    // Neighbouring markers mean a block without entries, which is reported like a missing one.
    if (last == list.end() || std::next(first) == last)
        return FALSE;
    out.assign(std::next(first), last);
    return TRUE;
}

// Scans from the front, so the cost grows with the list. The pointer leads into the list itself
// and holds until the results are emptied by the next start or stop.
const SearchEntry* CMediaFileList::FileByNumber(int number, int category) const
{
    if (!IsListCategory(category) || number < 0)
        return nullptr;
    for (const SearchEntry& entry : m_Results[category])
        if (IsFileEntry(entry) && entry.nNumber == number)
            return &entry;
    return nullptr;
}

int CMediaFileList::GetFileCount(int category) const
{
    if (!IsListCategory(category))
        return 0;
    const EntryList& list = m_Results[category];
    // Files are numbered in list order, so the last one has the highest number, and that plus one
    // is the count. Searching backwards usually ends after a few markers and folder entries.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (IsFileEntry(*it))
            return it->nNumber + 1;
    return 0;
}

CHVRString CMediaFileList::GetFirstFile(int category) const
{
    if (!IsListCategory(category))
        return CHVRString();
    for (const SearchEntry& entry : m_Results[category])
        if (IsFileEntry(entry))
            return entry.strPath;
    return CHVRString();
}

CHVRString CMediaFileList::GetLastFile(int category) const
{
    if (!IsListCategory(category))
        return CHVRString();
    const EntryList& list = m_Results[category];
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (IsFileEntry(*it))
            return it->strPath;
    return CHVRString();
}

CHVRString CMediaFileList::GetFileByIndex(int number, int category) const
{
    const SearchEntry* entry = FileByNumber(number, category);
    return entry ? entry->strPath : CHVRString();
}

int CMediaFileList::FindFileIndex(const CHVRString& path, int category) const
{
    if (!IsListCategory(category))
        return -1;
    for (const SearchEntry& entry : m_Results[category])
        if (EqualNoCase(View(entry.strPath), View(path)))
            return entry.nNumber;
    return -1;
}

int CMediaFileList::Neighbour(UINT current, int category, bool next, CHVRString& path, BOOL* folderChanged) const
{
    path.Empty();
    if (folderChanged)
        *folderChanged = FALSE;
    const int count = GetFileCount(category);
    // Compared as unsigned before the cast, so a huge value such as a converted -1 is refused here
    // rather than turning into a negative number.
    if (count < 2 || current >= static_cast<UINT>(count))
        return -1;
    const int from = static_cast<int>(current);
    // Wraps at both ends: with 3 files, next after 2 is 0 and previous before 0 is 2.
    const int target = next ? (from + 1 == count ? 0 : from + 1) : (from == 0 ? count - 1 : from - 1);
    const SearchEntry* currentEntry = FileByNumber(from, category);
    const SearchEntry* targetEntry = FileByNumber(target, category);
    if (!currentEntry || !targetEntry)
        return -1;
    path = targetEntry->strPath;
    // Compares the folders of the two full paths, ignoring case. A wrap from the last file to the
    // first counts as a change only if their folders differ.
    if (folderChanged)
        *folderChanged = EqualNoCase(FolderPart(View(path)), FolderPart(View(currentEntry->strPath))) ? FALSE : TRUE;
    return target;
}

int CMediaFileList::GetNextFile(UINT current, int category, CHVRString& path, BOOL* folderChanged) const
{
    return Neighbour(current, category, true, path, folderChanged);
}

int CMediaFileList::GetPrevFile(UINT current, int category, CHVRString& path, BOOL* folderChanged) const
{
    return Neighbour(current, category, false, path, folderChanged);
}

BOOL CMediaFileList::CompareFileList(const std::vector<CHVRString>& paths, int category) const
{
    if (!IsListCategory(category))
        return FALSE;
    size_t matched = 0;
    for (const SearchEntry& entry : m_Results[category]) {
        // Stops once all given paths have matched, which also keeps paths[matched] in range. An
        // empty list of paths matches any category, even one without files.
        if (matched == paths.size())
            break;
        if (!IsFileEntry(entry))
            continue;
        if (!EqualNoCase(View(entry.strPath), View(paths[matched])))
            return FALSE;
        ++matched;
    }
    return matched == paths.size() ? TRUE : FALSE;
}

void CMediaFileList::CollectMusicFiles()
{
    m_arrMusicFiles.clear();
    std::unordered_set<std::u16string> taken;
    for (const SearchEntry& entry : m_Results[MEDIA_MUSIC]) {
        const std::u16string_view path = View(entry.strPath);
        // Shorter paths must go first, because the subtraction below would wrap around for them.
        if (path.size() < kMusicEndingChars)
            continue;
        const std::u16string_view ending = path.substr(path.size() - kMusicEndingChars);
        // This comparison is exact, unlike the filter match of the walk: "x.MP3" can be in the
        // category's list and still be left out here.
        if (std::none_of(std::begin(kMusicEndings), std::end(kMusicEndings),
                         [&](const char16_t* music) { return ending == music; }))
            continue;
        if (taken.insert(std::u16string(path)).second)
            m_arrMusicFiles.push_back(entry.strPath);
    }
}

// ---------------------------------------------------------------------------
// The cache file

BOOL CMediaFileList::SaveListCache(const CHVRString& file, int category) const
{
    if (!IsListCategory(category))
        return FALSE;
    std::unique_ptr<BYTE[]> buffer(new (std::nothrow) BYTE[kCacheBufferBytes]);
    if (!buffer)
        return FALSE;
    CListCacheFile cache;
    if (!cache.Create(file))
        return FALSE;
    CacheWriter writer(cache, buffer.get());
    // Markers and subfolder entries are not stored, so the cache is a flat list of files in number
    // order. A category without files produces no records but is still committed.
    for (const SearchEntry& entry : m_Results[category])
        if (IsFileEntry(entry) && !PutPath(writer, entry.strPath))
            return FALSE;
    if (!writer.Flush())
        return FALSE;
    // Reached only when every record and the flushed tail were written. The earlier returns leave
    // without committing.
    return cache.Commit() ? TRUE : FALSE;
}

BOOL CMediaFileList::LoadListCache(const CHVRString& file, std::vector<CHVRString>& out) const
{
    out.clear();
    std::unique_ptr<BYTE[]> buffer(new (std::nothrow) BYTE[kCacheBufferBytes]);
    if (!buffer)
        return FALSE;
    CListCacheFile cache;
    if (!cache.Open(file))
        return FALSE;

    BYTE* data = buffer.get();
    DWORD held = 0;
    for (;;) {
        DWORD got = 0;
        // Reads behind the bytes kept from the last round. There is always room, because a record
        // of the largest permitted size fits the buffer exactly and would already have been
        // consumed.
        if (!cache.Read(data + held, kCacheBufferBytes - held, got))
            return FALSE;
        held += got;
        DWORD at = 0;
        while (held - at >= kCountBytes) {
            const DWORD count = GetLittleEndian(data + at);
            // Checked before the count is doubled: a count of 0x80000000 times 2 would wrap to 0
            // in 32 bits and pass the size test below.
            if (count > kMaxCacheRecordChars) {
                NKDbgPrintfW(u"CMediaFileList: cache record of %u characters refused\n", count);
                return FALSE;
            }
            // The record is not complete yet, so it waits for more data. With 25 bytes held and
            // records of 10 bytes (3 characters each), two are taken and 5 bytes remain.
            if (held - at - kCountBytes < count * 2)
                break;
            if (!TakeCachedPath(RecordText(data + at + kCountBytes, count), out))
                return FALSE;
            at += kCountBytes + count * 2;
        }
        // Moves the unfinished record to the front so that the next read continues it. The two
        // ranges can overlap, which memcpy would not allow.
        std::memmove(data, data + at, held - at);
        held -= at;
        // Tested after the parsing, so whatever is still held at this point is the start of a
        // record that will never be completed. An empty file ends here with nothing held and
        // succeeds with no paths.
        if (got == 0)
            break;
    }
    if (held != 0) {
        NKDbgPrintfW(u"CMediaFileList: cache ends inside a record (%u bytes left)\n", held);
        return FALSE;
    }
    return TRUE;
}
