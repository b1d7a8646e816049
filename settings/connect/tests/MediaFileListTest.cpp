// The media file list indexer on real folder trees in a sandbox: the result
// lists and their numbering, the category rules, the neighbour queries,
// starting and stopping the worker, and the cache file. Every search runs on
// the indexer's worker thread (label threads).

#include "settings/connect/CListCacheFile.h"
#include "settings/connect/CMediaFileList.h"

#include "host/Messages.h"
#include "platform/Sandbox.h"
#include "platform/Window.h"
#include "platform/Unicode.h"
#include "platform/testing/TempSandbox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The wParam of the end messages in order of arrival. NotifyProc adds to it while WaitForEnd
// dispatches on the test's thread, so it needs no lock.
std::vector<UINT> g_ends;

LRESULT CALLBACK NotifyProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_FILEENUMEND)
        g_ends.push_back(static_cast<UINT>(wParam));
    return DefWindowProcW(window, message, wParam, lParam);
}

std::string Utf8(const CHVRString& text)
{
    return hvr::ToUtf8Lossy(static_cast<LPCWSTR>(text));
}

// Gives a test a folder tree in a sandbox and a window that receives the indexer's end messages. A
// list declared inside a test is destroyed before TearDown, so its worker has finished before the
// window goes.
class MediaFileListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_sandbox.Ready());
        // A window class name can be registered once per process, so the static keeps the atom for
        // the tests that follow; a second registration would fail.
        static const ATOM atom = [] {
            WNDCLASSW wc = {};
            wc.lpfnWndProc = &NotifyProc;
            wc.lpszClassName = u"MediaListNotify";
            return RegisterClassW(&wc);
        }();
        ASSERT_NE(atom, 0);
        m_window = CreateWindowW(u"MediaListNotify", u"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_window, nullptr);
        g_ends.clear();
    }
    void TearDown() override
    {
        // TearDown also runs when SetUp stopped early, and then there may be no window.
        if (m_window)
            DestroyWindow(m_window);
    }

    // Files (and empty folders, ending in "/") below the root.
    void Make(const std::vector<std::string>& paths)
    {
        for (const std::string& path : paths) {
            const fs::path full = fs::path(m_sandbox.Root()) / path;
            // back() needs a path that is not empty.
            if (path.back() == '/') {
                fs::create_directories(full);
            } else {
                fs::create_directories(full.parent_path());
                std::ofstream(full) << "x";
            }
        }
    }

    // Runs the message loop until the next WM_FILEENUMEND; its wParam.
    UINT WaitForEnd()
    {
        // Counting from here makes one call consume one end, so a test that expects several must
        // call this several times. There is no timeout: if no end arrives, the loop blocks.
        const size_t before = g_ends.size();
        MSG msg;
        while (g_ends.size() == before && GetMessageW(&msg, nullptr, 0, 0) > 0) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        // 99 says that no end has arrived at all, which happens when the loop was left by a quit
        // or an error.
        return g_ends.empty() ? 99 : g_ends.back();
    }

    // Runs one search to its end, so that the readers can be used afterwards. The worker reports
    // through the window, which is why the message loop has to turn before the results are looked
    // at.
    void Search(CMediaFileList& list, LPCWSTR root, int category)
    {
        ASSERT_TRUE(list.StartSearch(m_window, root, category));
        EXPECT_EQ(WaitForEnd(), kFileEnumEnded);
        EXPECT_FALSE(list.IsSearching());
    }

    // The entries of a folder's block as "path number" lines.
    static std::vector<std::string> Block(const CMediaFileList& list, LPCWSTR folder, int category)
    {
        std::vector<SearchEntry> entries;
        std::vector<std::string> lines;
        // "none" marks a folder without a block, as distinct from a block with no entries.
        if (!list.GetFolderEntries(folder, entries, category))
            return {"none"};
        for (const SearchEntry& e : entries)
            lines.push_back(Utf8(e.strPath) + " " + std::to_string(e.nNumber));
        return lines;
    }

    std::string DeviceToLinux(const std::string& device) const
    {
        std::string linux;
        hvr::Sandbox::Resolve(hvr::FromUtf8Lossy(device), linux);
        return linux;
    }

    hvr::testing::TempSandbox m_sandbox{"hvr-medialist"};
    HWND m_window = nullptr;
};

