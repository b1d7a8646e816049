#include "pagehost/program/ScenarioRunner.h"

#include "host/Messages.h"
#include "pagehost/HostFrameState.h"
#include "pagehost/controls/Control.h"
#include "pagehost/program/UnitFiles.h"
#include "pagehost/snapshot/Snapshot.h"
#include "platform/Debug.h"
#include "platform/Unicode.h"
#include "platform/Window.h"
#include "services/core/SvcCore.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <thread>

namespace hvr::hostprog {

namespace {

constexpr const char* kCellSeparator = " | ";
constexpr const char* kStateButtonKind = "statebutton";
// At most this many calls are quoted when an "expect call" fails.
constexpr size_t kCallsShown = 12;

// Ids in messages are decimal, as scenarios write them.
std::string Id(UINT value)
{
    return std::to_string(value);
}

// Six digits is the least that is printed: 255 becomes 0x0000FF, and a value above 24 bits comes
// out longer.
std::string HexColour(unsigned long long value)
{
    char text[16];
    std::snprintf(text, sizeof(text), "0x%06llX", value);
    return text;
}

// The unit's skin colour reaches the pages as this CommSvc report; the
// snapshots show it too.
constexpr const char16_t* kCommSvcName = u"CommSvc";
constexpr DWORD kCommSkinColour = WPARAM_COMM_SKINCOLOR;
constexpr LPARAM kSkinColourMask = 0xFF;
// The contact sheets' stem: contact-sheet.png, or contact-sheet-1.png, ...
constexpr const char* kContactSheet = "contact-sheet";

// How long one look at the event threads waits while the window runs.
constexpr auto kEventPollSlice = std::chrono::milliseconds(1);
// How long "expect file" waits, in real time, for a file a page's worker
// thread writes, and how often it looks.
constexpr auto kFileWait = std::chrono::seconds(5);
constexpr auto kFileWaitStep = std::chrono::milliseconds(5);

// Escapes quotes, backslashes, line breaks and tabs so that a seen value stays on one line of the
// report: a"b is shown as "a\"b". Other bytes pass unchanged.
std::string Quote(const std::string& text)
{
    std::string quoted = "\"";
    for (char c : text) {
        switch (c) {
        case '"': quoted += "\\\""; break;
        case '\\': quoted += "\\\\"; break;
        case '\n': quoted += "\\n"; break;
        case '\r': quoted += "\\r"; break;
        case '\t': quoted += "\\t"; break;
        default: quoted += c; break;
        }
    }
    return quoted + "\"";
}

// Joins the cells as an "expect row" must spell them: cells A and B give "A | B", and a row
// without cells gives empty text. The row must exist, since nothing is checked here; CheckControl
// tests the index first.
std::string RowText(const host::ListState& list, size_t row)
{
    std::string text;
    for (size_t cell = 0; cell < list.rows[row].size(); ++cell) {
        if (cell != 0)
            text += kCellSeparator;
        text += ToUtf8Lossy(list.rows[row][cell].text);
    }
    return text;
}

const char* InputName(ScenarioVerb verb)
{
    switch (verb) {
    case ScenarioVerb::Press: return "press";
    case ScenarioVerb::Hold: return "hold";
    case ScenarioVerb::Release: return "release";
    case ScenarioVerb::Click: return "click";
    case ScenarioVerb::Pick: return "pick";
    case ScenarioVerb::Slide: return "slide";
    default: return "input";
    }
}

// Anything that is neither down nor up counts as a move, so call this only for the three pen
// verbs, as Execute does.
UINT PenMessage(ScenarioVerb verb)
{
    if (verb == ScenarioVerb::PenDown)
        return WM_LBUTTONDOWN;
    if (verb == ScenarioVerb::PenUp)
        return WM_LBUTTONUP;
    return WM_MOUSEMOVE;
}

// Reads in binary so that line ends stay as stored, because CheckGolden compares the result byte
// for byte. The text is left alone when the file cannot be opened; an empty file is a success with
// empty text.
bool ReadWhole(const std::string& path, std::string& text)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    std::ostringstream content;
    content << file.rdbuf();
    text = content.str();
    return true;
}

bool WriteWhole(const std::string& path, const std::string& text)
{
    // A folder that cannot be made is not reported here: opening the file below then fails and
    // gives the answer.
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    // The text goes to a file beside the target and is renamed over it, so opening for writing
    // never truncates the existing golden file.
    const std::string temporary = path + ".tmp";
    {
        // The block closes the stream before the rename, which flushes its buffer and lets go of
        // the file; Windows would normally refuse to rename a file that is still open.
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << text;
        if (!file)
            return false;
    }
    std::error_code failure;
    std::filesystem::rename(temporary, path, failure);
    if (failure)
        std::filesystem::remove(temporary, ignored);
    return !failure;
}

// A closing line break adds no empty line: "a\nb\n" gives two lines. A carriage return stays at
// the end of its line, where Quote makes it visible.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Where two dumps first differ: "line N: expected ...; seen ...".
std::string FirstDifference(const std::string& expected, const std::string& seen)
{
    const std::vector<std::string> want = Lines(expected);
    const std::vector<std::string> got = Lines(seen);
    size_t line = 0;
    while (line < want.size() && line < got.size() && want[line] == got[line])
        ++line;
    auto at = [](const std::vector<std::string>& lines, size_t index) {
        return index < lines.size() ? Quote(lines[index]) : std::string("the end");
    };
    return "line " + std::to_string(line + 1) + ": expected " + at(want, line) + "; seen " + at(got, line);
}

// Fills the text on a match as well as on a mismatch; the caller decides whether it is reported.
bool CompareNumber(long long expected, long long seen, std::string& text)
{
    text = std::to_string(seen);
    return expected == seen;
}

} // namespace

