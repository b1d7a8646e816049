// The media file list indexer over a generated tree of 20,000 files in 400
// folders (three levels, four extensions, a quarter of the files in the
// searched category), against a plain walk of the same tree through the
// platform's FindFirstFileW / FindNextFileW, which any indexer must do. The
// aim: within 1.5x of that walk. "find" over the same Linux folder is timed
// beside them, for the sandbox's own cost. Last, the cache of the category's
// files is saved and its writes counted against ceil(bytes / buffer).

#include "bench/BenchSupport.h"

#include "settings/connect/CListCacheFile.h"
#include "settings/connect/CMediaFileList.h"

#include "host/Messages.h"
#include "platform/KernelObject.h"
#include "platform/Window.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

// Times three ways of going through one generated folder tree: the indexer, a bare walk through
// the platform, and the find command. Fixture builds the tree and a window once; RunSearch starts
// a search and pumps messages until NotifyProc sees the end message and sets g_ended. The medians
// of the repeated runs reach the reporter in main, which prints the ratio, and then one more
// search feeds the cache check. A missed aim is printed but does not change the exit status.
constexpr int kTop = 4;
constexpr int kMiddle = 9;  // per top folder
constexpr int kLeaves = 10; // per middle folder: 4 + 36 + 360 = 400 folders
constexpr int kFolders = kTop + kTop * kMiddle + kTop * kMiddle * kLeaves;
constexpr int kFiles = 20000;
// 20,000 / 400 = 50 without remainder. Fixture compares the files made with kFiles, so sizes that
// do not divide evenly make it fail.
constexpr int kFilesPerFolder = kFiles / kFolders;
constexpr const char* kExtensions[] = {".mp3", ".txt", ".jpg", ".dat"}; // one in four matches
constexpr double kAim = 1.5;
constexpr const char16_t* kRoot = u"\\Card";

std::string g_linuxRoot;
HWND g_window = nullptr;
bool g_ended = false;

LRESULT CALLBACK NotifyProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_FILEENUMEND)
        g_ended = true;
    return DefWindowProcW(window, message, wParam, lParam);
}

// The serial runs on from folder to folder, which keeps the extensions in exact rotation: the
// first folder takes 0 to 49 with 13 .mp3 files, the second 50 to 99 with 12, and the whole tree
// has 5,000.
void MakeFolder(const std::filesystem::path& folder, int& serial)
{
    std::filesystem::create_directories(folder);
    for (int i = 0; i < kFilesPerFolder; ++i, ++serial) {
        const std::string name = "track-" + std::to_string(serial) + kExtensions[serial % 4];
        std::ofstream(folder / name) << "x";
    }
}

bool Fixture()
{
    // Runs at the first call and keeps its result, so a failure is not tried again. The TempRoot
    // inside is static too, because its destructor would otherwise delete the tree on leaving the
    // lambda.
    static const bool made = [] {
        static bench::TempRoot root;
        std::string linux;
        if (!hvr::Sandbox::Resolve(u"\\", linux))
            return false;
        g_linuxRoot = (std::filesystem::path(linux) / "Card").string();
        int serial = 0;
        for (int t = 0; t < kTop; ++t) {
            const auto top = std::filesystem::path(g_linuxRoot) / ("Top" + std::to_string(t));
            MakeFolder(top, serial);
            for (int m = 0; m < kMiddle; ++m) {
                const auto middle = top / ("Mid" + std::to_string(m));
                MakeFolder(middle, serial);
                for (int l = 0; l < kLeaves; ++l)
                    MakeFolder(middle / ("Leaf" + std::to_string(l)), serial);
            }
        }
        WNDCLASSW wc = {};
        wc.lpfnWndProc = &NotifyProc;
        wc.lpszClassName = u"MediaListBench";
        RegisterClassW(&wc);
        g_window = CreateWindowW(u"MediaListBench", u"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        return serial == kFiles && g_window != nullptr;
    }();
    return made;
}

// True means the search started, not that it finished: the loop also stops when GetMessageW
// returns 0 for WM_QUIT or a negative value for an error. BM_Indexer therefore checks the file
// count itself.
bool RunSearch(CMediaFileList& list)
{
    // Cleared before the start, so that an early end message is not lost.
    g_ended = false;
    if (!list.StartSearch(g_window, kRoot, CMediaFileList::MEDIA_MUSIC))
        return false;
    MSG msg;
    while (!g_ended && GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return true;
}

void BM_Indexer(benchmark::State& state)
{
    if (!Fixture()) {
        state.SkipWithError("the tree could not be made");
        return;
    }
    CMediaFileList list;
    list.SetFilters(u"|mp3|", CMediaFileList::MEDIA_MUSIC);
    for (auto _ : state) {
        // The same list is searched in each iteration, so the exact count also catches files kept
        // over from the one before.
        if (!RunSearch(list) || list.GetFileCount(CMediaFileList::MEDIA_MUSIC) != kFiles / 4) {
            state.SkipWithError("the search did not list every matching file");
            return;
        }
    }
}

// The limit: every folder listed once through the platform, nothing kept.
void BM_PlainWalk(benchmark::State& state)
{
    if (!Fixture()) {
        state.SkipWithError("the tree could not be made");
        return;
    }
    for (auto _ : state) {
        std::vector<std::u16string> pending{kRoot};
        size_t files = 0;
        WIN32_FIND_DATAW found;
        while (!pending.empty()) {
            // Moved into a local before the pop, as pushing subfolders may reallocate the vector.
            const std::u16string folder = std::move(pending.back());
            pending.pop_back();
            const HANDLE search = FindFirstFileW((folder + u"\\*.*").c_str(), &found);
            // A folder that cannot be opened is passed over here and shows as a short count below.
            if (search == INVALID_HANDLE_VALUE)
                continue;
            do {
                // Each directory entry is pushed, so the walk relies on the platform listing no .
                // or .. entries; with them it would not end.
                if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                    pending.push_back(folder + u"\\" + found.cFileName);
                else
                    ++files;
            } while (FindNextFileW(search, &found));
            FindClose(search);
        }
        if (files != static_cast<size_t>(kFiles)) {
            state.SkipWithError("the walk did not see every file");
            return;
        }
    }
}

// What the system's own tool takes over the same Linux folder.
void BM_FindTool(benchmark::State& state)
{
    if (!Fixture()) {
        state.SkipWithError("the tree could not be made");
        return;
    }
    // The time includes starting a shell and the tool in each iteration.
    const std::string command = "find '" + g_linuxRoot + "' > /dev/null";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("find failed");
            return;
        }
}

// The reporter in main reads just the median of the five repetitions, and prints it as
// milliseconds, so the unit set here must stay in step with that text.
BENCHMARK(BM_Indexer)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PlainWalk)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FindTool)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

