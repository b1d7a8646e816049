#pragma once
// Scenario: the host program's script of what a user and the unit do, one
// command per line. A whole file is parsed before anything runs, so a
// malformed line stops the run before the first page is shown.
//
//   scenario := line, lines separated by LF (a CR before the LF is ignored)
//   line     := blank | comment | command [comment]
//   comment  := "#" and the rest of the line (outside quotes)
//
// Commands (ID, PAGEID and SUBPAGE are numbers from 0 to 0xFFFFFFFF):
//
//   show PAGEID [SUBPAGE]   show the page of the plug-in with that page id
//                           (hiding the page shown before), then switch it
//                           to SUBPAGE when one is given
//   sub SUBPAGE             SwitchSubPage on the page shown
//   press ID                the pen goes down on the control (WM_BTNSTATE 1)
//   hold ID                 the pen stays down (WM_BTNSTATE 2)
//   release ID              the pen leaves the screen inside the control
//                           (WM_BTNSTATE 0, and WM_COMMAND after a press)
//   click ID                press, then release inside
//   pick LISTID ROW         the pen picks a list row (WM_LISTSELECT)
//   slide SLIDERID POS      the slider moves to POS (WM_HSCROLL/WM_VSCROLL)
//   pendown X Y             WM_LBUTTONDOWN at (X, Y) to the page shown
//   penup X Y               WM_LBUTTONUP    (its OnLButtonDown, OnLButtonUp,
//   penmove X Y             WM_MOUSEMOVE     OnMouseMove); X, Y -32768..32767
//   answer|queue|data|event ...
//                           a line of the stand-in services' own script, as
//                           it stands (services/core/SvcScript.h), e.g.
//                           "answer CommSvc 243 value 1" or
//                           "event CarBusSvc 7 hex 01 02"; an event
//                           raised with "thread other" runs on a second
//                           thread, and the scenario goes on once every
//                           callback has returned and what they posted to
//                           the window has run, so a run is the same every
//                           time
//   wait MS                 time passes: MS milliseconds (0..0xFFFFFFFF);
//                           due window and multimedia timers fire in order.
//                           Scenario files run on the virtual clock, so a run
//                           is the same every time; the interactive mode runs
//                           on the real clock and waits for real.
//   snapshot NAME           NAME.png and NAME.txt in the snapshot folder
//                           (NAME: letters, digits, "-", "_", ".", not
//                           starting with "."); skipped, with a note, when
//                           the program has no snapshot folder
//   put PATH "TEXT"         writes a file of the unit (a device path, e.g.
//                           \HVRFlash\$HVR$\Launcher.ini; a bare name lies in
//                           the program folder), made with its folders: the
//                           text as UTF-8; "put PATH utf16 "TEXT"" writes it as
//                           UTF-16LE with a byte-order mark, as pages write
//                           their INI files
//   host languages "NAME"...  the host processor's language list (IHostLangList)
//   host language "NAME"    its current language (GetCurLanguage)
//   host navipath "PATH"    its navigation path (GetNaviPath)
//   host gps N              its GPS state (GetGpsState)
//
//   expect ID text "TEXT"   the control's text
//   expect ID shown         the control is shown on a page that is shown
//   expect ID hidden        ... it is not
//   expect ID absent        no live page has a control with that id
//   expect ID enabled       the control takes input when shown
//   expect ID disabled
//   expect ID check N       a check box's check state (or a state button's
//                           state)
//   expect ID pos N         a slider's position
//   expect ID rows N        a list's row count
//   expect ID row N "TEXT"  the cells of list row N (from 0), joined by " | "
//   expect ID rect L T R B  the control's rectangle, as the dump writes it
//                           (L,T)-(R,B)
//   expect ID image "NAME"  the label of its first skin image, as the
//                           snapshots name it ("Place8.normal")
//   expect ID image N "NAME"  ... of its image N (from 0)
//   expect ID colour N C    its colour N (from 0); C is the COLORREF value
//                           as the page passes it, 0x00BBGGRR (red in the
//                           low byte: 0xFF8000 is blue FF, green 80, red 00),
//                           as the text dumps print it
//   expect call "TEXT"      a service call, as the call log writes it
//                           ("CommSvc.SendKeyState1(42)"), made after the
//                           call that the previous "expect call" matched (or
//                           since the scenario began); the match becomes the
//                           new starting point, so a series of "expect call"
//                           lines checks that the calls came in that order
//   expect no call "TEXT"   no such service call since that starting point
//   expect host "TEXT"      a call to the host's interfaces (processor, layer,
//                           phone book) as their logs write it
//                           ("SendHostCommand(1003)", "AddLayerCtrl(1203)",
//                           "SetCurLanguage(English)"), in order as for
//                           "expect call", with a starting point of its own
//   expect no host "TEXT"   no such host call since that starting point
//   expect title "TEXT"     the title line the pages set (SetTitle)
//   expect host language "NAME"   the host processor's current language
//   expect host languages "A | B" its language list, joined by " | "
//   expect host navipath "PATH"   its navigation path
//   expect file PATH "TEXT"       the whole file (UTF-8, or UTF-16 with its
//                                 byte-order mark, compared as UTF-8)
//   expect file PATH contains "TEXT"  the file holds the text
//   expect file PATH absent       there is no such file, at once; the
//                                 other two wait up to 5 s of real time
//                                 (the window running) for a file that a
//                                 page's worker thread writes
//
// Numbers are decimal or hexadecimal with "0x"; those that may be negative
// (ROW, POS, N, X, Y, L, T, R, B) take a leading "-". TEXT is in double
// quotes, UTF-8, with the escapes \" \\ \n \r \t. A byte-order mark at the
// start of a file is skipped. Messages write ids in decimal, as scenarios do.
//
// Parsing reports every malformed line (up to kMaxReportedErrors) before the
// run is refused.

