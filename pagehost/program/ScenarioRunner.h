#pragma once
// ScenarioRunner: runs scenario commands (Scenario.h) on a HostSession.
//
// Every message names the scenario and the line: "FILE:LINE: reason".
// - A line that cannot run (unknown control, no plug-in for the page, no page
//   shown for "sub" or the pen, a service line the services refuse, a file
//   that cannot be written) stops the run; the outcome says at which line and
//   why.
// - A service event raised on another thread is waited for: the next line
//   runs once its callbacks have returned and the window has run what they
//   posted.
// - A failed expect writes the expectation and what was seen; so does an
//   input that the control did not take (hidden or disabled). The run goes
//   on, and fails at its end.
// - With a golden folder, each "snapshot NAME" compares the screen's text dump
//   with the golden file NAME.txt there: a difference (or a missing file)
//   fails, with the first line that differs. In update mode the dump is
//   written as the golden file instead (to be reviewed before it is
//   committed).
// - With a snapshot folder, a run that took snapshots also writes its
//   contact sheet there: its snapshots side by side, each named, a dozen to a
//   sheet: contact-sheet.png, or contact-sheet-1.png, contact-sheet-2.png, ...
//   when there are more.

#include "pagehost/program/HostSession.h"
#include "pagehost/program/Scenario.h"
#include "pagehost/snapshot/ContactSheet.h"

#include <ostream>
#include <string>
#include <vector>

namespace hvr::hostprog {

struct ScenarioOutcome {
    bool stopped = false;
    // Where and why the run stopped.
    size_t stoppedLine = 0;
    std::string stopReason;
    // Every line that failed (expects, inputs not taken, snapshots), and the
    // expects among them.
    size_t failures = 0;
    size_t failedExpects = 0;
    size_t expects = 0;

    bool Passed() const { return !stopped && failures == 0; }
};

class ScenarioRunner {
public:
    enum class Step { Done, Failed, Stopped };

    // snapshotFolder: where "snapshot NAME" writes; "" skips snapshots.
    ScenarioRunner(HostSession& session, std::ostream& report, std::string snapshotFolder);

    // The folder of the golden text dumps ("" compares none); update: write
    // them from this run instead of comparing.
    void SetGolden(std::string folder, bool update);

    ScenarioOutcome Run(const std::vector<ScenarioCommand>& commands, const std::string& fileName);
    // One command; what it says goes to the report. Counts into the outcome.
    Step Execute(const ScenarioCommand& command, const std::string& fileName, ScenarioOutcome& outcome);

private:
    Step RunInput(const ScenarioCommand& command);
    Step RunService(const ScenarioCommand& command);
    Step RunPut(const ScenarioCommand& command);
    Step RunHost(const ScenarioCommand& command);
    Step RunExpect(const ScenarioCommand& command, ScenarioOutcome& outcome);
    Step ExpectCall(const ScenarioCommand& command);
    Step ExpectNoCall(const ScenarioCommand& command);
    Step ExpectHostCall(const ScenarioCommand& command, bool present);
    Step ExpectHostState(const ScenarioCommand& command);
    Step ExpectFile(const ScenarioCommand& command);
    Step ExpectControl(const ScenarioCommand& command);
    Step Expected(const ScenarioCommand& command, bool met, const std::string& seen);
    // Every call to the host's interfaces so far, one log after another.
    std::vector<std::vector<std::string>> HostCalls();
    // Compares a control's state with the expectation; false with `seen`.
    bool CheckControl(const ScenarioCommand& command, const host::Control& control, std::string& seen);
    Step Say(Step step, const std::string& message);
    Step CheckGolden(const std::string& name);
    void AddToSheet(const std::string& name);
    void WriteSheet();

    HostSession& m_session;
    std::ostream& m_report;
    std::string m_snapshotFolder;
    std::string m_goldenFolder;
    bool m_updateGolden = false;
    std::string m_where;
    // The call log's index after the call the last "expect call" matched.
    size_t m_callMark = 0;
    // The same for each host call log (processor, layer, phone book).
    std::vector<size_t> m_hostMarks;
    std::string m_lastStop;
    // The run's snapshots side by side, written as its contact sheets.
    host::ContactSheet m_sheet;
};

} // namespace hvr::hostprog
