#include "pagehost/program/HostProgram.h"

#include "pagehost/program/HostSession.h"
#include "pagehost/program/InteractiveShell.h"
#include "pagehost/program/ScenarioRunner.h"
#include "platform/Unicode.h"

#include <filesystem>

namespace hvr::hostprog {

namespace {

constexpr const char* kGoldenFolderName = "golden";

HostSessionOptions SessionOptions(const HostOptions& options, bool virtualClock)
{
    HostSessionOptions session;
    session.root = options.root;
    session.programFolder = options.programFolder;
    session.virtualClock = virtualClock;
    return session;
}

// The golden text dumps of a scenario: golden/STEM/ beside STEM.scenario.
std::string GoldenFolder(const std::string& scenarioFile)
{
    const std::filesystem::path file(scenarioFile);
    return (file.parent_path() / kGoldenFolderName / file.stem()).string();
}

} // namespace

HostProgram::HostProgram(std::ostream& out, std::ostream& err) : m_out(out), m_err(err) {}

int HostProgram::Run(const HostOptions& options, int inputFd)
{
    std::vector<ParsedScenario> scenarios;
    if (!ParseScenarios(options, scenarios))
        return kExitBadStart;
    int result = kExitDone;
    for (const ParsedScenario& scenario : scenarios) {
        const int ran = RunScenario(options, scenario);
        if (ran == kExitBadStart)
            return ran;
        if (ran != kExitDone)
            result = ran;
    }
    if (options.interactive) {
        const int ran = RunInteractive(options, inputFd);
        return ran == kExitDone ? result : ran;
    }
    if (!scenarios.empty())
        return result;
    return options.page ? ShowPage(options) : ListPlugins(options);
}

bool HostProgram::ParseScenarios(const HostOptions& options, std::vector<ParsedScenario>& scenarios)
{
    for (const std::string& file : options.scenarios) {
        ParsedScenario scenario;
        scenario.file = file;
        ScenarioError error;
        if (!Scenario::Load(file, scenario.commands, error)) {
            m_err << file << ":" << error.line << ": " << error.reason << "\n";
            return false;
        }
        scenarios.push_back(std::move(scenario));
    }
    return true;
}

bool HostProgram::ShowFirstPage(const HostOptions& options, HostSession& session)
{
    if (!options.page)
        return true;
    std::string error;
    std::optional<UINT> subPage = options.subPage;
    if (session.Show(*options.page, subPage, error))
        return true;
    m_err << "pagehost: --page " << *options.page << ": " << error << "\n";
    return false;
}

void HostProgram::ReportLeftovers(const std::string& leftovers)
{
    if (!leftovers.empty())
        m_err << "pagehost: left behind at closing: " << leftovers << "\n";
}

int HostProgram::RunScenario(const HostOptions& options, const ParsedScenario& scenario)
{
    HostSession session(m_err);
    std::string error;
    if (!session.Start(SessionOptions(options, true), error)) {
        m_err << "pagehost: " << error << "\n";
        return kExitBadStart;
    }
    if (!ShowFirstPage(options, session)) {
        ReportLeftovers(session.Close());
        return kExitFailed;
    }
    ScenarioRunner runner(session, m_err, options.snapshots);
    runner.SetGolden(GoldenFolder(scenario.file), options.updateGolden);
    const ScenarioOutcome outcome = runner.Run(scenario.commands, scenario.file);
    ReportLeftovers(session.Close());
    if (outcome.Passed()) {
        m_out << scenario.file << ": passed (" << outcome.expects << " expects)\n";
        return kExitDone;
    }
    m_out << scenario.file << ": FAILED (" << outcome.failures << " failed"
          << (outcome.stopped ? ", stopped" : "") << ")\n";
    return kExitFailed;
}

int HostProgram::RunInteractive(const HostOptions& options, int inputFd)
{
    HostSession session(m_err);
    std::string error;
    if (!session.Start(SessionOptions(options, false), error)) {
        m_err << "pagehost: " << error << "\n";
        return kExitBadStart;
    }
    ShowFirstPage(options, session);
    InteractiveShell shell(session, m_err, options.snapshots);
    const size_t failures = shell.Run(inputFd);
    ReportLeftovers(session.Close());
    return failures == 0 ? kExitDone : kExitFailed;
}

int HostProgram::ShowPage(const HostOptions& options)
{
    HostSession session(m_err);
    std::string error;
    if (!session.Start(SessionOptions(options, false), error)) {
        m_err << "pagehost: " << error << "\n";
        return kExitBadStart;
    }
    int result = ShowFirstPage(options, session) ? kExitDone : kExitFailed;
    if (result == kExitDone && !options.snapshots.empty()) {
        const std::string name = "page-" + std::to_string(*options.page);
        if (session.Snapshot(options.snapshots, name, error)) {
            m_out << "snapshot: " << options.snapshots << "/" << name << ".png\n";
        } else {
            m_err << "pagehost: " << error << "\n";
            result = kExitFailed;
        }
    }
    ReportLeftovers(session.Close());
    return result;
}

int HostProgram::ListPlugins(const HostOptions& options)
{
    HostSession session(m_err);
    std::string error;
    if (!session.Start(SessionOptions(options, false), error)) {
        m_err << "pagehost: " << error << "\n";
        return kExitBadStart;
    }
    for (const PluginInfo& plugin : session.Plugins())
        m_out << "page " << plugin.pageId << ": " << ToUtf8Lossy(plugin.fileName) << "\n";
    ReportLeftovers(session.Close());
    return kExitDone;
}

} // namespace hvr::hostprog
