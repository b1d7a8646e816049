/*
 * Runs a command session over a file descriptor: Run takes one line at a time from ReadLine,
 * answers the shell's own words itself and hands other lines to RunLine. RunLine parses the line
 * and executes it on the shell's one runner, whose text gathers in m_said. PassOn then empties
 * m_said into the output or the error stream. The session is pumped from ReadLine while no
 * complete line is buffered.
 */
#include "pagehost/program/InteractiveShell.h"

#include "pagehost/program/HostProgram.h"
#include "pagehost/program/Scenario.h"
#include "platform/Unicode.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace hvr::hostprog {

namespace {

constexpr const char* kSourceName = "stdin";
constexpr const char* kPrompt = "pagehost> ";
constexpr const char* kHint = "pagehost: type help for the commands, quit to end\n";
constexpr const char* kMet = "ok: ";
// How long one look for input waits before the window runs again.
constexpr int kPollSliceMs = 20;
constexpr size_t kReadChunk = 4096;

constexpr const char* kHelp =
    "commands (one a line; ids decimal or 0x hexadecimal; the full grammar is in\n"
    "pagehost/program/Scenario.h):\n"
    "  show PAGEID [SUB]        show a page (e.g. show 17 2)\n"
    "  sub SUB                  switch the page shown to a sub page\n"
    "  press|hold|release|click ID   the pen on a control (e.g. click 1542)\n"
    "  pick LISTID ROW, slide SLIDERID POS\n"
    "  pendown|penup|penmove X Y\n"
    "  answer|queue|data|event SERVICE CODE ...   a services' script line\n"
    "                           (e.g. event CommSvc 250 value 2)\n"
    "  host languages \"A\" \"B\", host language \"A\", host navipath \"P\", host gps N\n"
    "  put PATH [utf16] \"TEXT\"   write a file of the unit\n"
    "  wait MS                  let time pass (real time here)\n"
    "  snapshot NAME            NAME.png and NAME.txt in the --snapshots folder\n"
    "  expect ID text \"T\" | shown | hidden | absent | enabled | disabled | check N |\n"
    "         pos N | rows N | row N \"T\" | rect L T R B | image \"NAME\" | colour N C\n"
    "  expect call|host \"CALL\", expect no call|host \"CALL\", expect title \"T\",\n"
    "  expect host language|languages|navipath \"T\", expect file PATH \"T\"|contains \"T\"|absent\n"
    "  controls                 the controls on screen: id, kind, shown/hidden, text\n"
    "  help                     this text\n"
    "  quit                     end the session (or exit, or the end of the input)\n";

// The line's only word, or "".
std::string OnlyWord(const std::string& line)
{
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return std::string();
    const size_t last = line.find_last_not_of(" \t\r");
    const std::string word = line.substr(first, last - first + 1);
    // A blank or tab left inside means several words, so "help me" gives "" and goes on to the
    // scenario parser, while " quit\r" gives "quit".
    return word.find_first_of(" \t") == std::string::npos ? word : std::string();
}

} // namespace

// m_said must stay declared before m_runner in the class: members are built in that order, and the
// runner is handed the stream here.
InteractiveShell::InteractiveShell(HostSession& session, std::ostream& out, std::ostream& err,
                                   std::string snapshotFolder)
    : m_session(session), m_out(out), m_err(err), m_runner(session, m_said, std::move(snapshotFolder))
{
}

bool InteractiveShell::ReadLine(int inputFd, std::string& line)
{
    for (;;) {
        // Lines already buffered come first, without polling or pumping. One read may bring
        // "help\nquit\n": this call returns "help" and the next returns "quit".
        const size_t end = m_pending.find('\n');
        if (end != std::string::npos) {
            line = m_pending.substr(0, end);
            m_pending.erase(0, end + 1);
            return true;
        }
        if (m_ended) {
            if (m_pending.empty())
                return false;
            // A last line without a newline still counts as a line. The call after it finds the
            // buffer empty and returns false.
            line.swap(m_pending);
            m_pending.clear();
            return true;
        }
        // Pumped before each look for input; with nothing typed, the poll below returns after 20
        // ms and the loop comes back here.
        m_session.Pump();
        pollfd look = {inputFd, POLLIN, 0};
        const int ready = poll(&look, 1, kPollSliceMs);
        // A signal only interrupts the wait, so it is tried again. Another poll error ends the
        // input, though the text already buffered is still returned.
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0) {
            m_ended = true;
            continue;
        }
        if (ready == 0)
            continue;
        char buffer[kReadChunk];
        const ssize_t count = read(inputFd, buffer, sizeof(buffer));
        if (count < 0 && errno == EINTR)
            continue;
        // A count of 0 is the end of the input. A read error other than an interruption is treated
        // the same way.
        if (count <= 0)
            m_ended = true;
        else
            m_pending.append(buffer, static_cast<size_t>(count));
    }
}

