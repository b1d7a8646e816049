#pragma once
// HostProgram: what the pagehost program does with its options (HostOptions):
// parses every scenario first (a malformed line stops everything before a
// page is shown), then runs each scenario in a host of its own, then the
// interactive mode, or shows the page given, or lists the plug-ins found.
//
// Exit codes (ExitCodes, case by case): 0 ran and every expect held; 1 an
// expect failed or a scenario stopped at a line; 2 the run could not be made
// (the command line, an input file, an unknown page or sub page, a refused
// plug-in, the host's start-up, the snapshot folder).
//
// --page ID on a page of the PageTable with sub pages opens the sub page the
// unit opens first unless --sub says another, and says which on the error
// stream; a --sub the page does not have is refused with the page's sub
// pages, as is the notice overlay on its own.

#include "pagehost/program/ExitCodes.h"
#include "pagehost/program/HostOptions.h"
#include "pagehost/program/Scenario.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace hvr::hostprog {

class HostSession;
class ScenarioRunner;
struct ScenarioOutcome;

class HostProgram {
public:
    static constexpr int kExitDone = ExitCodes::kDone;
    static constexpr int kExitFailed = ExitCodes::kFailed;
    static constexpr int kExitBadStart = ExitCodes::kRefused;

    // out: results (scenarios passed, plug-ins found); err: failures and
    // notes.
    HostProgram(std::ostream& out, std::ostream& err);

    int Run(const HostOptions& options, int inputFd);

private:
    struct ParsedScenario {
        std::string file;
        std::vector<ScenarioCommand> commands;
    };

    // Parses every file, reporting each bad line; false when one is bad.
    bool ParseScenarios(const HostOptions& options, std::vector<ParsedScenario>& scenarios);
    // Checks the root, starts the session and checks the program folder's
    // layouts, language files and skins; their faults fail the start when
    // `resourcesMustBeWhole` (scenarios, --page), else they are reported and
    // the session goes on. False with the messages written.
    bool StartSession(const HostOptions& options, bool virtualClock, bool resourcesMustBeWhole, HostSession& session);
    int RunScenario(const HostOptions& options, const ParsedScenario& scenario);
    int RunInteractive(const HostOptions& options, int inputFd);
    int ShowPage(const HostOptions& options);
    int ListPlugins(const HostOptions& options);
    // The folder the run writes its snapshots to ("" when none): made, and
    // tried with a file; false with a message when it cannot be written.
    bool CheckSnapshotFolder(const HostOptions& options);
    // Shows --page (and --sub, or the page's first sub page) in a started
    // session: kExitDone, or kExitBadStart with a message.
    int ShowFirstPage(const HostOptions& options, HostSession& session);
    // --sub (or the page's first sub page) for --page; false with a message
    // for a sub page the page does not have, or the overlay.
    bool ChooseSubPage(const HostOptions& options, std::optional<UINT>& subPage);
    void ReportOutcome(const std::string& file, const ScenarioOutcome& outcome);
    void ReportLeftovers(const std::string& leftovers);

public:
    // Raises the events of the unit's start script (UnitState) through the
    // runner, once a page is shown.
    static void RaiseUnitEvents(HostSession& session, ScenarioRunner& runner);

private:

    std::ostream& m_out;
    std::ostream& m_err;
};

} // namespace hvr::hostprog