// The whole list of a category, read back through the cache-free readers:
// each folder block as "path number" lines, blocks in list order.
std::vector<std::string> Files(const CMediaFileList& list, int category)
{
    std::vector<std::string> files;
    // Goes by file number, so subfolder entries, which carry -2 instead of a number, do not
    // appear.
    for (int n = 0; n < list.GetFileCount(category); ++n)
        files.push_back(Utf8(list.GetFileByIndex(n, category)));
    return files;
}

// Within a block subfolders come before files, but numbers run over files alone from block to
// block: \SD has a.mp3 as 0, and \SD\C\D follows with b.WMA as 1. \SD\C has no file of its own and
// stays because it leads to one.
TEST_F(MediaFileListTest, ExampleTreeKeepsOnlyBlocksThatLeadToFilesNumberedInListOrder)
{
    Make({"SD/a.mp3", "SD/C/D/b.WMA", "SD/B/", "SD/notes.txt"});
    CMediaFileList list;
    list.SetFilters(u"|mp3|wma|", CMediaFileList::MEDIA_MUSIC);
    Search(list, u"\\SD", CMediaFileList::MEDIA_MUSIC);

    EXPECT_EQ(Block(list, u"\\SD", 0), (std::vector<std::string>{"\\SD\\C -2", "\\SD\\a.mp3 0"}));
    EXPECT_EQ(Block(list, u"\\SD\\C", 0), (std::vector<std::string>{"\\SD\\C\\D -2"}));
    EXPECT_EQ(Block(list, u"\\SD\\C\\D", 0), (std::vector<std::string>{"\\SD\\C\\D\\b.WMA 1"}));
    // B is empty, so it has neither a block nor an entry in its parent's; FindFileIndex gives -1
    // for it below.
    EXPECT_EQ(Block(list, u"\\SD\\B", 0), (std::vector<std::string>{"none"}));
    EXPECT_EQ(Block(list, u"\\sd\\c\\d", 0), (std::vector<std::string>{"\\SD\\C\\D\\b.WMA 1"})); // case ignored
    EXPECT_EQ(Files(list, 0), (std::vector<std::string>{"\\SD\\a.mp3", "\\SD\\C\\D\\b.WMA"}));
    EXPECT_EQ(Utf8(list.GetFirstFile(0)), "\\SD\\a.mp3");
    EXPECT_EQ(Utf8(list.GetLastFile(0)), "\\SD\\C\\D\\b.WMA");
    EXPECT_EQ(list.FindFileIndex(u"\\sd\\C\\d\\B.wma", 0), 1);
    EXPECT_EQ(list.FindFileIndex(u"\\SD\\C", 0), -2); // the subfolder entry's number
    EXPECT_EQ(list.FindFileIndex(u"\\SD\\B", 0), -1);

    // The list itself: blocks in pre-order, the markers framing each.
    const std::vector<CHVRString> cached = {u"\\SD\\a.mp3", u"\\SD\\C\\D\\b.WMA"};
    EXPECT_TRUE(list.CompareFileList(cached, 0));
    // One path too many and one too few both count as different.
    EXPECT_FALSE(list.CompareFileList({u"\\SD\\a.mp3", u"\\SD\\C\\D\\b.WMA", u"\\SD\\x.mp3"}, 0));
    EXPECT_FALSE(list.CompareFileList({u"\\SD\\C\\D\\b.WMA"}, 0));

    // Music files: the endings are matched exactly, so b.WMA is not one.
    list.CollectMusicFiles();
    // The search itself took b.WMA for the filter "wma", so the two steps differ in how they treat
    // case.
    ASSERT_EQ(list.MusicFiles().size(), 1u);
    EXPECT_EQ(Utf8(list.MusicFiles()[0]), "\\SD\\a.mp3");

    HWND notify = nullptr;
    CHVRString root;
    // 0 means that no search is running. The window and root of the last search are still given.
    EXPECT_EQ(list.GetSearchState(&notify, &root), 0);
    EXPECT_EQ(notify, m_window);
    EXPECT_EQ(Utf8(root), "\\SD");
}