class Reporter : public bench::RatioReporter {};

void ReportCacheWrites()
{
    CMediaFileList list;
    list.SetFilters(u"|mp3|", CMediaFileList::MEDIA_MUSIC);
    if (!RunSearch(list)) {
        std::printf("cache: the search did not run\n");
        return;
    }
    unsigned long long bytes = 0;
    const int count = list.GetFileCount(CMediaFileList::MEDIA_MUSIC);
    // The expected size of the cache: four bytes and two per UTF-16 unit for each path.
    for (int n = 0; n < count; ++n)
        bytes += 4 + 2ull * static_cast<unsigned>(list.GetFileByIndex(n, CMediaFileList::MEDIA_MUSIC).GetLength());
    const unsigned before = CListCacheFile::WriteCount();
    const auto start = std::chrono::steady_clock::now();
    const BOOL saved = list.SaveListCache(u"\\cache.bin", CMediaFileList::MEDIA_MUSIC);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const unsigned writes = CListCacheFile::WriteCount() - before;
    // Division rounded up: with a buffer of 4,096 bytes, say, 10,000 bytes would need (10,000 +
    // 4,095) / 4,096 = 3 writes.
    const unsigned long long aim = (bytes + CMediaFileList::kCacheBufferBytes - 1) / CMediaFileList::kCacheBufferBytes;
    std::printf("cache of %d paths: %llu bytes, %u writes (aim: %llu), %.2f ms, %s\n", count, bytes, writes, aim, ms,
                saved && writes == aim ? "ok" : "ABOVE AIM");
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    struct TimeReporter : benchmark::ConsoleReporter {
        std::map<std::string, double> medians;
        void ReportRuns(const std::vector<Run>& runs) override
        {
            ConsoleReporter::ReportRuns(runs);
            for (const Run& run : runs)
                if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                    medians[run.run_name.str()] = run.GetAdjustedRealTime();
        }
        // Repetitions add a suffix to the run name, as in BM_Indexer/repeats:5, so the look-up
        // goes by prefix and no benchmark's name may begin another's. 0 stands for not measured,
        // for instance when a filter left the benchmark out.
        double Of(const std::string& prefix) const
        {
            for (const auto& [name, time] : medians)
                if (name.rfind(prefix, 0) == 0)
                    return time;
            return 0;
        }
    } reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double indexer = reporter.Of("BM_Indexer");
    const double walk = reporter.Of("BM_PlainWalk");
    const double find = reporter.Of("BM_FindTool");
    if (indexer > 0 && walk > 0) {
        const double ratio = indexer / walk;
        std::printf("ratio BM_Indexer / BM_PlainWalk: %.2f (aim: within %.1fx) %s\n", ratio, kAim,
                    ratio <= kAim ? "ok" : "ABOVE AIM");
    } else {
        std::printf("ratio BM_Indexer / BM_PlainWalk: not measured\n");
    }
    if (find > 0 && walk > 0)
        std::printf("find over the same tree: %.2f ms (the plain walk %.2f ms)\n", find, walk);
    // Builds the tree now if a filter kept the benchmarks from running. The window is destroyed
    // last because the search for the cache still reports to it.
    if (Fixture()) {
        ReportCacheWrites();
        DestroyWindow(g_window);
    }
    benchmark::Shutdown();
    return 0;
}
