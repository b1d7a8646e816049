#pragma once
// HostOptions: the pagehost program's command line.
//
//   pagehost --root DIR [--program-folder \PageHost\] [--scenario FILE ...]
//            [--snapshots DIR] [--update-golden] [--interactive] [--page ID [--sub N]]
//
// --root            the sandbox root: the unit's file tree (a Linux folder)
// --program-folder  the program folder inside it (device path; default
//                   \PageHost\): the plug-ins, the services, the layouts,
//                   language files, skins and the registry seed
// --scenario FILE   runs the scenario (repeatable; each in a host of its own,
//                   on the virtual clock)
// --snapshots DIR   where "snapshot NAME" writes NAME.png and NAME.txt
// --update-golden   writes each scenario snapshot's text dump as its golden
//                   file (golden/STEM/NAME.txt beside the scenario STEM.scenario)
//                   instead of comparing the dump with it
// --interactive     reads scenario commands from standard input (real clock)
// --page ID         shows that page first (then --sub N switches it); with
//                   neither scenario nor interactive mode the program shows
//                   it, writes the snapshot "page-ID" when --snapshots is
//                   given, and ends
// With none of --scenario, --interactive and --page it lists the plug-ins it
// finds and ends.

#include "platform/Types.h"

#include <optional>
#include <string>
#include <vector>

namespace hvr::hostprog {

struct HostOptions {
    std::string root;
    std::u16string programFolder = u"\\PageHost\\";
    std::vector<std::string> scenarios;
    std::string snapshots;
    bool updateGolden = false;
    bool interactive = false;
    std::optional<UINT> page;
    std::optional<UINT> subPage;
    bool help = false;

    // False with `error` for an unknown option, a missing or bad value, or a
    // missing --root.
    static bool Parse(const std::vector<std::string>& arguments, HostOptions& options, std::string& error);
    static const char* Usage();
};

} // namespace hvr::hostprog