#include "platform/Types.h"
#include "services/core/SvcScript.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hvr::hostprog {

enum class ScenarioVerb {
    Show,
    Sub,
    Press,
    Hold,
    Release,
    Click,
    Pick,
    Slide,
    PenDown,
    PenUp,
    PenMove,
    Service,
    Wait,
    Snapshot,
    Expect,
    Put,
    Host,
};

enum class ExpectKind {
    Text,
    Shown,
    Hidden,
    Absent,
    Enabled,
    Disabled,
    Check,
    Pos,
    Rows,
    Row,
    Rect,
    Image,
    Colour,
    Call,
    NoCall,
    HostCall,
    NoHostCall,
    Title,
    HostLanguage,
    HostLanguages,
    HostNaviPath,
    File,
    FileContains,
    FileAbsent,
};

// What "host ..." sets.
enum class HostSetting { Languages, Language, NaviPath, Gps };

struct ScenarioCommand {
    size_t line = 0;
    ScenarioVerb verb = ScenarioVerb::Show;
    // The page id (show) or the control id.
    UINT id = 0;
    // show: whether a sub page is given; its id is in `number`.
    bool hasSubPage = false;
    // The sub page, row, position, X, check state, count or milliseconds.
    long long number = 0;
    // Y of the pen commands; the row of "expect ID row N".
    long long second = 0;
    // The quoted text of an expect, or the snapshot name.
    std::string text;
    ExpectKind expect = ExpectKind::Text;
    // The services' line (verb Service).
    SvcScriptLine service;
    // The rectangle of "expect ID rect"; the names of "host languages".
    std::vector<long long> numbers;
    std::vector<std::string> texts;
    // The device path of "put" and "expect file"; "put ... utf16".
    std::string path;
    bool utf16 = false;
    HostSetting setting = HostSetting::Languages;
    // The line as written, without its line feed.
    std::string source;
};

struct ScenarioError {
    size_t line = 0;
    std::string reason;
};

class Scenario {
public:
    // A file's malformed lines reported at most.
    static constexpr size_t kMaxReportedErrors = 20;

    // One line (no line feed in it), numbered `lineNumber`. True with an
    // empty `command` for a blank or comment line; false with `reason` when
    // malformed.
    static bool ParseLine(std::string_view text, size_t lineNumber, std::optional<ScenarioCommand>& command,
                          std::string& reason);
    // A whole scenario (a leading byte-order mark skipped); on an error
    // `commands` is left empty and `errors` holds the malformed lines, at most
    // kMaxReportedErrors of them.
    static bool Parse(std::string_view text, std::vector<ScenarioCommand>& commands, std::vector<ScenarioError>& errors);
    // The same, giving the first error only.
    static bool Parse(std::string_view text, std::vector<ScenarioCommand>& commands, ScenarioError& error);
    // Reads and parses a file (a Linux path); a file that cannot be read is
    // an error on line 0 with the system's reason.
    static bool Load(const std::string& linuxPath, std::vector<ScenarioCommand>& commands,
                     std::vector<ScenarioError>& errors);
    static bool Load(const std::string& linuxPath, std::vector<ScenarioCommand>& commands, ScenarioError& error);

    // The expectation as the scenario spells it, for failure messages.
    static std::string DescribeExpect(const ScenarioCommand& command);
};

} // namespace hvr::hostprog