ScenarioRunner::ScenarioRunner(HostSession& session, std::ostream& report, std::string snapshotFolder)
    : m_session(session), m_report(report), m_snapshotFolder(std::move(snapshotFolder))
{
}

// An empty folder switches the golden comparison off. With update set, snapshots rewrite their
// golden files instead of being compared, so set this before Run.
void ScenarioRunner::SetGolden(std::string folder, bool update)
{
    m_goldenFolder = std::move(folder);
    m_updateGolden = update;
}

ScenarioRunner::Step ScenarioRunner::CheckGolden(const std::string& name)
{
    if (m_goldenFolder.empty())
        return Step::Done;
    const std::string path = (std::filesystem::path(m_goldenFolder) / (name + ".txt")).string();
    const std::string dump = m_session.SnapshotText();
    // In update mode the dump replaces the golden file without being compared, so a changed
    // snapshot cannot fail here; only a failed write can.
    if (m_updateGolden) {
        if (!WriteWhole(path, dump))
            return Say(Step::Failed, "the golden file " + path + " cannot be written");
        return Say(Step::Done, "golden file " + path + " written");
    }
    // A missing golden file is a failure, not a reason to create one, so a new snapshot cannot
    // pass unnoticed.
    std::string golden;
    if (!ReadWhole(path, golden))
        return Say(Step::Failed, "snapshot " + name + " has no golden file " + path +
                                     " (write it with --update-golden, review it, commit it)");
    if (golden == dump)
        return Step::Done;
    return Say(Step::Failed, "snapshot " + name + " differs from its golden file " + path + " at " +
                                 FirstDifference(golden, dump) +
                                 " (if the change is meant, rewrite it with --update-golden and review it)");
}

// Runs the commands in order until one returns Stopped; a Failed one does not end the loop. The
// marks and the sheet are reset first, so a second Run on the same object does not carry on from
// the first. The marks go back to the start of the logs, but the logs themselves are not cleared
// here.
ScenarioOutcome ScenarioRunner::Run(const std::vector<ScenarioCommand>& commands, const std::string& fileName)
{
    ScenarioOutcome outcome;
    m_callMark = 0;
    m_hostMarks.clear();
    m_sheet = host::ContactSheet();
    for (const ScenarioCommand& command : commands)
        if (Execute(command, fileName, outcome) == Step::Stopped)
            break;
    // Reached after a stop too, so the snapshots taken before it still get their contact sheet.
    WriteSheet();
    return outcome;
}

// Reports the message behind the current command's position and hands the step back, so a caller
// can report and return in one statement. Only a Stopped message is remembered; Execute copies it
// into the outcome as the stop reason. Every stop therefore has to go through here, or the outcome
// would carry an older reason.
ScenarioRunner::Step ScenarioRunner::Say(Step step, const std::string& message)
{
    m_report << m_where << message << "\n";
    if (step == Step::Stopped)
        m_lastStop = message;
    return step;
}

