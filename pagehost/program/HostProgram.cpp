/*
 * Runs the program once its options are parsed: scenarios first, then the interactive session, and
 * with neither of them a single page snapshot or the list of plug-ins. Scenario files and the
 * snapshot folder are checked before a host starts. Each mode opens its own HostSession through
 * StartSession, shows the page if one is asked for, does its work, and closes the session while
 * reporting what was left behind. Results go to one stream and complaints to the other, and the
 * kExit values travel up unchanged to Run.
 */
#include "pagehost/program/HostProgram.h"

#include "pagehost/program/HostSession.h"
#include "pagehost/program/InteractiveShell.h"
#include "pagehost/program/PageTable.h"
#include "pagehost/program/ResourceCheck.h"
#include "pagehost/program/ScenarioRunner.h"
#include "pagehost/program/UnitState.h"
#include "platform/Unicode.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace hvr::hostprog {

namespace {

constexpr const char* kGoldenFolderName = "golden";
// How long --page lets the page run, on the real clock, before its snapshot.
constexpr DWORD kPageSettleMs = 1000;
// The file that tries whether the snapshot folder can be written.
constexpr const char* kWriteProbe = ".pagehost-write-XXXXXX";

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
    // "demo/scenarios/homedeck.scenario" gives "demo/scenarios/golden/homedeck".
    const std::filesystem::path file(scenarioFile);
    return (file.parent_path() / kGoldenFolderName / file.stem()).string();
}

// The root must be a folder: a file or a missing path is told apart.
bool CheckRoot(const std::string& root, bool given, std::string& error)
{
    // With an error_code, status returns instead of throwing, so a missing path can be told to the
    // user in a plain sentence.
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
    // A user who gave no --root has not seen this path before, so the message says where it comes
    // from.
    if (!given)
        error += "; it is the build's default unit tree: scripts/demo or the hvr_unit target makes it, or give "
                 "--root DIR";
    return false;
}

// The folder is made when missing and a file can be made in it (tried with
// one that is removed again); false with the system's reason.
bool WritableFolder(const std::string& folder, std::string& error)
{
    std::error_code failure;
    // Makes missing parent folders too; a folder that is already there is no error.
    fs::create_directories(folder, failure);
    if (failure) {
        error = failure.message();
        return false;
    }
    // Making a real file also finds a read-only file system or a full disk, which permission bits
    // would not show. mkstemp writes the unique name over the X marks in the string, so no
    // existing file is touched and unlink below gets the real name.
    std::string probe = (fs::path(folder) / kWriteProbe).string();
    const int fd = mkstemp(probe.data());
    if (fd < 0) {
        // Read at once, before another call can change errno.
        error = std::strerror(errno);
        return false;
    }
    close(fd);
    unlink(probe.c_str());
    return true;
}

// The page ids of the plug-ins found, in order: "1, 13, 17"; "none".
std::string FoundPages(const HostSession& session)
{
    std::vector<UINT> pages;
    for (const PluginInfo& plugin : session.Plugins())
        pages.push_back(plugin.pageId);
    std::sort(pages.begin(), pages.end());
    std::string found;
    for (UINT pageId : pages)
        found += (found.empty() ? "" : ", ") + std::to_string(pageId);
    return found.empty() ? "none" : found;
}

} // namespace

HostProgram::HostProgram(std::ostream& out, std::ostream& err) : m_out(out), m_err(err) {}

int HostProgram::Run(const HostOptions& options, int inputFd)
{
    // Every scenario file is parsed and the snapshot folder tried before the first scenario runs,
    // so a typing error in the last file does not surface after a long run.
    std::vector<ParsedScenario> scenarios;
    if (!ParseScenarios(options, scenarios) || !CheckSnapshotFolder(options))
        return kExitBadStart;
    // A failed scenario is remembered while the rest still run: done, failed, done ends as failed.
    // A bad start ends the run at once.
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
        // The session's own failure goes first; after a good session an earlier failed scenario
        // still decides the exit code.
        return ran == kExitDone ? result : ran;
    }
    if (!scenarios.empty())
        return result;
    // With scenarios or an interactive session, --page was already shown inside each of them, so
    // it gets a mode of its own only here.
    return options.page ? ShowPage(options) : ListPlugins(options);
}