TEST_F(MediaFileListTest, SubfolderStaysOnlyWhenItIsOrLiesAboveAFolderWithFiles)
{
    // \SD\C holds no music, \SD\CD does: C's name is the start of CD's but
    // no folder with files lies in C.
    Make({"SD/C/readme.txt", "SD/C/E/", "SD/CD/x.mp3", "SD/CDE/F/y.mp3"});
    CMediaFileList list;
    list.SetFilters(u"|mp3|", 0);
    Search(list, u"\\SD", 0);

    // A bare comparison of beginnings would keep \SD\C because of \SD\CD\x.mp3; the match has to
    // end at a backslash. \SD\CDE stays for the file in its subfolder F.
    EXPECT_EQ(Block(list, u"\\SD", 0), (std::vector<std::string>{"\\SD\\CD -2", "\\SD\\CDE -2"}));
    EXPECT_EQ(Block(list, u"\\SD\\C", 0), (std::vector<std::string>{"none"}));
    EXPECT_EQ(Block(list, u"\\SD\\CDE", 0), (std::vector<std::string>{"\\SD\\CDE\\F -2"}));
    EXPECT_EQ(Files(list, 0), (std::vector<std::string>{"\\SD\\CD\\x.mp3", "\\SD\\CDE\\F\\y.mp3"}));
}