ScenarioRunner::Step ScenarioRunner::Execute(const ScenarioCommand& command, const std::string& fileName,
                                             ScenarioOutcome& outcome)
{
    m_where = fileName + ":" + std::to_string(command.line) + ": ";
    Step step = Step::Done;
    std::string error;
    switch (command.verb) {
    case ScenarioVerb::Show: {
        // Keeps a sub page that was not written apart from sub page 0.
        std::optional<UINT> subPage;
        if (command.hasSubPage)
            subPage = static_cast<UINT>(command.number);
        if (!m_session.Show(command.id, subPage, error))
            step = Say(Step::Stopped, error);
        break;
    }
    case ScenarioVerb::Sub:
        if (!m_session.SwitchSubPage(static_cast<UINT>(command.number), error))
            step = Say(Step::Stopped, error);
        break;
    case ScenarioVerb::Press:
    case ScenarioVerb::Hold:
    case ScenarioVerb::Release:
    case ScenarioVerb::Click:
    case ScenarioVerb::Pick:
    case ScenarioVerb::Slide:
        step = RunInput(command);
        break;
    case ScenarioVerb::PenDown:
    case ScenarioVerb::PenUp:
    case ScenarioVerb::PenMove:
        if (!m_session.Pen(PenMessage(command.verb), static_cast<int>(command.number),
                           static_cast<int>(command.second)))
            step = Say(Step::Stopped, "no page is shown");
        break;
    case ScenarioVerb::Service:
        step = RunService(command);
        break;
    case ScenarioVerb::Put:
        step = RunPut(command);
        break;
    case ScenarioVerb::Host:
        step = RunHost(command);
        break;
    case ScenarioVerb::Wait:
        m_session.Wait(static_cast<DWORD>(command.number));
        break;
    case ScenarioVerb::Snapshot:
        // The golden check comes first and its result stays in the step while the image is still
        // made, so a differing snapshot can be looked at. The result of the "skipped" message is
        // dropped on purpose: assigning it would turn a golden failure into Done. If both the
        // check and the image fail, that counts as one failure.
        step = CheckGolden(command.text);
        if (m_snapshotFolder.empty())
            Say(Step::Done, "snapshot " + command.text + " skipped: no snapshot folder (--snapshots DIR)");
        else if (!m_session.Snapshot(m_snapshotFolder, command.text, error))
            step = Say(Step::Failed, error);
        else
            AddToSheet(command.text);
        break;
    case ScenarioVerb::Expect:
        step = RunExpect(command, outcome);
        break;
    }
    // Failed expectations are counted in both totals. An expectation that stops the run raises
    // neither, though RunExpect has already counted it as an expectation.
    if (step == Step::Failed) {
        ++outcome.failures;
        if (command.verb == ScenarioVerb::Expect)
            ++outcome.failedExpects;
    }
    if (step == Step::Stopped) {
        outcome.stopped = true;
        outcome.stoppedLine = command.line;
        outcome.stopReason = m_lastStop;
    }
    return step;
}

// Renders the controls on screen once more for the sheet, with the skin colour held by the frame
// state at this moment. It must run before the next command changes the page.
void ScenarioRunner::AddToSheet(const std::string& name)
{
    const std::vector<const host::ControlState*> controls = m_session.ScreenControls();
    const host::ImageLabelFn label = [this](const std::u16string& skin, int index) {
        return m_session.ImageLabel(skin, index);
    };
    host::SnapshotSize screen;
    screen.skinColour = host::HostFrameState::Instance().SkinColour();
    m_sheet.Add(name, host::RenderSnapshot(controls, label, screen));
}

void ScenarioRunner::WriteSheet()
{
    // Without a folder there is nowhere to write, and without snapshots there is nothing to show.
    if (m_snapshotFolder.empty() || m_sheet.Count() == 0)
        return;
    for (size_t sheet = 0; sheet < m_sheet.SheetCount(); ++sheet) {
        const std::string path =
            (std::filesystem::path(m_snapshotFolder) / m_sheet.FileName(kContactSheet, sheet)).string();
        // The message has no scenario position, since the sheet belongs to no single command. It
        // does not change the outcome's counts.
        if (!m_sheet.Write(sheet, path))
            m_report << "pagehost: the contact sheet " << path << " cannot be written\n";
    }
}