void InteractiveShell::RunLine(const std::string& line, size_t lineNumber, size_t& failures)
{
    std::optional<ScenarioCommand> command;
    std::string reason;
    if (!Scenario::ParseLine(line, lineNumber, command, reason)) {
        m_err << kSourceName << ":" << lineNumber << ": " << reason << "\n";
        ++failures;
        return;
    }
    // A line that parses but holds no command is neither run nor counted as a failure.
    if (!command)
        return;
    ScenarioOutcome outcome;
    const ScenarioRunner::Step step = m_runner.Execute(*command, kSourceName, outcome);
    PassOn(*command, step);
    // Every step but Done counts as a failure, a failed expect included, although PassOn writes
    // that one to the output stream.
    if (step != ScenarioRunner::Step::Done)
        ++failures;
    else if (command->verb == ScenarioVerb::Show)
        RaiseUnitEvents();
}

void InteractiveShell::PassOn(const ScenarioCommand& command, ScenarioRunner::Step step)
{
    // Taken and emptied after each command, or the next command would print this text again.
    std::string said = m_said.str();
    m_said.str(std::string());
    const bool expect = command.verb == ScenarioVerb::Expect;
    if (expect && step == ScenarioRunner::Step::Done) {
        said = kSourceName;
        said.append(":").append(std::to_string(command.line)).append(": ").append(kMet);
        said.append(Scenario::DescribeExpect(command)).append("\n");
    }
    // An expect's result is an answer; a line that could not run, or failed,
    // is an error.
    const bool answer = step == ScenarioRunner::Step::Done || (expect && step == ScenarioRunner::Step::Failed);
    (answer ? m_out : m_err) << said;
}

void InteractiveShell::RaiseUnitEvents()
{
    if (m_unitEventsRaised)
        return;
    // Set before the events are raised, so they are raised at most once per shell, whether the
    // caller or the first successful show asks.
    m_unitEventsRaised = true;
    HostProgram::RaiseUnitEvents(m_session, m_runner);
    // Goes to the error stream whatever the result, and must be emptied here so that it doesn't
    // turn up in the next command's answer.
    m_err << m_said.str();
    m_said.str(std::string());
}

void InteractiveShell::ListControls()
{
    const std::vector<const host::ControlState*> controls = m_session.ScreenControls();
    if (controls.empty())
        m_out << "no control on screen\n";
    for (const host::ControlState* control : controls) {
        const char* kind = control->kindName && *control->kindName ? control->kindName : "control";
        m_out << control->id << " " << kind << (control->shown ? " shown" : " hidden") << " \""
              << ToUtf8Lossy(control->text) << "\"\n";
    }
}

size_t InteractiveShell::Run(int inputFd)
{
    size_t failures = 0;
    size_t lineNumber = 0;
    std::string line;
    // A hint and a prompt for a person at a terminal, none for piped input.
    const bool prompt = isatty(inputFd) == 1;
    if (prompt)
        m_err << kHint;
    for (;;) {
        // The answers are flushed before the prompt is written, because the two streams are
        // separate and the prompt could otherwise overtake them.
        if (prompt) {
            m_out << std::flush;
            m_err << kPrompt << std::flush;
        }
        if (!ReadLine(inputFd, line))
            break;
        // Counts every line read, the shell's own words and lines without a command too, so that
        // the number in a message matches the input.
        ++lineNumber;
        const std::string word = OnlyWord(line);
        if (word == "quit" || word == "exit")
            break;
        if (word == "help") {
            m_out << kHelp;
            continue;
        }
        if (word == "controls") {
            ListControls();
            continue;
        }
        RunLine(line, lineNumber, failures);
    }
    if (prompt)
        m_err << "\n";
    return failures;
}

} // namespace hvr::hostprog
