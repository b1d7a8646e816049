// The phone book page's whole reaction to a search key over 5,000 contacts
// (the host's press and release, the page's store look-up and its list rows),
// driven through the stand-in host, against a bare prefix pass over the same
// 5,000 names in memory (the limit). Beside them: the backspace to an empty
// search (every row again), an Arabic key (the page's own prefix match) and
// one contact inserted while the list holds the 5,000 (code 60); and the
// memory the 5,000 contacts take.

#include "BenchSupport.h"
#include "PhoneBookNames.h"

#include "host/PhoneLinkBlocks.h"
#include "pagehost/testing/PageFixture.h"

#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kContacts = 5000;
constexpr UINT kPhonePage = 13;
constexpr UINT kPhoneBook = 5;
constexpr UINT kOpenKeyboard = 5293;
constexpr UINT kBackspace = 5287;
constexpr UINT kLayoutKey = 5288;
constexpr UINT kLetterA = 5251;
// The keys of "B", "BA" and "BAR".
constexpr UINT kSearchKeys[] = {5252, 5251, 5268};
constexpr const char16_t* kPrefixes[] = {u"B", u"BA", u"BAR"};

long ResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

struct Book {
    std::unique_ptr<hvr::pagetest::PageFixture> fixture;
    std::vector<std::u16string> names;
    long memoryKiB = 0;
};

Book& TheBook()
{
    static Book book = [] {
        Book made;
        made.names = bench::MakeContactNames(kContacts);
        hvr::pagetest::PageFixtureOptions options;
        for (const char* file : {"HandsfreeDeck.lng", "HandsfreeDeck.QSkin", "HandsfreeDeck.Xml", "bluetooth.lng"})
            options.dataFiles.push_back(std::string(HVR_DEMO_DIR) + "/PageHost/" + file);
        options.subPage = kPhoneBook;
        options.plugin.bReleasedByCommSvc = true;
        made.fixture = std::make_unique<hvr::pagetest::PageFixture>("HandsfreeDeck.dll", options);
        const long before = ResidentKiB();
        for (size_t i = 0; i < made.names.size(); ++i) {
            const std::u16string number = u"0171 " + std::u16string(u"555 ") + made.names[i].substr(0, 1);
            made.fixture->PhoneBook().AddEntry(made.names[i].c_str(), number.c_str());
        }
        made.fixture->Services().Raise(u"PhoneLinkSvc", 25, hvr::SvcData::Value(0));
        made.fixture->Pump();
        made.fixture->Tap(kOpenKeyboard);
        made.fixture->Tap(kBackspace); // every contact listed once
        made.memoryKiB = ResidentKiB() - before;
        return made;
    }();
    return book;
}

void TypeKeys(hvr::pagetest::PageFixture& f, int count)
{
    for (int i = 0; i < count; ++i)
        f.Tap(kSearchKeys[i]);
}

void ClearSearch(hvr::pagetest::PageFixture& f, int count)
{
    for (int i = 0; i < count; ++i)
        f.Tap(kBackspace);
}

// The page's reaction to the n-th key of "BAR" (n = 1, 2, 3).
void BM_PageSearchKey(benchmark::State& state)
{
    Book& book = TheBook();
    hvr::pagetest::PageFixture& f = *book.fixture;
    if (!f.Ready()) {
        state.SkipWithError("the phone plug-in did not load");
        return;
    }
    const int letters = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        TypeKeys(f, letters - 1);
        state.ResumeTiming();
        f.Tap(kSearchKeys[letters - 1]);
        state.PauseTiming();
        ClearSearch(f, letters);
        state.ResumeTiming();
    }
}

// The limit: one prefix pass over the same 5,000 names in memory.
void BM_BarePrefixPass(benchmark::State& state)
{
    const Book& book = TheBook();
    const std::u16string prefix = kPrefixes[state.range(0) - 1];
    for (auto _ : state) {
        int matches = 0;
        for (const std::u16string& name : book.names)
            matches += name.compare(0, prefix.size(), prefix) == 0 ? 1 : 0;
        benchmark::DoNotOptimize(matches);
    }
}

// From "B" back to "": every contact is listed again.
void BM_PageBackspaceToEmpty(benchmark::State& state)
{
    hvr::pagetest::PageFixture& f = *TheBook().fixture;
    for (auto _ : state) {
        state.PauseTiming();
        TypeKeys(f, 1);
        state.ResumeTiming();
        f.Tap(kBackspace);
    }
}

// An Arabic key: the page matches the prefix over all 5,000 itself.
void BM_PageArabicKey(benchmark::State& state)
{
    hvr::pagetest::PageFixture& f = *TheBook().fixture;
    f.Tap(kLayoutKey); // Arabic
    for (auto _ : state) {
        f.Tap(kLetterA);
        state.PauseTiming();
        f.Tap(kBackspace);
        state.ResumeTiming();
    }
    for (int i = 0; i < 3; ++i)
        f.Tap(kLayoutKey); // back to Latin
}

// One contact of a download (code 60) while the list holds the 5,000: the
// page scans the rows from the top for its place.
void BM_PageInsertedContact(benchmark::State& state)
{
    hvr::pagetest::PageFixture& f = *TheBook().fixture;
    std::vector<BYTE> block(sizeof(BTLISTITEMINFO), 0);
    const std::u16string name = u"Mmiddle";
    int list = 1;
    std::memcpy(block.data(), &list, sizeof(list));
    int entry = 4;
    std::memcpy(block.data() + 12, &entry, sizeof(entry));
    std::memcpy(block.data() + 416, name.data(), name.size() * sizeof(char16_t));
    for (auto _ : state) {
        f.Services().Raise(u"PhoneLinkSvc", 60, hvr::SvcData::Block(block));
        state.PauseTiming();
        f.Tap(kBackspace); // the list back to the store's 5,000 (the store keeps growing)
        state.ResumeTiming();
    }
}

BENCHMARK(BM_PageSearchKey)->DenseRange(1, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BarePrefixPass)->DenseRange(1, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PageBackspaceToEmpty)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PageArabicKey)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PageInsertedContact)->Unit(benchmark::kMicrosecond)->Iterations(20);

constexpr double kSearchAim = 5.0;

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (int letters = 1; letters <= 3; ++letters) {
        const std::string n = std::to_string(letters);
        reporter.PrintRatio("BM_PageSearchKey/" + n, "BM_BarePrefixPass/" + n, kSearchAim);
    }
    std::printf("memory of the phone book with %d contacts (store and list rows): %ld KiB\n", kContacts,
                TheBook().memoryKiB);
    TheBook().fixture->CloseAndCheck();
    benchmark::Shutdown();
    return 0;
}