ScenarioRunner::Step ScenarioRunner::RunService(const ScenarioCommand& command)
{
    const SvcScriptLine& line = command.service;
    // Only a plain-value skin colour event from CommSvc touches the frame state, and only its low
    // byte is used: 0x102 sets colour 2. This comes before the event is applied, so a callback
    // that reads the colour from the frame state finds the new one.
    if (line.kind == SvcScriptKind::Event && line.service == kCommSvcName && line.code == kCommSkinColour &&
        !line.data.IsBlock())
        host::HostFrameState::Instance().SetSkinColour(static_cast<int>(line.data.GetValue() & kSkinColourMask));
    // Has to be alive before the line is applied, because the text it captures becomes the reason
    // given when the services refuse.
    hvr::DebugCapture capture;
    const bool applied = m_session.ApplyService(command.service);
    if (command.service.kind == SvcScriptKind::Event && command.service.otherThread) {
        // The event runs on a thread of its own: wait until every callback has
        // returned, running the window meanwhile (a callback may send to it),
        // then run what they posted.
        std::atomic<bool> joined{false};
        // Joining blocks, and a callback that sends to the window waits for this thread to handle
        // the message. Joining here directly could leave both waiting for each other, so a helper
        // thread joins while this one keeps pumping.
        std::thread joiner([&joined] {
            SvcCore::Instance().JoinEventThreads();
            joined.store(true);
        });
        while (!joined.load()) {
            m_session.Pump();
            std::this_thread::sleep_for(kEventPollSlice);
        }
        joiner.join();
        // One more pump is needed: a callback may post between the last pump in the loop and the
        // moment the flag is set.
        m_session.Pump();
    }
    if (applied)
        return Step::Done;
    std::string why = ToUtf8Lossy(capture.Text());
    // Trailing line breaks are cut so that the reason ends the report line without an empty one
    // after it.
    while (!why.empty() && (why.back() == '\n' || why.back() == '\r'))
        why.pop_back();
    return Say(Step::Stopped, "the services refused the line" + (why.empty() ? std::string() : ": " + why));
}

ScenarioRunner::Step ScenarioRunner::RunPut(const ScenarioCommand& command)
{
    std::u16string path;
    // A path that cannot be mapped, or a file that cannot be written, stops the run, since later
    // commands may depend on the content.
    if (!UnitFiles::DevicePath(command.path, path))
        return Say(Step::Stopped, "put: '" + command.path + "' is not a path of the unit");
    std::string bytes = command.utf16 ? UnitFiles::Utf16WithMark(command.text) : command.text;
    std::string error;
    if (!UnitFiles::Write(path, bytes, error))
        return Say(Step::Stopped, "put: " + command.path + " cannot be written: " + error);
    // Lets the window handle waiting messages before the next command looks at the page.
    m_session.Pump();
    return Step::Done;
}

ScenarioRunner::Step ScenarioRunner::RunHost(const ScenarioCommand& command)
{
    host::HostProcessor& processor = m_session.StandIns().Processor();
    switch (command.setting) {
    case HostSetting::Languages: {
        std::vector<std::u16string> names;
        for (const std::string& name : command.texts)
            names.push_back(FromUtf8Lossy(name));
        processor.SetLanguages(std::move(names), {});
        break;
    }
    case HostSetting::Language: processor.SetCurrentLanguage(FromUtf8Lossy(command.text)); break;
    case HostSetting::NaviPath: processor.SetNaviPath(FromUtf8Lossy(command.text)); break;
    case HostSetting::Gps: processor.SetGpsState(static_cast<int>(command.number)); break;
    }
    return Step::Done;
}