bool HostProgram::ParseScenarios(const HostOptions& options, std::vector<ParsedScenario>& scenarios)
{
    // Reading goes on after a bad file, so one run reports the bad lines of all files.
    bool whole = true;
    for (const std::string& file : options.scenarios) {
        ParsedScenario scenario;
        scenario.file = file;
        std::vector<ScenarioError> errors;
        if (!Scenario::Load(file, scenario.commands, errors)) {
            for (const ScenarioError& error : errors)
                m_err << file << ":" << error.line << ": " << error.reason << "\n";
            // A list of errors that has reached the limit is taken as the sign that loading
            // stopped early.
            if (errors.size() >= Scenario::kMaxReportedErrors)
                m_err << file << ": stopped reading after " << errors.size() << " bad lines\n";
            whole = false;
            continue;
        }
        scenarios.push_back(std::move(scenario));
    }
    return whole;
}

// Checks the root, starts the session, then checks the program folder's resources. On false
// everything has been said and, if the session had started, it is closed, so callers just return.
// On true the caller must close it and report the leftovers.
bool HostProgram::StartSession(const HostOptions& options, bool virtualClock, bool resourcesMustBeWhole,
                               HostSession& session)
{
    std::string error;
    // Start is not tried on a bad root, so the error holds the reason of the step that failed.
    if (!CheckRoot(options.root, options.rootGiven, error) || !session.Start(SessionOptions(options, virtualClock), error)) {
        m_err << "pagehost: " << error << "\n";
        return false;
    }
    std::vector<std::string> faults;
    if (ResourceCheck::Run(options.programFolder, faults))
        return true;
    for (const std::string& fault : faults)
        m_err << fault << "\n";
    // The interactive session and the plug-in list go on after printing the faults; scenarios and
    // the page snapshot do not, as their results depend on those files.
    if (!resourcesMustBeWhole)
        return true;
    m_err << "pagehost: the program folder's layouts, language files or skins above cannot be used\n";
    ReportLeftovers(session.Close());
    return false;
}

bool HostProgram::CheckSnapshotFolder(const HostOptions& options)
{
    // This is the case in which Run goes to ShowPage, which picks the same default folder. Keep
    // the two choices alike, or the folder tried here is not the one written later.
    const bool pageAlone = options.page && options.scenarios.empty() && !options.interactive;
    const std::string folder =
        options.snapshots.empty() && pageAlone ? HostOptions::DefaultSnapshots() : options.snapshots;
    // Without a folder there is nothing to try; scenarios and the interactive session get no
    // default.
    if (folder.empty())
        return true;
    std::string error;
    if (WritableFolder(folder, error))
        return true;
    m_err << "pagehost: the snapshot folder " << folder << " cannot be written: " << error << "\n";
    return false;
}

// Settles which sub page to open and refuses what the page table already rules out. The page
// option must be set, since it is read without a check.
bool HostProgram::ChooseSubPage(const HostOptions& options, std::optional<UINT>& subPage)
{
    subPage = options.subPage;
    // A page unknown to the table is no error here: a plug-in may still give it, so the session
    // decides when it is shown.
    const PagePlugin* plugin = PageTable::Find(*options.page);
    if (!plugin)
        return true;
    const std::string page = "--page " + std::to_string(*options.page);
    if (plugin->overlay) {
        m_err << "pagehost: " << page << ": " << plugin->fileName << " is " << plugin->name << "; "
              << PageTable::OverlayNote() << "\n";
        return false;
    }
    if (subPage && !PageTable::FindSubPage(*plugin, *subPage)) {
        m_err << "pagehost: " << page << " --sub " << *subPage << ": " << plugin->fileName << " ("
              << plugin->name << ") has "
              << (plugin->subPages.empty() ? std::string("no sub pages")
                                           : "no sub page " + std::to_string(*subPage) +
                                                 "; its sub pages: " + PageTable::SubPageList(*plugin))
              << "\n";
        return false;
    }
    // The choice is said aloud because the user did not make it, and it goes to the error stream
    // to keep standard output for results.
    if (!subPage && plugin->firstSubPage) {
        subPage = plugin->firstSubPage;
        m_err << "pagehost: page " << *options.page << ": opening " << PageTable::Opens(*plugin)
              << "; --sub N for another\n";
    }
    return true;
}

// Without --page this succeeds and does nothing, so scenarios can call it unasked. It leaves the
// session open on failure; the caller closes it.
int HostProgram::ShowFirstPage(const HostOptions& options, HostSession& session)
{
    if (!options.page)
        return kExitDone;
    std::optional<UINT> subPage;
    if (!ChooseSubPage(options, subPage))
        return kExitBadStart;
    std::string error;
    if (session.Show(*options.page, subPage, error))
        return kExitDone;
    m_err << "pagehost: --page " << *options.page << ": " << error;
    // The list of pages found helps with a wrong id; for an id in the table the reason from the
    // session is enough.
    if (!PageTable::Find(*options.page))
        m_err << " (the pages here: " << FoundPages(session) << ")";
    m_err << "\n";
    return kExitBadStart;
}