// Categories are asked in order of their number. "avi" stands in the filters of 1 and 2, so
// clip.avi goes to 1 and does not show up in 2.
TEST_F(MediaFileListTest, AFileGoesToTheFirstCategoryThatTakesItsExtension)
{
    Make({"M/song.MP3", "M/clip.avi", "M/photo.jpg", "M/README", "M/sub/both.avi"});
    CMediaFileList list;
    list.SetFilters(u"|mp3|", CMediaFileList::MEDIA_MUSIC);
    list.SetFilters(u"|avi|mp4|", CMediaFileList::MEDIA_VIDEO);
    list.SetFilters(u"|jpg|avi|", CMediaFileList::MEDIA_PICTURE);
    list.SetFilters(u"||", CMediaFileList::MEDIA_OTHER); // the empty extension: names without a dot
    // One walk fills the four categories, each with its own blocks and its own numbering from 0.
    Search(list, u"\\M", CMediaFileList::MEDIA_ALL);

    struct Case {
        int category;
        std::vector<std::string> files;
    } cases[] = {
        {0, {"\\M\\song.MP3"}},
        {1, {"\\M\\clip.avi", "\\M\\sub\\both.avi"}},
        {2, {"\\M\\photo.jpg"}},
        {3, {"\\M\\README"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        EXPECT_EQ(Files(list, c.category), c.files);
    }
    // Category 1 lists the subfolder, category 2 does not.
    EXPECT_EQ(Block(list, u"\\M", 1), (std::vector<std::string>{"\\M\\sub -2", "\\M\\clip.avi 0"}));
    EXPECT_EQ(Block(list, u"\\M", 2), (std::vector<std::string>{"\\M\\photo.jpg 0"}));
    // Outside 0..3 every reader answers with nothing.
    EXPECT_EQ(list.GetFileCount(4), 0);
    EXPECT_EQ(Utf8(list.GetFileByIndex(0, -1)), "");
    EXPECT_EQ(Block(list, u"\\M", 4), (std::vector<std::string>{"none"}));
}

// An extension needs a bar on both sides: "mp3|wma|ogg|" loses mp3 and "|flac|ape" loses ape. A
// new filter replaces the old one, while an empty text or a wrong category leaves it alone.
TEST_F(MediaFileListTest, FiltersTakeTheTextsBetweenBars)
{
    CMediaFileList list;
    list.SetFilters(u"mp3|wma|ogg|", 0); // nothing before the first bar
    EXPECT_EQ(Utf8(list.GetFilterString()), "wma|ogg");
    list.SetFilters(u"", 0); // unchanged
    EXPECT_EQ(Utf8(list.GetFilterString()), "wma|ogg");
    list.SetFilters(u"|flac|ape", 0); // nothing after the last bar
    EXPECT_EQ(Utf8(list.GetFilterString()), "flac");
    list.SetFilters(u"|mp3|", 5); // not a category
    EXPECT_EQ(Utf8(list.GetFilterString()), "flac");
}

// \P holds files 0 to 3 and \P\Q holds file 4. Stepping from 3 to 4, or round the end from 4 to 0,
// therefore changes the folder, and 0 to 1 does not.
TEST_F(MediaFileListTest, NextAndPreviousWrapRoundAndTellAFolderChange)
{
    Make({"P/1.mp3", "P/2.mp3", "P/3.mp3", "P/4.mp3", "P/Q/5.mp3", "S/only.mp3"});
    CMediaFileList list;
    list.SetFilters(u"|mp3|", 0);
    Search(list, u"\\P", 0);

    struct Case {
        bool next;
        UINT current;
        int number;
        std::string path;
        BOOL changed;
    } cases[] = {
        {true, 4, 0, "\\P\\1.mp3", TRUE},  // from the last, in \P\Q, to the first, in \P
        {true, 0, 1, "\\P\\2.mp3", FALSE},
        {true, 3, 4, "\\P\\Q\\5.mp3", TRUE},
        {false, 0, 4, "\\P\\Q\\5.mp3", TRUE},
        {false, 2, 1, "\\P\\2.mp3", FALSE},
        {true, 5, -1, "", FALSE}, // no such file
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.current) + (c.next ? " next" : " previous"));
        // The outputs start with values no case expects, to prove that they are written even when
        // no file is found: the path becomes empty and the flag FALSE.
        CHVRString path = u"stale";
        BOOL changed = 7;
        const int number = c.next ? list.GetNextFile(c.current, 0, path, &changed) : list.GetPrevFile(c.current, 0, path, &changed);
        EXPECT_EQ(number, c.number);
        EXPECT_EQ(Utf8(path), c.path);
        EXPECT_EQ(changed, c.changed);
    }

    Search(list, u"\\S", 0); // a single file has no neighbour
    CHVRString path;
    BOOL changed = 7;
    EXPECT_EQ(list.GetNextFile(0, 0, path, &changed), -1);
    // The flag pointer may be null.
    EXPECT_EQ(list.GetPrevFile(0, 0, path, nullptr), -1);
    // Still the flag from GetNextFile, which turned the 7 into FALSE although it found no
    // neighbour.
    EXPECT_EQ(changed, FALSE);
}