ScenarioRunner::Step ScenarioRunner::RunInput(const ScenarioCommand& command)
{
    const int value = static_cast<int>(command.number);
    // Starting from NoControl means that a verb this switch does not know would stop the run
    // rather than pass silently.
    HostSession::Input result = HostSession::Input::NoControl;
    switch (command.verb) {
    case ScenarioVerb::Press: result = m_session.Press(command.id); break;
    case ScenarioVerb::Hold: result = m_session.Hold(command.id); break;
    case ScenarioVerb::Release: result = m_session.Release(command.id); break;
    case ScenarioVerb::Click: result = m_session.Click(command.id); break;
    case ScenarioVerb::Pick: result = m_session.Pick(command.id, value); break;
    case ScenarioVerb::Slide: result = m_session.Slide(command.id, value); break;
    default: break;
    }
    // An id that is not found stops the run, as the scenario no longer fits the page. A control
    // that is there but refuses the input is only a failure, and the next command still runs.
    if (result == HostSession::Input::NoControl)
        return Say(Step::Stopped, "unknown control " + Id(command.id));
    if (result == HostSession::Input::NotTaken)
        return Say(Step::Failed, "control " + Id(command.id) + " took no " + InputName(command.verb) +
                                     " (hidden, disabled, or not of a kind that takes it)");
    return Step::Done;
}

ScenarioRunner::Step ScenarioRunner::RunExpect(const ScenarioCommand& command, ScenarioOutcome& outcome)
{
    // Counted before the check, so the total includes expectations that fail or stop the run.
    ++outcome.expects;
    switch (command.expect) {
    case ExpectKind::Call: return ExpectCall(command);
    case ExpectKind::NoCall: return ExpectNoCall(command);
    case ExpectKind::HostCall: return ExpectHostCall(command, true);
    case ExpectKind::NoHostCall: return ExpectHostCall(command, false);
    case ExpectKind::Title: {
        const std::string title = ToUtf8Lossy(host::HostFrameState::Instance().Title());
        return Expected(command, title == command.text, Quote(title));
    }
    case ExpectKind::HostLanguage:
    case ExpectKind::HostLanguages:
    case ExpectKind::HostNaviPath: return ExpectHostState(command);
    case ExpectKind::File:
    case ExpectKind::FileContains:
    case ExpectKind::FileAbsent: return ExpectFile(command);
    // The remaining kinds are about a control, and need its id to be found first.
    default: return ExpectControl(command);
    }
}

// Turns a check into a step: silent when met, otherwise a failure that names both the expectation
// and what was seen.
ScenarioRunner::Step ScenarioRunner::Expected(const ScenarioCommand& command, bool met, const std::string& seen)
{
    if (met)
        return Step::Done;
    return Say(Step::Failed, "expect failed: " + Scenario::DescribeExpect(command) + "; seen: " + seen);
}

ScenarioRunner::Step ScenarioRunner::ExpectControl(const ScenarioCommand& command)
{
    const host::Control* control = m_session.FindControl(command.id);
    // Has to come before the null test below, because here a missing control is the wanted result.
    if (command.expect == ExpectKind::Absent)
        return Expected(command, control == nullptr,
                        control ? std::string("control ") + Id(command.id) + " on a live page" : std::string());
    if (!control)
        return Say(Step::Stopped, "unknown control " + Id(command.id));
    std::string seen;
    return Expected(command, CheckControl(command, *control, seen), seen);
}

// Searches from the mark to the end of the log and leaves the mark where it is, so a later "expect
// call" still sees the same calls. Calls up to the last match are ignored. The number reported
// counts from 1 over the whole log: index 3 is call 4.
ScenarioRunner::Step ScenarioRunner::ExpectNoCall(const ScenarioCommand& command)
{
    const std::vector<std::string> calls = SvcCore::Instance().Calls();
    for (size_t index = m_callMark; index < calls.size(); ++index)
        if (calls[index] == command.text)
            return Expected(command, false, "call " + std::to_string(index + 1) + " of the log is " + command.text);
    return Step::Done;
}

std::vector<std::vector<std::string>> ScenarioRunner::HostCalls()
{
    host::HostStandIns& standIns = m_session.StandIns();
    // The order of the logs is fixed, because m_hostMarks finds its marks by position. Reordering
    // them during a run would pair marks with the wrong log.
    return {standIns.Processor().Calls().All(), standIns.Layer().Calls().All(), standIns.PhoneBook().Calls().All()};
}