// Each service line of the unit is wrapped as a Service command, so that it takes the same path as
// a service line in a scenario, with the start script named as its source. The outcome stays local
// and does not reach the exit code.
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
    // A session per scenario keeps the state of one file from reaching the next. It is declared
    // before the runner that works on it, so it also outlives it.
    HostSession session(m_err);
    if (!StartSession(options, true, true, session))
        return kExitBadStart;
    const int shown = ShowFirstPage(options, session);
    if (shown != kExitDone) {
        ReportLeftovers(session.Close());
        return shown;
    }
    ScenarioRunner runner(session, m_err, options.snapshots);
    // Set before Run, as snapshots are compared with the golden files, or written to them, while
    // the commands run.
    runner.SetGolden(GoldenFolder(scenario.file), options.updateGolden);
    const ScenarioOutcome outcome = runner.Run(scenario.commands, scenario.file);
    // Leftovers are reported whether the scenario passed or not, and do not change its result.
    ReportLeftovers(session.Close());
    ReportOutcome(scenario.file, outcome);
    return outcome.Passed() ? kExitDone : kExitFailed;
}

// "passed (N expects)", "FAILED (2 of 5 expects failed, 1 other line
// failed)", "FAILED at line 7: unknown control 4242".
void HostProgram::ReportOutcome(const std::string& file, const ScenarioOutcome& outcome)
{
    if (outcome.Passed()) {
        m_out << file << ": passed (" << outcome.expects << " expects)\n";
        return;
    }
    std::string failed;
    if (outcome.failedExpects != 0)
        failed = std::to_string(outcome.failedExpects) + " of " + std::to_string(outcome.expects) + " expects failed";
    // The failures count includes the failed expects, so 3 failures with 2 failed expects leave 1
    // other line. The numbers are unsigned: failures must never be the smaller one.
    const size_t others = outcome.failures - outcome.failedExpects;
    if (others != 0)
        failed += (failed.empty() ? "" : ", ") + std::to_string(others) +
                  (others == 1 ? " other line failed" : " other lines failed");
    m_out << file << ": FAILED";
    if (outcome.stopped) {
        m_out << " at line " << outcome.stoppedLine << ": " << outcome.stopReason;
        if (!failed.empty())
            m_out << " (before it " << failed << ")";
    } else {
        m_out << " (" << failed << ")";
    }
    m_out << "\n";
}

int HostProgram::RunInteractive(const HostOptions& options, int inputFd)
{
    HostSession session(m_err);
    if (!StartSession(options, false, false, session))
        return kExitBadStart;
    InteractiveShell shell(session, m_out, m_err, options.snapshots);
    // A page that cannot be shown ends the session before any input is read. The unit's events
    // come after the page is up; without --page they are not raised here.
    if (options.page) {
        const int shown = ShowFirstPage(options, session);
        if (shown != kExitDone) {
            ReportLeftovers(session.Close());
            return shown;
        }
        shell.RaiseUnitEvents();
    }
    const size_t failures = shell.Run(inputFd);
    ReportLeftovers(session.Close());
    return failures == 0 ? kExitDone : kExitFailed;
}

int HostProgram::ShowPage(const HostOptions& options)
{
    HostSession session(m_err);
    if (!StartSession(options, false, true, session))
        return kExitBadStart;
    int result = ShowFirstPage(options, session);
    if (result == kExitDone) {
        // This runner serves to raise the unit's events; the snapshot below is taken through the
        // session, so it gets no folder.
        ScenarioRunner runner(session, m_err, std::string());
        RaiseUnitEvents(session, runner);
        // The page runs a moment before its picture is taken, as a unit's
        // screen is seen: what a page asks for on a timer has come.
        session.Wait(kPageSettleMs);
        const std::string folder = options.snapshots.empty() ? HostOptions::DefaultSnapshots() : options.snapshots;
        // Named after what the user typed, not after the sub page chosen for them: --page 17 alone
        // writes page-17 even when a first sub page was opened.
        const std::string name = HostOptions::PageSnapshotName(*options.page, options.subPage);
        std::string error;
        if (session.Snapshot(folder, name, error)) {
            m_out << "snapshot: " << (fs::path(folder) / (name + ".png")).string() << "\n";
        } else {
            m_err << "pagehost: " << error << "\n";
            // The result is set instead of returned, so that the session is still closed below.
            result = kExitBadStart;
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
    // Printed in the session's own order, unlike FoundPages, which sorts by page id.
    for (const PluginInfo& plugin : session.Plugins())
        m_out << "page " << plugin.pageId << ": " << ToUtf8Lossy(plugin.fileName) << "\n";
    ReportLeftovers(session.Close());
    return kExitDone;
}

} // namespace hvr::hostprog
