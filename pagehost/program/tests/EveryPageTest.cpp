// Every page and sub page of the page table, shown alone on the default unit
// as `pagehost --page ID [--sub N]` shows it: each run starts on a fresh unit
// tree made the way the demo makes its own (MakeUnit.cmake, the demo's
// program folder and start state with the build's services and plug-ins),
// and the page's snapshot dump may show no text cut, none with characters
// no installed font has, no text that another control lies over (unless the
// page's own code placed both), and must show some text; the program may
// print no warning. A failure names the page, the fault and the lines.

#include "pagehost/program/HostOptions.h"
#include "pagehost/program/PageTable.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <ranges>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using hvr::hostprog::HostOptions;
using hvr::hostprog::PagePlugin;
using hvr::hostprog::PageTable;

// One run of the table: --page pageId, with --sub subPage when it has one.
struct PageCase {
    UINT pageId = 0;
    std::optional<UINT> subPage;
    std::string title;
};

// What a run left: its exit code, what the program said, the page's dump.
struct PageRun {
    int exit = 0;
    std::string err;
    std::string dump;
};

// The lines of the dump (or of the program's messages) that show a fault.
using FaultFinder = std::function<std::vector<std::string>(const PageRun& run)>;

struct PageCheck {
    const char* fault;
    FaultFinder find;
};

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    for (const auto line : std::views::split(text, '\n'))
        lines.emplace_back(line.begin(), line.end());
    return lines;
}

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The dump's lines that hold `mark`, and pass `keep` when one is given.
FaultFinder DumpMark(const char* mark, std::function<bool(const std::string&)> keep = nullptr)
{
    return [mark, keep](const PageRun& run) {
        std::vector<std::string> found;
        for (const std::string& line : Lines(run.dump))
            if (line.find(mark) != std::string::npos && (!keep || keep(line)))
                found.push_back(line);
        return found;
    };
}

// A control's block starts unindented: "KIND 0xID shown|hidden ... text=...".
bool ShownControlLine(const std::string& line)
{
    return !line.empty() && line[0] != ' ' && line.find(" shown ") != std::string::npos;
}

// Whether `line` holds `lead` followed by a text that is not empty.
bool TextAfter(const std::string& line, std::string_view lead)
{
    const size_t at = line.find(lead);
    return at != std::string::npos && at + lead.size() < line.size() && line[at + lead.size()] != '"';
}

// A shown control with a text of its own, or a row of a shown list.
bool ShowsText(const std::string& dump)
{
    bool inShown = false;
    for (const std::string& line : Lines(dump)) {
        if (!line.empty() && line[0] != ' ')
            inShown = ShownControlLine(line);
        const bool row = line.rfind("    row ", 0) == 0;
        if (inShown && (TextAfter(line, " text=\"") || (row && (TextAfter(line, ": \"") || TextAfter(line, "| \"")))))
            return true;
    }
    return false;
}

// What fails a page, each check reading the run.
const std::vector<PageCheck>& Checks()
{
    static const std::vector<PageCheck> checks = {
        {"a text cut to its room", DumpMark("cut-to=")},
        {"characters no installed font has", DumpMark("no-glyph=")},
        {"a text under another control (the demo's layout or text can mend it)",
         DumpMark("covers=", [](const std::string& line) { return !EndsWith(line, " placed-by-page"); })},
        {"a warning (a file the page asks for and the demo lacks, a failed write)",
         [](const PageRun& run) {
             std::vector<std::string> found;
             for (const std::string& line : Lines(run.err))
                 if (line.rfind("warning: ", 0) == 0)
                     found.push_back(line);
             return found;
         }},
        {"no text at all",
         [](const PageRun& run) {
             return ShowsText(run.dump) ? std::vector<std::string>{}
                                        : std::vector<std::string>{"(no shown control has a text)"};
         }},
    };
    return checks;
}