// Searches the host logs, each from its own mark. The first log that holds the call decides, and
// only its mark moves, so order is checked within a log but not between logs. With A, B in one log
// and C in another, expecting C and then A passes, while B and then A fails.
ScenarioRunner::Step ScenarioRunner::ExpectHostCall(const ScenarioCommand& command, bool present)
{
    const std::vector<std::vector<std::string>> logs = HostCalls();
    // The list is empty after Run has cleared it, so the first use fills in zeros; later uses keep
    // the marks they find.
    m_hostMarks.resize(logs.size(), 0);
    std::string seen;
    for (size_t log = 0; log < logs.size(); ++log) {
        for (size_t index = m_hostMarks[log]; index < logs[log].size(); ++index) {
            if (logs[log][index] != command.text)
                continue;
            // For an absent call any match is the failure, and the mark must not move.
            if (!present)
                return Expected(command, false, command.text);
            m_hostMarks[log] = index + 1;
            return Step::Done;
        }
        // Collects the unmatched calls for the failure message; the text is thrown away if a later
        // log holds the call.
        for (size_t index = m_hostMarks[log]; index < logs[log].size(); ++index)
            seen += (seen.empty() ? "" : ", ") + logs[log][index];
    }
    if (!present)
        return Step::Done;
    return Expected(command, false, seen.empty() ? std::string("no host call") : seen);
}

ScenarioRunner::Step ScenarioRunner::ExpectHostState(const ScenarioCommand& command)
{
    const host::HostProcessor& processor = m_session.StandIns().Processor();
    std::string value;
    switch (command.expect) {
    case ExpectKind::HostLanguage: value = ToUtf8Lossy(processor.CurrentLanguage()); break;
    case ExpectKind::HostNaviPath: value = ToUtf8Lossy(processor.NaviPath()); break;
    default:
        // Names are joined like the cells of a row, so two languages are expected as "English |
        // Deutsch", in the processor's order.
        for (const std::u16string& name : processor.LanguageNames())
            value += (value.empty() ? "" : kCellSeparator) + ToUtf8Lossy(name);
        break;
    }
    return Expected(command, value == command.text, Quote(value));
}

ScenarioRunner::Step ScenarioRunner::ExpectFile(const ScenarioCommand& command)
{
    std::u16string path;
    if (!UnitFiles::DevicePath(command.path, path))
        return Say(Step::Stopped, "expect file: '" + command.path + "' is not a path of the unit");
    std::string text;
    std::string error;
    bool read = UnitFiles::ReadText(path, text, error);
    // Absence is judged by a single look, without the wait used below for content.
    if (command.expect == ExpectKind::FileAbsent)
        return Expected(command, !read, "the file is there");
    // Captures by reference, so each call judges the latest read rather than the first one.
    const auto met = [&] {
        if (!read)
            return false;
        return command.expect == ExpectKind::FileContains ? text.find(command.text) != std::string::npos
                                                          : text == command.text;
    };
    // A page's worker thread writes in its own time: the file is looked at
    // again, the window pumped between, until it holds the text or the wait
    // is over.
    const auto until = std::chrono::steady_clock::now() + kFileWait;
    // A file that already fits costs no wait. The steady clock keeps the limit at five seconds
    // even if the system time is changed meanwhile.
    while (!met() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(kFileWaitStep);
        m_session.Pump();
        read = UnitFiles::ReadText(path, text, error);
    }
    // Tells a file that never became readable from one with the wrong text; the error is that of
    // the last attempt.
    if (!read)
        return Expected(command, false, "no file (" + error + ")");
    return Expected(command, met(), Quote(text));
}

// Looks for the call from the mark onwards and sets the mark just behind it. Calls in between may
// be skipped but can't be matched afterwards: with A, B, C in the log, expecting B moves the mark
// to 2, so C still matches and A no longer does. Expecting the same call twice needs it twice in
// the log. A failure leaves the mark alone.
ScenarioRunner::Step ScenarioRunner::ExpectCall(const ScenarioCommand& command)
{
    const std::vector<std::string> calls = SvcCore::Instance().Calls();
    for (size_t index = m_callMark; index < calls.size(); ++index) {
        if (calls[index] == command.text) {
            m_callMark = index + 1;
            return Step::Done;
        }
    }
    std::string seen;
    if (m_callMark >= calls.size()) {
        seen = m_callMark == 0 ? "no service call" : "no service call after the one last matched";
    } else {
        // Quotes only the newest calls when there are too many. With the mark at 2 and 20 calls,
        // 18 are left, so quoting starts at index 8 behind "... "; with the mark at 10, the ten
        // left are quoted in full.
        const size_t first = calls.size() - m_callMark > kCallsShown ? calls.size() - kCallsShown : m_callMark;
        if (first > m_callMark)
            seen = "... ";
        for (size_t index = first; index < calls.size(); ++index)
            seen += (index == first ? "" : ", ") + calls[index];
    }
    return Say(Step::Failed, "expect failed: " + Scenario::DescribeExpect(command) + "; seen: " + seen);
}

