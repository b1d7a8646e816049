#pragma once
// HostProgram: what the pagehost program does with its options (HostOptions):
// parses every scenario first (a malformed line stops everything before a
// page is shown), then runs each scenario in a host of its own, then the
// interactive mode, or shows the page given, or lists the plug-ins found.
//
// Exit codes: 0 done; 1 a scenario or an interactive line failed; 2 the
// command line, a scenario file, the root, the program folder's layouts,
// language files or skins, or the host's start-up was wrong.

#include "pagehost/program/HostOptions.h"
#include "pagehost/program/Scenario.h"

#include <ostream>
#include <string>
#include <vector>

namespace hvr::hostprog {

class HostSession;
class ScenarioRunner;

class HostProgram {
public:
    static constexpr int kExitDone = 0;
    static constexpr int kExitFailed = 1;
    static constexpr int kExitBadStart = 2;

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
    // Shows --page (and --sub) in a started session; false with a message.
    bool ShowFirstPage(const HostOptions& options, HostSession& session);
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
