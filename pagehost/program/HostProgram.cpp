#include "pagehost/program/HostProgram.h"

#include "pagehost/program/HostSession.h"
#include "pagehost/program/InteractiveShell.h"
#include "pagehost/program/ResourceCheck.h"
#include "pagehost/program/ScenarioRunner.h"
#include "pagehost/program/UnitState.h"
#include "platform/Unicode.h"

#include <filesystem>

namespace fs = std::filesystem;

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

// The root must be a folder: a file or a missing path is told apart.
bool CheckRoot(const std::string& root, bool given, std::string& error)
{
    std::error_code failure;
    const fs::file_status status = fs::status(root, failure);
    if (fs::is_directory(status))
        return true;
    if (fs::exists(status)) {
        error = "the root '" + root + "' is not a folder";
        return false;
    }
    error = "the root folder '" + root + "' does not exist";
    if (failure)
        error += " (" + failure.message() + ")";
    if (!given)
        error += "; it is the build's default unit tree: scripts/demo or the hvr_unit target makes it, or give "
                 "--root DIR";
    return false;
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
    bool whole = true;
    for (const std::string& file : options.scenarios) {
        ParsedScenario scenario;
        scenario.file = file;
        std::vector<ScenarioError> errors;
        if (!Scenario::Load(file, scenario.commands, errors)) {
            for (const ScenarioError& error : errors)
                m_err << file << ":" << error.line << ": " << error.reason << "\n";
            if (errors.size() >= Scenario::kMaxReportedErrors)
                m_err << file << ": stopped reading after " << errors.size() << " bad lines\n";
            whole = false;
            continue;
        }
        scenarios.push_back(std::move(scenario));
    }
    return whole;
}

bool HostProgram::StartSession(const HostOptions& options, bool virtualClock, bool resourcesMustBeWhole,
                               HostSession& session)
{
    std::string error;
    if (!CheckRoot(options.root, options.rootGiven, error) || !session.Start(SessionOptions(options, virtualClock), error)) {
        m_err << "pagehost: " << error << "\n";
        return false;
    }
    std::vector<std::string> faults;
    if (ResourceCheck::Run(options.programFolder, faults))
        return true;
    for (const std::string& fault : faults)
        m_err << fault << "\n";
    if (!resourcesMustBeWhole)
        return true;
    m_err << "pagehost: the program folder's layouts, language files or skins above cannot be used\n";
    ReportLeftovers(session.Close());
    return false;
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

void HostProgram::RaiseUnitEvents(HostSession& session, ScenarioRunner& runner)
{
    ScenarioOutcome outcome;
    for (const SvcScriptLine& event : session.UnitEvents()) {
        ScenarioCommand command;
        command.verb = ScenarioVerb::Service;
        command.service = event;
        runner.Execute(command, ToUtf8Lossy(UnitState::kServicesScript), outcome);
    }
}

void HostProgram::ReportLeftovers(const std::string& leftovers)
{
    if (!leftovers.empty())
        m_err << "pagehost: left behind at closing: " << leftovers << "\n";
}

int HostProgram::RunScenario(const HostOptions& options, const ParsedScenario& scenario)
{
    HostSession session(m_err);
    if (!StartSession(options, true, true, session))
        return kExitBadStart;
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
    m_out << scenario.file << ": FAILED (" << outcome.failures << " of " << outcome.expects << " expects failed";
    if (outcome.stopped)
        m_out << "; stopped at line " << outcome.stoppedLine << ": " << outcome.stopReason;
    m_out << ")\n";
    return kExitFailed;
}

int HostProgram::RunInteractive(const HostOptions& options, int inputFd)
{
    HostSession session(m_err);
    if (!StartSession(options, false, false, session))
        return kExitBadStart;
    InteractiveShell shell(session, m_out, m_err, options.snapshots);
    if (options.page && ShowFirstPage(options, session))
        shell.RaiseUnitEvents();
    const size_t failures = shell.Run(inputFd);
    ReportLeftovers(session.Close());
    return failures == 0 ? kExitDone : kExitFailed;
}

int HostProgram::ShowPage(const HostOptions& options)
{
    HostSession session(m_err);
    if (!StartSession(options, false, true, session))
        return kExitBadStart;
    int result = ShowFirstPage(options, session) ? kExitDone : kExitFailed;
    if (result == kExitDone) {
        ScenarioRunner runner(session, m_err, std::string());
        RaiseUnitEvents(session, runner);
        const std::string folder = options.snapshots.empty() ? HostOptions::DefaultSnapshots() : options.snapshots;
        const std::string name = HostOptions::PageSnapshotName(*options.page, options.subPage);
        std::string error;
        if (session.Snapshot(folder, name, error)) {
            m_out << "snapshot: " << (fs::path(folder) / (name + ".png")).string() << "\n";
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
    if (!StartSession(options, false, false, session))
        return kExitBadStart;
    for (const PluginInfo& plugin : session.Plugins())
        m_out << "page " << plugin.pageId << ": " << ToUtf8Lossy(plugin.fileName) << "\n";
    ReportLeftovers(session.Close());
    return kExitDone;
}

} // namespace hvr::hostprog