std::vector<PageCase> TablePages()
{
    std::vector<PageCase> pages;
    for (const PagePlugin& plugin : PageTable::Plugins()) {
        // The overlay shows over the other pages only; --page refuses it.
        if (plugin.overlay)
            continue;
        const std::string title = std::string(plugin.fileName) + ", " + plugin.name;
        // Without a first sub page, --page ID alone shows the page itself.
        if (!plugin.firstSubPage)
            pages.push_back({plugin.pageId, std::nullopt, title});
        for (const auto& subPage : plugin.subPages)
            pages.push_back({plugin.pageId, subPage.id, title + ", " + subPage.name});
    }
    return pages;
}

std::string Arguments(const PageCase& page)
{
    std::string arguments = "--page " + std::to_string(page.pageId);
    if (page.subPage)
        arguments += " --sub " + std::to_string(*page.subPage);
    return arguments;
}

std::string ReadFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

int ExitOf(int status)
{
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A fresh folder for one run, removed with it.
class RunFolder {
public:
    RunFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "hvr-everypage-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~RunFolder()
    {
        std::error_code error;
        if (!m_path.empty())
            fs::remove_all(m_path, error);
    }
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    const fs::path& Path() const { return m_path; }

private:
    fs::path m_path;
};

// How the test's name and messages give a case: "--page 17 --sub 1".
void PrintTo(const PageCase& page, std::ostream* out)
{
    *out << Arguments(page);
}

class EveryPage : public ::testing::TestWithParam<PageCase> {};

TEST_P(EveryPage, ShowsItsTextsWholeAndUncovered)
{
    const PageCase& page = GetParam();
    const std::string name = Arguments(page) + " (" + page.title + ")";
    RunFolder folder;
    ASSERT_FALSE(folder.Path().empty()) << "no temporary folder";
    const fs::path unit = folder.Path() / "unit";
    const fs::path snapshots = folder.Path() / "snapshots";
    const fs::path err = folder.Path() / "err.txt";

    const std::string makeUnit = std::string(HVR_CMAKE_COMMAND) + " -DUNIT_DIR=" + unit.string() +
                                 " -DDEMO_DIR=" + HVR_DEMO_DIR + " -DMODULE_DIR=" + HVR_HOSTPROG_BIN_DIR + " -P " +
                                 HVR_MAKE_UNIT_SCRIPT + " >/dev/null";
    ASSERT_EQ(ExitOf(std::system(makeUnit.c_str())), 0) << name << ": the unit tree cannot be made";

    const std::string show = std::string(HVR_PAGEHOST_PATH) + " --root " + unit.string() + " " + Arguments(page) +
                             " --snapshots " + snapshots.string() + " >/dev/null 2>" + err.string();
    PageRun run;
    run.exit = ExitOf(std::system(show.c_str()));
    run.err = ReadFile(err);
    ASSERT_EQ(run.exit, 0) << name << " did not show:\n" << run.err;
    const fs::path dump = snapshots / (HostOptions::PageSnapshotName(page.pageId, page.subPage) + ".txt");
    ASSERT_TRUE(fs::exists(dump)) << name << ": no dump " << dump.string();
    run.dump = ReadFile(dump);

    for (const PageCheck& check : Checks()) {
        const std::vector<std::string> lines = check.find(run);
        if (lines.empty())
            continue;
        std::string shown;
        for (const std::string& line : lines)
            shown += "\n  " + line;
        ADD_FAILURE() << name << ": " << check.fault << ":" << shown;
    }
}

// "page_17_sub_1", "page_77".
std::string CaseName(const ::testing::TestParamInfo<PageCase>& info)
{
    std::string name = "page_" + std::to_string(info.param.pageId);
    if (info.param.subPage)
        name += "_sub_" + std::to_string(*info.param.subPage);
    return name;
}

INSTANTIATE_TEST_SUITE_P(PageTable, EveryPage, ::testing::ValuesIn(TablePages()), CaseName);

} // namespace
