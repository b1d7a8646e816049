// A phone book download in instructions per contact, counted by valgrind's
// callgrind through the host's run loop: the phone book page shown, then
// 2,000 and 20,000 contacts (PhoneLinkSvc code 60, one each, in no order)
// and the list end (code 25), with the page's share (HandsfreeDeck.dll) and
// the host's (everything else: the host's store and list control, platform,
// services, C and C++ libraries). Each contact's cost stays the same as the
// book grows: the larger download within 2x per contact of the smaller.
//
//   bench_phonebook_load            both downloads under callgrind; the table
//   bench_phonebook_load --measure ROOT COUNT
//                                   the measured run (what callgrind runs)

#include "CallgrindRun.h"
#include "PhoneBookNames.h"

#include "host/PhoneLinkBlocks.h"
#include "pagehost/program/HostSession.h"

#include <valgrind/callgrind.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* kMeasureOption = "--measure";
constexpr const char* kPlugin = "HandsfreeDeck.dll";
constexpr const char* kLoadTag = "load-";
constexpr UINT kPhonePage = 13;
constexpr UINT kPhoneBook = 5;
constexpr DWORD kContactCode = 60;
constexpr DWORD kListEndCode = 25;
constexpr INT kFirstList = 1;
constexpr INT kHasEntry = 4;
constexpr int kDownloads[] = {2000, 20000};
constexpr double kAimRatio = 2.0;

hvr::SvcScriptLine PhoneLinkEvent(DWORD code, hvr::SvcData data)
{
    hvr::SvcScriptLine line;
    line.kind = hvr::SvcScriptKind::Event;
    line.service = u"PhoneLinkSvc";
    line.code = code;
    line.data = std::move(data);
    return line;
}

template <size_t N>
void CopyText(WCHAR (&field)[N], const std::u16string& text)
{
    const size_t length = std::min(text.size(), N - 1);
    std::copy_n(text.begin(), length, field);
    field[length] = 0;
}

// The download's reports, made before the count starts.
std::vector<hvr::SvcScriptLine> Download(int count)
{
    std::vector<hvr::SvcScriptLine> lines;
    const std::vector<std::u16string> names = bench::MakeContactNames(count);
    for (int i = 0; i < count; ++i) {
        BTLISTITEMINFO item;
        std::memset(&item, 0, sizeof(item));
        item.m_CurList = kFirstList;
        item.m_uIndex = i + 1;
        item.m_nState = kHasEntry;
        const std::string number = "0171 555 " + std::to_string(i);
        CopyText(item.m_szNumber, std::u16string(number.begin(), number.end()));
        CopyText(item.m_szName, names[static_cast<size_t>(i)]);
        std::vector<BYTE> block(sizeof(item));
        std::memcpy(block.data(), &item, sizeof(item));
        lines.push_back(PhoneLinkEvent(kContactCode, hvr::SvcData::Block(block)));
    }
    lines.push_back(PhoneLinkEvent(kListEndCode, hvr::SvcData::Value(0)));
    return lines;
}

int Measure(const std::string& root, int count)
{
    std::ostringstream notes;
    hvr::hostprog::HostSession session(notes);
    std::string error;
    if (!session.Start(bench::MeasuredSessionOptions(root), error) || !session.Show(kPhonePage, kPhoneBook, error)) {
        std::cerr << "bench_phonebook_load: " << error << "\n";
        return 1;
    }
    const std::vector<hvr::SvcScriptLine> lines = Download(count);
    CALLGRIND_ZERO_STATS;
    for (const hvr::SvcScriptLine& line : lines)
        session.ApplyService(line);
    const std::string tag = kLoadTag + std::to_string(count);
    CALLGRIND_DUMP_STATS_AT(tag.c_str());
    const std::string leftovers = session.Close();
    if (!leftovers.empty()) {
        std::cerr << "bench_phonebook_load: left behind: " << leftovers << "\n";
        return 1;
    }
    return 0;
}

// One download under callgrind; false with a message when the run failed.
bool RunDownload(const std::string& self, int count, bench::CallgrindDump& dump)
{
    const fs::path scratch = bench::MakeScratchRoot("hvr-phonebook-bench", "bench_phonebook_load");
    if (scratch.empty())
        return false;
    const std::string root = (scratch / "root").string();
    const int status = bench::RunUnderCallgrind(
        self, std::string(kMeasureOption) + " '" + root + "' " + std::to_string(count), scratch);
    const auto dumps = bench::ReadTaggedDumps(scratch, kPlugin, kLoadTag);
    if (status != 0 || dumps.size() != 1) {
        std::cerr << "bench_phonebook_load: the callgrind run of " << count << " contacts failed; its output is in "
                  << (scratch / bench::kCallgrindLog).string() << "\n";
        return false;
    }
    dump = dumps.begin()->second;
    bench::RemoveScratch(scratch);
    return true;
}

int Drive()
{
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    std::printf("a phone book download through the host's run loop, instructions per contact\n");
    std::printf("%-10s %14s %14s %14s\n", "contacts", "total", "page", "host");
    std::vector<double> perContact;
    for (const int count : kDownloads) {
        bench::CallgrindDump dump;
        if (!RunDownload(self, count, dump))
            return 1;
        const unsigned long long page = std::min(dump.page, dump.total);
        std::printf("%-10s %14s %14s %14s\n", bench::Figure(count).c_str(), bench::Figure(dump.total / count).c_str(),
                    bench::Figure(page / count).c_str(), bench::Figure((dump.total - page) / count).c_str());
        perContact.push_back(static_cast<double>(dump.total) / count);
    }
    const double ratio = perContact.back() / perContact.front();
    const bool within = ratio <= kAimRatio;
    std::printf("%s contacts against %s: %.2fx per contact (aim: within %.0fx)%s\n",
                bench::Figure(kDownloads[1]).c_str(), bench::Figure(kDownloads[0]).c_str(), ratio, kAimRatio,
                within ? "" : "  ABOVE AIM");
    return within ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::string(argv[1]) == kMeasureOption)
        return Measure(argv[2], std::atoi(argv[3]));
    if (argc != 1) {
        std::cerr << "usage: bench_phonebook_load\n";
        return 2;
    }
    return Drive();
}