// Compares one property of the control and describes its actual value in seen for the failure
// message. The result is true only if the property fits.
bool ScenarioRunner::CheckControl(const ScenarioCommand& command, const host::Control& control,
                                  std::string& seen)
{
    const host::ControlState& state = control.State();
    const bool onScreen = m_session.IsOnScreen(&control);
    switch (command.expect) {
    case ExpectKind::Text:
        seen = Quote(ToUtf8Lossy(state.text));
        return ToUtf8Lossy(state.text) == command.text;
    case ExpectKind::Shown:
    case ExpectKind::Hidden:
        // Shown means really on screen, not just the control's own flag: a control flagged as
        // shown on a page that is not displayed counts as hidden, and the message says which case
        // it is.
        seen = onScreen ? "shown" : (state.shown ? "hidden (its page is not shown)" : "hidden");
        return onScreen == (command.expect == ExpectKind::Shown);
    case ExpectKind::Enabled:
    case ExpectKind::Disabled:
        seen = state.enabled ? "enabled" : "disabled";
        return state.enabled == (command.expect == ExpectKind::Enabled);
    case ExpectKind::Check: {
        // State buttons keep their position in a field of their own; other kinds are compared by
        // their check state. The name is made a string so that its characters are compared, not
        // pointers.
        const bool stateButton = std::string(state.kindName) == kStateButtonKind;
        return CompareNumber(command.number, stateButton ? state.buttonState : state.checkState, seen);
    }
    case ExpectKind::Pos:
        return CompareNumber(command.number, state.slider.nPos, seen);
    case ExpectKind::Rows:
        return CompareNumber(command.number, static_cast<long long>(state.list.rows.size()), seen);
    case ExpectKind::Row: {
        // A negative number turns into a huge index here and fails the range check, so it reads no
        // row.
        const size_t row = static_cast<size_t>(command.second);
        if (row >= state.list.rows.size()) {
            seen = "no row " + std::to_string(row) + " (" + std::to_string(state.list.rows.size()) + " rows)";
            return false;
        }
        const std::string text = RowText(state.list, row);
        seen = Quote(text);
        return text == command.text;
    }
    case ExpectKind::Rect: {
        const RECT& r = state.rect;
        seen = "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," +
               std::to_string(r.bottom) + ")";
        // Needs exactly four numbers, in the order left, top, right, bottom; the size is tested
        // first so that no missing one is read.
        return command.numbers.size() == 4 && r.left == command.numbers[0] && r.top == command.numbers[1] &&
               r.right == command.numbers[2] && r.bottom == command.numbers[3];
    }
    case ExpectKind::Image: {
        const size_t index = static_cast<size_t>(command.second);
        if (index >= state.images.size()) {
            seen = "no image " + std::to_string(index) + " (" + std::to_string(state.images.size()) + " images)";
            return false;
        }
        // Compares the image by its label, not its raw index, so the scenario names the picture
        // that the skin gives for that index.
        const std::string label = ToUtf8Lossy(m_session.ImageLabel(state.skin, state.images[index]));
        seen = Quote(label);
        return label == command.text;
    }
    case ExpectKind::Colour: {
        const size_t index = static_cast<size_t>(command.second);
        if (index >= state.colours.size()) {
            seen = "no colour " + std::to_string(index) + " (" + std::to_string(state.colours.size()) + " colours)";
            return false;
        }
        // Shown in hexadecimal for reading, but compared as a number.
        seen = HexColour(state.colours[index]);
        return static_cast<long long>(state.colours[index]) == command.number;
    }
    // Kinds that are not about a control's properties are handled before this method is called;
    // one that did arrive would count as not met.
    default:
        break;
    }
    return false;
}

} // namespace hvr::hostprog
