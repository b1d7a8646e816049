// CStrListFile::LoadList of 1000 items, against one read of the same file
// (the limit).

#include "BenchSupport.h"

#include "common/CStrListFile.h"
#include "platform/WideFormat.h"

#include <string>
#include <vector>

namespace {

// Measures how long CStrListFile takes to load a saved list, next to two cheaper passes over the
// same file: a bare read, and a read with a search for the separators. Each benchmark first calls
// Fixture, which makes the sandbox root and the file once per process. The final ratio sets the
// load against the read with search; the bare read is just shown beside them.
constexpr char16_t kPath[] = u"\\HVRFlash\\Bench.cfg";
constexpr int kItems = 1000;

bool WriteListFile()
{
    std::vector<CHVRString> items;
    for (int i = 0; i < kItems; ++i)
        items.emplace_back(hvr::Format(u"item %d of the benchmark list", i).c_str());
    CStrListFile file(kPath);
    return file.SaveList(items) == 1;
}

// The root must exist before the list is saved, because kPath resolves inside it. Both statics
// last until exit, and a failed save is remembered, so each benchmark then skips.
bool Fixture()
{
    static bench::TempRoot root;
    static const bool written = WriteListFile();
    return written;
}

void BM_LoadList(benchmark::State& state)
{
    if (!Fixture()) {
        state.SkipWithError("the list file could not be written");
        return;
    }
    std::vector<CHVRString> list;
    for (auto _ : state) {
        CStrListFile file(kPath);
        benchmark::DoNotOptimize(file.LoadList(list));
        state.PauseTiming(); // freeing the items is not part of the load
        const bool complete = list.size() == static_cast<size_t>(kItems);
        // A new vector drops the capacity as well, so each load pays for growing the list from
        // nothing.
        list = std::vector<CHVRString>();
        state.ResumeTiming();
        if (!complete) {
            state.SkipWithError("LoadList did not give every item");
            return;
        }
    }
}

void BM_PlainRead(benchmark::State& state)
{
    if (!Fixture()) {
        state.SkipWithError("the list file could not be written");
        return;
    }
    std::vector<char> buffer;
    for (auto _ : state)
        benchmark::DoNotOptimize(bench::ReadWholeFile(kPath, buffer));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(buffer.size()));
}

// The limit: one read of the file and one scan of its text for the
// separators, which any load must do.
void BM_ReadAndScan(benchmark::State& state)
{
    if (!Fixture()) {
        state.SkipWithError("the list file could not be written");
        return;
    }
    // Kept across iterations, so after the first read the resize neither allocates nor clears.
    std::vector<char> buffer;
    for (auto _ : state) {
        bench::ReadWholeFile(kPath, buffer);
        const std::u16string_view text(reinterpret_cast<const char16_t*>(buffer.data()), buffer.size() / 2);
        size_t separators = 0;
        // Steps past the whole three-character mark, so matches never overlap.
        for (size_t pos = text.find(u"$|$"); pos != std::u16string_view::npos; pos = text.find(u"$|$", pos + 3))
            ++separators;
        benchmark::DoNotOptimize(separators);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(buffer.size()));
}

BENCHMARK(BM_LoadList);
BENCHMARK(BM_PlainRead);
BENCHMARK(BM_ReadAndScan);

} // namespace

int main(int argc, char** argv)
{
    return bench::RunAndCompare(argc, argv, "BM_LoadList", "BM_ReadAndScan");
}
