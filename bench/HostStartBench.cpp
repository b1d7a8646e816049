// The host's start-up and each page's first showing, in instructions counted
// by valgrind's callgrind: the host's own start-up (window, registry seed,
// services, finding the plug-ins), then every plug-in found in the demo's
// program folder shown once (its loading, set-up order and first show),
// then the closing.
//
//   bench_host_start            builds a copy of the demo tree, runs itself
//                               under callgrind and prints the table
//   bench_host_start --measure ROOT
//                               the measured run (what callgrind runs)

#include "CallgrindRun.h"

#include "pagehost/program/HostSession.h"
#include "platform/Unicode.h"

#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Works as two processes of one program: Drive copies the demo tree, starts this executable again
// under callgrind in its measuring mode, and turns the dump files left behind into a table.
// Measure is the child's side: it zeroes the counters and asks for a tagged dump after each phase.
// The tags link the two sides, so the code that writes them and the code that sorts and prints
// them must change together. The scratch folder is removed after a good run and stays after a
// failed callgrind run, for its log.
constexpr const char* kMeasureOption = "--measure";
constexpr const char* kDumpBase = "callgrind.out";
constexpr const char* kStartTag = "host-start-up";
constexpr const char* kCloseTag = "host-closing";
constexpr const char* kPagePrefix = "page-";
constexpr const char* kDescPrefix = "desc: Trigger: Client Request: ";
// Going over this adds a note to the printed row but leaves the exit status at 0.
constexpr unsigned long long kStartBudget = 1500000;

// PageTitle splits at the first dash after the prefix, so the id has to come before the file name,
// which may hold dashes of its own.
std::string PageTag(const hvr::hostprog::PluginInfo& plugin)
{
    return kPagePrefix + std::to_string(plugin.pageId) + "-" + hvr::ToUtf8Lossy(plugin.fileName);
}

int Measure(const std::string& root)
{
    const hvr::hostprog::HostSessionOptions options = bench::MeasuredSessionOptions(root);
    std::ostringstream notes;
    hvr::hostprog::HostSession session(notes);
    std::string error;
    // Process start, the options and the session's construction are cut from the count here; the
    // start-up figure begins with Start.
    CALLGRIND_ZERO_STATS;
    if (!session.Start(options, error)) {
        std::cerr << "bench_host_start: " << error << "\n";
        return 1;
    }
    // A dump request also zeroes the counters, so a dump holds just the cost since the one before.
    // The Plugins call comes after this one and is counted with the first page.
    CALLGRIND_DUMP_STATS_AT(kStartTag);
    const std::vector<hvr::hostprog::PluginInfo> plugins = session.Plugins();
    for (const hvr::hostprog::PluginInfo& plugin : plugins) {
        // A page that fails to show is reported and still gets its dump, which keeps its cost out
        // of the next page's figure.
        if (!session.Show(plugin.pageId, std::nullopt, error))
            std::cerr << "bench_host_start: " << error << "\n";
        const std::string tag = PageTag(plugin);
        CALLGRIND_DUMP_STATS_AT(tag.c_str());
    }
    const std::string leftovers = session.Close();
    // Taken before the leftovers are looked at, so printing them is not counted as closing.
    CALLGRIND_DUMP_STATS_AT(kCloseTag);
    if (!leftovers.empty())
        std::cerr << "bench_host_start: left behind: " << leftovers << "\n";
    return 0;
}

struct Dump {
    unsigned long number = 0; // callgrind numbers its dumps in the order taken
    std::string tag;
    unsigned long long instructions = 0;
};

// The dumps taken on request, in the order taken.
std::vector<Dump> ReadDumps(const fs::path& folder)
{
    std::vector<Dump> dumps;
    const std::string prefix = std::string(kDumpBase) + ".";
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0)
            continue;
        Dump dump;
        dump.number = std::strtoul(name.c_str() + prefix.size(), nullptr, 10);
        std::ifstream file(entry.path());
        std::string line;
        while (std::getline(file, line)) {
            if (line.rfind(kDescPrefix, 0) == 0)
                dump.tag = line.substr(std::string(kDescPrefix).size());
            else if (line.rfind("summary: ", 0) == 0)
                dump.instructions = std::strtoull(line.c_str() + std::string("summary: ").size(), nullptr, 10);
        }
        // The dump callgrind writes at program exit has no client request line; its tag stays
        // empty and it is dropped here.
        if (!dump.tag.empty())
            dumps.push_back(dump);
    }
    // Folder iteration has no set order, and the numbers are compared as numbers because as text
    // 12 would come before 2.
    std::sort(dumps.begin(), dumps.end(), [](const Dump& a, const Dump& b) { return a.number < b.number; });
    return dumps;
}

// "page-77-TestDeck.QPage" as "page 77, TestDeck.QPage".
std::string PageTitle(const std::string& tag)
{
    std::string title = tag.substr(std::string(kPagePrefix).size());
    const size_t dash = title.find('-');
    if (dash != std::string::npos)
        title.replace(dash, 1, ", ");
    return "page " + title;
}

void PrintRow(const std::string& what, unsigned long long instructions)
{
    std::printf("%-58s %12llu instructions\n", what.c_str(), instructions);
}

int Drive()
{
    const fs::path scratch = bench::MakeScratchRoot("hvr-host-bench", "bench_host_start");
    if (scratch.empty())
        return 1;
    const fs::path root = scratch / "root";
    // The link's target is an absolute path, so the child is the same binary whatever argv[0] or
    // the working directory was.
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const std::string command = "valgrind --tool=callgrind --callgrind-out-file='" + (scratch / kDumpBase).string() +
                                "' '" + self + "' " + kMeasureOption + " '" + root.string() + "' >'" +
                                (scratch / "run.log").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    const std::vector<Dump> dumps = ReadDumps(scratch);
    // Start-up is the first dump the child asks for; without it in front there is nothing to
    // print, even if the exit status were 0.
    const bool started = !dumps.empty() && dumps.front().tag == kStartTag;
    if (status != 0 || !started) {
        std::cerr << "bench_host_start: the callgrind run failed; its output is in " << (scratch / "run.log").string()
                  << "\n";
        return 1;
    }
    std::printf("host start-up and each page's first showing (callgrind, instructions)\n");
    for (const Dump& dump : dumps) {
        if (dump.tag == kStartTag) {
            PrintRow("host start-up (window, registry, services, plug-in scan)", dump.instructions);
            std::printf("%-58s %12llu instructions%s\n", "  budget of the host's start-up", kStartBudget,
                        dump.instructions > kStartBudget ? "  ABOVE BUDGET" : "");
        }
        else if (dump.tag.rfind(kPagePrefix, 0) == 0)
            PrintRow(PageTitle(dump.tag) + " (load, set-up, first show)", dump.instructions);
        else if (dump.tag == kCloseTag)
            PrintRow("closing every page", dump.instructions);
    }
    std::error_code error;
    fs::remove_all(scratch, error);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == kMeasureOption)
        return Measure(argv[2]);
    // A --measure without its folder lands here too, with status 2 instead of the 1 of a failed
    // run.
    if (argc != 1) {
        std::cerr << "usage: bench_host_start\n";
        return 2;
    }
    return Drive();
}
