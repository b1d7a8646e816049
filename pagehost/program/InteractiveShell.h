#pragma once
// InteractiveShell: scenario commands typed on standard input, one per line,
// run at once on a HostSession. The prompt goes to standard error (when the
// input is a terminal); a bad or
// failing line is reported ("stdin:LINE: reason") and the shell goes on.
// The window keeps running (timers, queued answers) while it waits for a
// line. Besides the scenario commands (Scenario.h) it takes:
//   help      the commands, with examples
//   controls  the controls on screen, in drawing order: id (decimal), kind,
//             shown or hidden, and text
//   quit      ends the session ("exit" and the end of the input too)

#include "pagehost/program/HostSession.h"
#include "pagehost/program/ScenarioRunner.h"

#include <ostream>
#include <string>

namespace hvr::hostprog {

class InteractiveShell {
public:
    InteractiveShell(HostSession& session, std::ostream& report, std::string snapshotFolder);

    // Reads from the file descriptor until the end; how many lines failed.
    size_t Run(int inputFd);
    // Raises the unit's start events now (a page is shown); otherwise the
    // first "show" that succeeds raises them.
    void RaiseUnitEvents();

private:
    // Waits for input while pumping the window; false at the end of input.
    bool ReadLine(int inputFd, std::string& line);
    void RunLine(const std::string& line, size_t lineNumber, size_t& failures);
    void ListControls();

    HostSession& m_session;
    std::ostream& m_report;
    // One runner for the whole input, so that "expect call" goes on from
    // the call the previous one matched.
    ScenarioRunner m_runner;
    std::string m_pending;
    bool m_ended = false;
    bool m_unitEventsRaised = false;
};

} // namespace hvr::hostprog
