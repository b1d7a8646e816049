#pragma once
// InteractiveShell: scenario commands typed on standard input, one per line,
// run at once on a HostSession. Its answers go to `out`: the help, the
// controls, each expect's result ("stdin:LINE: ok: expect ..." or "stdin:LINE:
// expect failed: ...; seen: ..."), the notes of a command that ran. The
// errors go to `err` ("stdin:LINE: reason": a bad line, one that cannot run
// or fails), and the shell goes on. When the input is a terminal, a hint
// starts the session and a prompt asks for each line, both on `err` (so that
// `out` holds the answers alone). The window keeps running (timers, queued
// answers) while it waits for a line. Besides the scenario commands
// (Scenario.h) it takes:
//   help      the commands, with examples
//   controls  the controls on screen, in drawing order: id (decimal), kind,
//             shown or hidden, and text
//   quit      ends the session ("exit" and the end of the input too)

#include "pagehost/program/HostSession.h"
#include "pagehost/program/ScenarioRunner.h"

#include <ostream>
#include <sstream>
#include <string>

namespace hvr::hostprog {

class InteractiveShell {
public:
    InteractiveShell(HostSession& session, std::ostream& out, std::ostream& err, std::string snapshotFolder);

    // Reads from the file descriptor until the end; how many lines failed.
    size_t Run(int inputFd);
    // Raises the unit's start events now (a page is shown); otherwise the
    // first "show" that succeeds raises them.
    void RaiseUnitEvents();

private:
    // Waits for input while pumping the window; false at the end of input.
    bool ReadLine(int inputFd, std::string& line);
    void RunLine(const std::string& line, size_t lineNumber, size_t& failures);
    // What the runner said about a command, to `out` or `err` by its step.
    void PassOn(const ScenarioCommand& command, ScenarioRunner::Step step);
    void ListControls();

    HostSession& m_session;
    std::ostream& m_out;
    std::ostream& m_err;
    // What the runner says about the command running.
    std::ostringstream m_said;
    // One runner for the whole input, so that "expect call" goes on from
    // the call the previous one matched.
    ScenarioRunner m_runner;
    std::string m_pending;
    bool m_ended = false;
    bool m_unitEventsRaised = false;
};

} // namespace hvr::hostprog
