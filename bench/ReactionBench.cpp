// Each page's reactions in instructions counted by valgrind's callgrind,
// through the host's run loop (HostSession and the scenario runner, as the
// pagehost program runs them): every measured command of a page's reaction
// file, with the page's own share (its plug-in library, common library
// included) and the host's (everything else: host, platform, services, C
// and C++ libraries), beside its budget.
//
// A reaction file (reactions/<plug-in>.reactions) is a scenario with three
// lines of its own:
//
//   plugin FILE              the plug-in whose library is the page's share
//   measure reaction NAME    the next command is one reaction (budget 67,000)
//   measure switch NAME      the next command is a sub-page switch
//                            (budget 1,000,000)
//
// Every other line is a scenario line (pagehost/program/Scenario.h), run
// but not measured. A later page adds its file to reactions/; nothing else.
//
//   bench_reactions                  every file, under callgrind; the table
//   bench_reactions FILE ...         those files
//   bench_reactions --measure ROOT FILE
//                                    the measured run (what callgrind runs)

#include "CallgrindRun.h"

#include "pagehost/program/HostSession.h"
#include "pagehost/program/Scenario.h"
#include "pagehost/program/ScenarioRunner.h"

#include <valgrind/callgrind.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* kMeasureOption = "--measure";
constexpr const char* kTagPrefix = "reaction-";
constexpr unsigned long long kReactionBudget = 67000;
constexpr unsigned long long kSwitchBudget = 1000000;

struct Measured {
    std::string name;
    unsigned long long budget = 0;
    size_t command = 0; // index into the commands
};

struct ReactionFile {
    std::string plugin;
    std::vector<hvr::hostprog::ScenarioCommand> commands;
    std::vector<Measured> measured;
};

bool ReadReactionFile(const std::string& path, ReactionFile& file, std::string& error)
{
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::string line;
    size_t number = 0;
    std::optional<Measured> pending;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::istringstream words(line);
        std::string verb;
        words >> verb;
        if (verb == "plugin") {
            words >> file.plugin;
            continue;
        }
        if (verb == "measure") {
            std::string kind;
            words >> kind;
            std::string name;
            std::getline(words, name);
            name.erase(0, name.find_first_not_of(' '));
            if ((kind != "reaction" && kind != "switch") || name.empty()) {
                error = path + ":" + std::to_string(number) + ": measure reaction|switch NAME";
                return false;
            }
            pending = Measured{name, kind == "switch" ? kSwitchBudget : kReactionBudget, 0};
            continue;
        }
        std::optional<hvr::hostprog::ScenarioCommand> command;
        std::string reason;
        if (!hvr::hostprog::Scenario::ParseLine(line, number, command, reason)) {
            error = path + ":" + std::to_string(number) + ": " + reason;
            return false;
        }
        if (!command)
            continue;
        if (pending) {
            pending->command = file.commands.size();
            file.measured.push_back(*pending);
            pending.reset();
        }
        file.commands.push_back(*command);
    }
    if (file.plugin.empty() || file.measured.empty()) {
        error = path + ": needs a plugin line and at least one measure line";
        return false;
    }
    return true;
}

int Measure(const std::string& root, const std::string& path)
{
    ReactionFile file;
    std::string error;
    if (!ReadReactionFile(path, file, error)) {
        std::cerr << "bench_reactions: " << error << "\n";
        return 1;
    }
    std::ostringstream notes;
    hvr::hostprog::HostSession session(notes);
    if (!session.Start(bench::MeasuredSessionOptions(root), error)) {
        std::cerr << "bench_reactions: " << error << "\n";
        return 1;
    }
    hvr::hostprog::ScenarioRunner runner(session, std::cerr, "");
    hvr::hostprog::ScenarioOutcome outcome;
    size_t next = 0;
    for (size_t i = 0; i < file.commands.size(); ++i) {
        const bool measured = next < file.measured.size() && file.measured[next].command == i;
        if (measured)
            CALLGRIND_ZERO_STATS;
        const auto step = runner.Execute(file.commands[i], path, outcome);
        if (measured) {
            const std::string tag = kTagPrefix + std::to_string(next);
            CALLGRIND_DUMP_STATS_AT(tag.c_str());
            ++next;
        }
        if (step == hvr::hostprog::ScenarioRunner::Step::Stopped)
            return 1;
    }
    session.Close();
    return outcome.Passed() ? 0 : 1;
}

bool RunFile(const std::string& path, const std::string& self)
{
    ReactionFile file;
    std::string error;
    if (!ReadReactionFile(path, file, error)) {
        std::cerr << "bench_reactions: " << error << "\n";
        return false;
    }
    const fs::path scratch = bench::MakeScratchRoot("hvr-reaction-bench", "bench_reactions");
    if (scratch.empty())
        return false;
    const std::string root = (scratch / "root").string();
    const int status =
        bench::RunUnderCallgrind(self, std::string(kMeasureOption) + " '" + root + "' '" + path + "'", scratch);
    std::map<std::string, bench::CallgrindDump> dumps = bench::ReadTaggedDumps(scratch, file.plugin, kTagPrefix);
    if (status != 0 || dumps.size() != file.measured.size()) {
        std::cerr << "bench_reactions: the callgrind run of " << path << " failed; its output is in "
                  << (scratch / bench::kCallgrindLog).string() << "\n";
        return false;
    }
    std::printf("\n%s (%s), instructions per reaction through the host's run loop\n", file.plugin.c_str(),
                fs::path(path).filename().c_str());
    std::printf("%-62s %11s %11s %11s %11s\n", "reaction", "total", "page", "host", "budget");
    bool within = true;
    for (size_t i = 0; i < file.measured.size(); ++i) {
        const Measured& m = file.measured[i];
        const bench::CallgrindDump& d = dumps[kTagPrefix + std::to_string(i)];
        const bool over = d.total > m.budget;
        within = within && !over;
        std::printf("%-62s %11s %11s %11s %11s%s\n", m.name.c_str(), bench::Figure(d.total).c_str(),
                    bench::Figure(d.page).c_str(), bench::Figure(d.total - std::min(d.total, d.page)).c_str(),
                    bench::Figure(m.budget).c_str(), over ? "  ABOVE BUDGET" : "");
    }
    bench::RemoveScratch(scratch);
    return within;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::string(argv[1]) == kMeasureOption)
        return Measure(argv[2], argv[3]);
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i)
        files.emplace_back(argv[i]);
    if (files.empty()) {
        std::error_code error;
        for (const fs::directory_entry& entry : fs::directory_iterator(HVR_REACTIONS_DIR, error))
            if (entry.path().extension() == ".reactions")
                files.push_back(entry.path().string());
        std::sort(files.begin(), files.end());
    }
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    bool within = true;
    for (const std::string& file : files)
        within = RunFile(file, self) && within;
    std::printf("\n%s\n", within ? "every reaction within its budget" : "some reaction is above its budget");
    return within ? 0 : 1;
}
