#pragma once
// ExitCodes: what the pagehost program's exit code says, case by case. --help
// and the README's exit-code table are written from the one list here:
//
//   0  the run ended and every expect held
//   1  an expect failed, or a scenario stopped at a line (the run ran)
//   2  the run could not be made: a bad command line or input file, an
//      unknown page or sub page, a refused plug-in, a host that cannot start,
//      a snapshot folder that cannot be written

#include <span>
#include <string>

namespace hvr::hostprog {

enum class ExitCase {
    Passed,
    ExpectFailed,
    ScenarioStopped,
    BadCommandLine,
    BadInputFile,
    UnknownPage,
    RefusedPlugin,
    HostCannotStart,
    SnapshotFolder,
};

struct ExitCaseInfo {
    ExitCase which;
    int code;
    const char* what;
};

class ExitCodes {
public:
    static constexpr int kDone = 0;
    static constexpr int kFailed = 1;
    static constexpr int kRefused = 2;

    // Every case, in code order.
    static std::span<const ExitCaseInfo> Cases();
    static int Code(ExitCase which);
    // The exit codes of --help, wrapped to 80 columns.
    static std::string HelpText();
    // The README's exit-code table (markdown, one row per case).
    static std::string MarkdownTable();
};

} // namespace hvr::hostprog
