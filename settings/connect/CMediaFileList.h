#pragma once
// CMediaFileList: sorts the files of a folder tree (typically the storage
// card's) into four categories of media by extension. A worker thread walks
// the tree; each category's result is one ordered list in which every folder
// that leads to files of the category has a block framed by a begin marker
// (folder + "_HVR_begin") and an end marker (folder + "_HVR_end"), holding
// its subfolder entries and its files, the files numbered 0, 1, 2, ... across
// the category. WM_FILEENUMEND (wParam kFileEnumEnded) is posted to the
// notify window when the walk has ended; kFileEnumRefused when a start is
// refused.
//
// Threads: StartSearch, StopSearch, SetFilters and the readers are called on
// one thread (the owner's). The worker writes the result lists while the
// search runs; readers are meant for after WM_FILEENUMEND, and only
// GetFolderEntries refuses to read while a search runs. The busy and stop
// flags are the only state both threads touch during a search: the worker
// works on a copy of the filters and the notify window taken at the start,
// and the search stops counting as running only after the lists are final,
// before the end message goes out. StopSearch waits for the worker and must
// not be called on it; the destructor stops and waits for any worker.
//
// The walk keeps its own stack of folders (no recursion), lists folders in
// pre-order with subfolders in path order, and never follows symbolic links
// (the platform's folder search does not list them).

#include "common/CHVRString.h"
#include "platform/Types.h"
#include "platform/Window.h"

#include <atomic>
#include <list>
#include <string>
#include <vector>

// One entry of a result list.
struct SearchEntry {
    // Numbers of the entries that are not numbered files.
    static constexpr int kNew = -1;
    static constexpr int kSubFolder = -2;
    static constexpr int kMarker = -3;

    CHVRString strPath; // full path of a file or folder, or of a marker
    int bFolder;        // 0 for a file; 1 for a subfolder entry and a marker
    int nNumber;        // a file's number after the search, else as above

    SearchEntry() : bFolder(0), nNumber(kNew) {}
    SearchEntry(LPCWSTR path, int folder, int number) : strPath(path), bFolder(folder), nNumber(number) {}
};

// Folder entries before file entries; the same kind by path, case ignored.
bool SearchEntryLess(const SearchEntry& a, const SearchEntry& b);

class CMediaFileList {
public:
    // The four categories and all four at once (StartSearch only). Only
    // MEDIA_MUSIC's use is fixed: CollectMusicFiles reads its list.
    enum MediaType {
        MEDIA_MUSIC = 0,
        MEDIA_VIDEO = 1,
        MEDIA_PICTURE = 2,
        MEDIA_OTHER = 3,
        MEDIA_ALL = 4,
    };
    static constexpr int kCategoryCount = 4;
    // The category of GetSearchState before any start.
    static constexpr int kNoSearchYet = 5;
    // The cache files pass through one buffer of this size.
    static constexpr DWORD kCacheBufferBytes = 204800;
    // The longest path a cache record may hold: a whole record fits in the
    // buffer.
    static constexpr DWORD kMaxCacheRecordChars = (kCacheBufferBytes - 4) / 2;

    CMediaFileList();
    virtual ~CMediaFileList();
    CMediaFileList(const CMediaFileList&) = delete;
    CMediaFileList& operator=(const CMediaFileList&) = delete;

    // 0..4.
    static BOOL IsValidCategory(int category);

    // Starts a search of root for one category (0..3) or all four (4).
    // Refused (FALSE, and kFileEnumRefused posted to the window kept from
    // the previous start) without a window or root, with an invalid category
    // or while a search runs.
    BOOL StartSearch(HWND notify, const CHVRString& root, int category);
    // Ends a running search (waits for the worker) and empties the results;
    // FALSE when none runs.
    BOOL StopSearch();
    // The window and root of the last start (either pointer may be null);
    // returns its category (kNoSearchYet before the first).
    int GetSearchState(HWND* notify, CHVRString* root) const;
    BOOL IsSearching() const { return m_bBusy.load(std::memory_order_acquire); }

    // The extensions of a category, from the texts between consecutive '|'
    // of list; an empty list or a category outside 0..3 changes nothing. A
    // running search keeps the filters it started with.
    void SetFilters(const CHVRString& list, int category);
    // Category 0's extensions joined with '|'.
    CHVRString GetFilterString() const;

    // The entries between the folder's begin and end markers; FALSE (out
    // unchanged) while a search runs, for a category outside 0..3, or when
    // the folder has no block or an empty one.
    BOOL GetFolderEntries(const CHVRString& folder, std::vector<SearchEntry>& out, int category) const;

    // File entries of a category (0..3; otherwise 0, "" or -1).
    int GetFileCount(int category) const;
    CHVRString GetFirstFile(int category) const;
    CHVRString GetLastFile(int category) const;
    CHVRString GetFileByIndex(int number, int category) const;
    // The number of the first entry of any kind with that path (case
    // ignored); -1 when none.
    int FindFileIndex(const CHVRString& path, int category) const;
    // The neighbour of file `current`, wrapping round; -1 (path empty,
    // *folderChanged 0) unless the category holds 2 files or more and current
    // names one. *folderChanged: the neighbour lies in another folder.
    int GetNextFile(UINT current, int category, CHVRString& path, BOOL* folderChanged) const;
    int GetPrevFile(UINT current, int category, CHVRString& path, BOOL* folderChanged) const;
    // TRUE when the paths equal the category's first files, in order (case
    // ignored), and are not more than there are.
    BOOL CompareFileList(const std::vector<CHVRString>& paths, int category) const;

    // The file paths of a category as records (32-bit character count, then
    // the UTF-16LE code units) through the one buffer, written out only when
    // full and at the end; the file is replaced whole. FALSE on any failure.
    BOOL SaveListCache(const CHVRString& file, int category) const;
    // The paths of a cache file into out (emptied first). FALSE when the file
    // cannot be read, ends inside a record, or holds a record longer than
    // kMaxCacheRecordChars or with a NUL in its text; the paths read up to
    // there stay in out.
    BOOL LoadListCache(const CHVRString& file, std::vector<CHVRString>& out) const;

    // Fills the music files: the paths of category 0's entries ending in
    // exactly ".mp3" or ".wma", each once.
    void CollectMusicFiles();
    const std::vector<CHVRString>& MusicFiles() const { return m_arrMusicFiles; }

private:
    struct SearchParams;
    using EntryList = std::list<SearchEntry>;

    static DWORD SearchThreadProc(LPVOID parameter);
    void WalkTree(SearchParams& params);
    void FinishSearch(const SearchParams& params);
    void EmptyResults();
    void WaitForWorker();
    void Post(HWND window, UINT result) const;
    const SearchEntry* FileByNumber(int number, int category) const;
    int Neighbour(UINT current, int category, bool next, CHVRString& path, BOOL* folderChanged) const;

    std::vector<CHVRString> m_arrMusicFiles;
    CHVRString m_strRoot;
    HWND m_hNotify;
    int m_nCategory;
    EntryList m_Results[kCategoryCount];
    std::vector<std::u16string> m_FoldersWithFiles[kCategoryCount];
    std::vector<std::u16string> m_Filters[kCategoryCount];
    const CHVRString m_strBeginSuffix;
    const CHVRString m_strEndSuffix;
    std::atomic<bool> m_bBusy;
    std::atomic<bool> m_bStop;
    HANDLE m_hWorker;
    SearchParams* m_pParams;
};