TEST_F(MediaFileListTest, StartIsRefusedWhileASearchRunsAndWithoutWindowRootOrCategory)
{
    // The tree is large so that the worker is still walking when the second start and the read
    // below come in.
    std::vector<std::string> tree;
    for (int f = 0; f < 300; ++f)
        tree.push_back("Big/f" + std::to_string(f) + "/t.mp3");
    Make(tree);
    CMediaFileList list;
    list.SetFilters(u"|mp3|", 0);
    EXPECT_FALSE(list.StopSearch()); // idle

    ASSERT_TRUE(list.StartSearch(m_window, u"\\Big", 0));
    EXPECT_FALSE(list.StartSearch(m_window, u"\\Big", 0));
    // Readers are refused during a search. The vector is a temporary that lives until the end of
    // the statement.
    EXPECT_FALSE(list.GetFolderEntries(u"\\Big", *std::make_unique<std::vector<SearchEntry>>(), 0));
    // The refusal is reported before the end of the running search, so the two waits must stay in
    // this order.
    EXPECT_EQ(WaitForEnd(), kFileEnumRefused);
    EXPECT_EQ(WaitForEnd(), kFileEnumEnded);
    EXPECT_EQ(list.GetFileCount(0), 300);

    // Even a start without a window is reported, to the window of the search before it. That makes
    // four refusals to wait for below.
    EXPECT_FALSE(list.StartSearch(nullptr, u"\\Big", 0));
    EXPECT_FALSE(list.StartSearch(m_window, u"", 0));
    EXPECT_FALSE(list.StartSearch(m_window, u"\\Big", 5));
    EXPECT_FALSE(list.StartSearch(m_window, u"\\Big", -1));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(WaitForEnd(), kFileEnumRefused); // to the window of the last start
    EXPECT_EQ(list.GetFileCount(0), 300);          // refusals leave the results
}

TEST_F(MediaFileListTest, StopEndsTheWalkEmptiesTheResultsAndStillReportsTheEnd)
{
    std::vector<std::string> tree;
    // 400 folders with one file each, spread over 20 parents: f / 20 gives f0 to f19.
    for (int f = 0; f < 400; ++f)
        tree.push_back("Big/f" + std::to_string(f / 20) + "/g" + std::to_string(f) + "/t.mp3");
    Make(tree);
    CMediaFileList list;
    list.SetFilters(u"|mp3|", 0);
    // Repeated to show that a list can be started again directly after a stop.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(list.StartSearch(m_window, u"\\Big", CMediaFileList::MEDIA_ALL));
        EXPECT_TRUE(list.StopSearch());
        EXPECT_FALSE(list.IsSearching());
        // The results are already empty when StopSearch returns, before the end message has been
        // dispatched.
        EXPECT_EQ(list.GetFileCount(0), 0);
        // The end of a stopped search has to be taken here. Left over, it would satisfy the wait
        // of the next search too early.
        EXPECT_EQ(WaitForEnd(), kFileEnumEnded);
    }
    Search(list, u"\\Big", 0); // a new start after a stop walks the whole tree
    EXPECT_EQ(list.GetFileCount(0), 400);
    // The destructor stops a running search and waits for its worker.
    auto running = std::make_unique<CMediaFileList>();
    running->SetFilters(u"|mp3|", 0);
    ASSERT_TRUE(running->StartSearch(m_window, u"\\Big", 0));
    // No wait follows: this is about the destructor returning while a search may still be under
    // way. SetUp clears g_ends for the next test.
    running.reset();
}

