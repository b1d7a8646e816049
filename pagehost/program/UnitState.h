#pragma once
// UnitState: what a unit holds before any page is shown, read from its program
// folder at every start, so that a page shown alone shows what a unit shows.
//
//   Services.txt       the stand-in services' script (services/core/SvcScript.h):
//                      the answers and data blocks of a running unit (the
//                      launcher's button order and clock, the settings'
//                      values, the factory items), applied at every start; a
//                      scenario's own lines come after it and replace its
//                      answers. Its events (what the unit reports unasked,
//                      such as the launcher's function flags) are kept: the
//                      --page run and the interactive session raise them once
//                      the first page is shown; a scenario raises its own.
//   HostLanguages.txt  the host processor's languages (IHostLangList), one a
//                      line as NAME or NAME|FLAG (FLAG: the flag's picture
//                      name); a "*" before the name marks the current one.
//                      "#" starts a comment line. UTF-8.
//
// A file that is missing is no fault (the state starts empty); one that cannot
// be read or is malformed fails the start with its file, line and reason.

#include "pagehost/HostProcessor.h"
#include "services/core/SvcScript.h"

#include <string>
#include <vector>

namespace hvr::hostprog {

class UnitState {
public:
    static constexpr const char16_t* kServicesScript = u"Services.txt";
    static constexpr const char16_t* kHostLanguages = u"HostLanguages.txt";

    // Reads both files of the program folder (a device path ending in "\"),
    // applies what they set and gives the script's events.
    static bool Load(const std::u16string& programFolder, host::HostProcessor& processor,
                     std::vector<SvcScriptLine>& events, std::string& error);

    // The languages of a HostLanguages.txt text; false with the line and reason.
    static bool ParseLanguages(const std::string& text, std::vector<std::u16string>& names,
                               std::vector<std::u16string>& flags, std::u16string& current, std::string& error);
};

} // namespace hvr::hostprog
