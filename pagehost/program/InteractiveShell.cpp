#include "pagehost/program/InteractiveShell.h"

#include "pagehost/program/Scenario.h"

#include <cerrno>
#include <iostream>
#include <poll.h>
#include <unistd.h>

namespace hvr::hostprog {

namespace {

constexpr const char* kSourceName = "stdin";
constexpr const char* kPrompt = "pagehost> ";
// How long one look for input waits before the window runs again.
constexpr int kPollSliceMs = 20;
constexpr size_t kReadChunk = 4096;

bool IsQuit(const std::string& line)
{
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return false;
    const size_t last = line.find_last_not_of(" \t\r");
    const std::string word = line.substr(first, last - first + 1);
    return word == "quit" || word == "exit";
}

} // namespace

InteractiveShell::InteractiveShell(HostSession& session, std::ostream& report, std::string snapshotFolder)
    : m_session(session), m_report(report), m_runner(session, report, std::move(snapshotFolder))
{
}

bool InteractiveShell::ReadLine(int inputFd, std::string& line)
{
    for (;;) {
        const size_t end = m_pending.find('\n');
        if (end != std::string::npos) {
            line = m_pending.substr(0, end);
            m_pending.erase(0, end + 1);
            return true;
        }
        if (m_ended) {
            if (m_pending.empty())
                return false;
            line.swap(m_pending);
            m_pending.clear();
            return true;
        }
        m_session.Pump();
        pollfd look = {inputFd, POLLIN, 0};
        const int ready = poll(&look, 1, kPollSliceMs);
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
        m_report << kSourceName << ":" << lineNumber << ": " << reason << "\n";
        ++failures;
        return;
    }
    if (!command)
        return;
    ScenarioOutcome outcome;
    if (m_runner.Execute(*command, kSourceName, outcome) != ScenarioRunner::Step::Done)
        ++failures;
}

size_t InteractiveShell::Run(int inputFd)
{
    size_t failures = 0;
    size_t lineNumber = 0;
    std::string line;
    for (;;) {
        std::cerr << kPrompt << std::flush;
        if (!ReadLine(inputFd, line))
            break;
        ++lineNumber;
        if (IsQuit(line))
            break;
        RunLine(line, lineNumber, failures);
    }
    std::cerr << "\n";
    return failures;
}

} // namespace hvr::hostprog