// A record is a character count in four bytes, low byte first, and then the path in UTF-16 without
// a closing zero. Reading stops at the first bad record and keeps those before it.
TEST_F(MediaFileListTest, CacheRoundTripAndCutOverlongOrNulRecords)
{
    Make({"C/ab.mp3", "C/Z/long name.mp3"});
    CMediaFileList list;
    list.SetFilters(u"|mp3|", 0);
    Search(list, u"\\C", 0);
    ASSERT_TRUE(list.SaveListCache(u"\\cache.bin", 0));

    // \C\ab.mp3 is 9 characters, \C\Z\long name.mp3 18: 4 + 18 and 4 + 36.
    const std::string linux = DeviceToLinux("\\cache.bin");
    std::string bytes = hvr::testing::TempSandbox::ReadLinuxFile(linux);
    ASSERT_EQ(bytes.size(), 62u);
    // The length is given because the text contains zero bytes: 9 as the count, then the backslash
    // as its first character.
    EXPECT_EQ(bytes.substr(0, 6), std::string("\x09\x00\x00\x00\\\x00", 6));

    std::vector<CHVRString> paths;
    ASSERT_TRUE(list.LoadListCache(u"\\cache.bin", paths));
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(Utf8(paths[1]), "\\C\\Z\\long name.mp3");
    EXPECT_TRUE(list.CompareFileList(paths, 0));

    // Cutting at 22 leaves exactly the first record whole. The count FF 8F 01 00 is 0x18FFF, or
    // 102,399 characters, with four bytes behind it.
    struct Case {
        const char* name;
        std::string bytes;
        size_t kept;
    } cases[] = {
        {"last byte cut", bytes.substr(0, bytes.size() - 1), 1},
        {"count cut", bytes.substr(0, 22 + 3), 1},
        {"count past the buffer", bytes.substr(0, 22) + std::string("\xFF\x8F\x01\x00", 4) + "abcd", 1},
        // "a", U+0000, "b": no path holds a NUL; the records after it are not read.
        {"a NUL inside a path", bytes.substr(0, 22) + std::string("\x03\0\0\0a\0\0\0b\0", 10) + bytes.substr(22), 1},
        {"empty", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hvr::testing::TempSandbox::WriteLinuxFile(linux, c.bytes);
        // The old entry must be gone after a load, even one that fails; otherwise the kept counts
        // would be one too high.
        paths = {u"old"};
        // A damaged file gives FALSE although its good records are handed over. An empty file is a
        // valid cache with no paths.
        EXPECT_EQ(list.LoadListCache(u"\\cache.bin", paths), c.bytes.empty() ? TRUE : FALSE);
        EXPECT_EQ(paths.size(), c.kept);
    }
    EXPECT_FALSE(list.LoadListCache(u"\\missing.bin", paths));
    EXPECT_FALSE(list.SaveListCache(u"\\no folder\\cache.bin", 0));
    // The category is out of range; the file name itself worked above.
    EXPECT_FALSE(list.SaveListCache(u"\\cache.bin", 4));
}

TEST_F(MediaFileListTest, CacheGoesOutInFullBuffersOnly)
{
    // 3000 files of 40-character paths: 3000 x (4 + 80) = 252,000 bytes, two
    // buffers' worth.
    std::vector<std::string> tree;
    for (int i = 0; i < 3000; ++i) {
        char name[64];
        // 30 folders of 100 files. The fixed widths of the numbers keep the paths equally long: 6
        // for \Cache, 4 for the folder and 30 for the name with its backslash make 40.
        std::snprintf(name, sizeof(name), "Cache/f%02d/file-%04d-abcdefghijklmno.mp3", i / 100, i);
        tree.push_back(name);
    }
    Make(tree);
    CMediaFileList list;
    list.SetFilters(u"|mp3|", 0);
    Search(list, u"\\Cache", 0);
    ASSERT_EQ(list.GetFileCount(0), 3000);
    // The byte sums rest on this length, so the test stops here if it is wrong.
    ASSERT_EQ(list.GetFileByIndex(0, 0).GetLength(), 40);

    // The counter belongs to the class and includes writes of earlier saves, so the difference is
    // what counts.
    const unsigned before = CListCacheFile::WriteCount();
    ASSERT_TRUE(list.SaveListCache(u"\\big.bin", 0));
    // Writing record by record would show up as at least 3000 here.
    EXPECT_EQ(CListCacheFile::WriteCount() - before, 2u);
    EXPECT_EQ(fs::file_size(DeviceToLinux("\\big.bin")), 252000u);

    std::vector<CHVRString> paths;
    ASSERT_TRUE(list.LoadListCache(u"\\big.bin", paths));
    EXPECT_EQ(paths.size(), 3000u);
    // Confirms that records lying across the border between two buffers come back whole and in
    // order.
    EXPECT_TRUE(list.CompareFileList(paths, 0));
}

} // namespace
