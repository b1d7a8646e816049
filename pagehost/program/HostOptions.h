#pragma once
// HostOptions: the pagehost program's command line (Usage() and Help() say
// it to the user; Help() explains each option with an example).
//
//   pagehost [--root DIR] [--program-folder PageHost] [--scenario FILE...]
//            [--snapshots DIR] [--update-golden] [--interactive]
//            [--page ID [--sub N]] [--verbose] [--log FILE]
//
// --root            the sandbox root: the unit's file tree (a Linux folder);
//                   without it, the unit tree the build leaves (DefaultRoot)
// --program-folder  the program folder inside it (a device path, with or
//                   without its "\" marks; default PageHost): the plug-ins,
//                   the services, the layouts, language files, skins, the
//                   registry seed and the services' start script
// --scenario FILE...  runs the scenarios (every word up to the next option is
//                   a file; the option may be repeated), each in a host of its
//                   own, on the virtual clock
// --snapshots DIR   where "snapshot NAME" writes NAME.png and NAME.txt; for
//                   --page it defaults to DefaultSnapshots()
// --update-golden   writes each scenario snapshot's text dump as its golden
//                   file (golden/STEM/NAME.txt beside the scenario STEM.scenario)
//                   instead of comparing the dump with it
// --interactive     reads scenario commands from standard input (real clock)
// --page ID         shows that page first (then --sub N switches it; a page
//                   of the PageTable with sub pages opens the one the unit
//                   opens first without --sub); with neither scenario nor
//                   interactive mode the program shows it, writes the
//                   snapshot "page-ID" ("page-ID-N" with --sub), prints
//                   where, and ends
// --verbose         the pages' debug lines to standard error
// --log FILE        the pages' debug lines appended to FILE
// With none of --scenario, --interactive and --page it lists the plug-ins it
// finds and ends.

#include "platform/Types.h"

#include <optional>
#include <string>
#include <vector>

namespace hvr::hostprog {

struct HostOptions {
    std::string root;
    // --root was given (else `root` is the default tree).
    bool rootGiven = false;
    std::u16string programFolder = u"\\PageHost\\";
    std::vector<std::string> scenarios;
    std::string snapshots;
    bool updateGolden = false;
    bool interactive = false;
    std::optional<UINT> page;
    std::optional<UINT> subPage;
    bool verbose = false;
    std::string logFile;
    bool help = false;

    // False with `error` for an unknown option, a missing or bad value
    // ("--page -1" is a bad value, not a missing one), or --sub without
    // --page.
    static bool Parse(const std::vector<std::string>& arguments, HostOptions& options, std::string& error);
    static const char* Usage();
    // The usage, each option explained with an example, the pages and sub
    // pages of this build, and the interactive commands.
    static std::string Help();
    // The unit tree the build leaves (scripts/demo, the hvr_unit target);
    // "" when the program was built without one.
    static std::string DefaultRoot();
    // Where --page writes its snapshot when --snapshots is not given.
    static std::string DefaultSnapshots();
    // The snapshot name of --page: "page-ID" or "page-ID-SUB".
    static std::string PageSnapshotName(UINT page, std::optional<UINT> subPage);
};

} // namespace hvr::hostprog
