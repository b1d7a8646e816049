#pragma once
// InteractiveShell: scenario commands typed on standard input, one per line,
// run at once on a HostSession. The prompt goes to standard error; a bad or
// failing line is reported ("stdin:LINE: reason") and the shell goes on.
// The window keeps running (timers, queued answers) while it waits for a
// line. "quit", "exit" or the end of the input ends it.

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

private:
    // Waits for input while pumping the window; false at the end of input.
    bool ReadLine(int inputFd, std::string& line);
    void RunLine(const std::string& line, size_t lineNumber, size_t& failures);

    HostSession& m_session;
    std::ostream& m_report;
    // One runner for the whole input, so that "expect call" goes on from
    // the call the previous one matched.
    ScenarioRunner m_runner;
    std::string m_pending;
    bool m_ended = false;
};

} // namespace hvr::hostprog
