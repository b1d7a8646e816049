/*
 * Turns the words of the command line into a HostOptions value, or into one error sentence, and
 * builds the help text. Parse walks the words once, lets value options take the words after them,
 * and checks what depends on several options after the loop, so the options may come in any order.
 * Help joins fixed text with the exit codes and pages from their own tables and with this build's
 * defaults. Whether folders or pages exist is not checked here.
 */
#include "pagehost/program/HostOptions.h"

#include "pagehost/program/ExitCodes.h"
#include "pagehost/program/PageTable.h"
#include "platform/Unicode.h"

#include <charconv>

#ifndef HVR_DEFAULT_UNIT_ROOT
#define HVR_DEFAULT_UNIT_ROOT ""
#endif
#ifndef HVR_DEFAULT_SNAPSHOTS
#define HVR_DEFAULT_SNAPSHOTS "snapshots"
#endif

namespace hvr::hostprog {

namespace {

constexpr const char* kUsage =
    "usage: pagehost [--root DIR] [--program-folder PageHost] [--scenario FILE...]\n"
    "                [--snapshots DIR] [--update-golden] [--interactive]\n"
    "                [--page ID [--sub N]] [--verbose] [--log FILE]\n";

constexpr const char* kOptionsHelp =
    "\n"
    "Runs the unit's page plug-ins on a stand-in host: shows a page and writes its\n"
    "snapshot, runs scenarios, or takes scenario commands typed in. Host messages\n"
    "and warnings (a file a page asks for and lacks, a failed write) go to standard\n"
    "error; the pages' own debug lines only with --verbose or --log.\n"
    "\n"
    "options:\n"
    "  --root DIR            the unit's file tree (default: the tree the build left,\n"
    "                        see below). Example: --root build/demo/unit\n"
    "  --program-folder DIR  the program folder in it, holding the plug-ins, services,\n"
    "                        layouts, language files, skins, Registry.txt and the\n"
    "                        services' start script Services.txt (default PageHost).\n"
    "                        Example: --program-folder PageHost\n"
    "  --scenario FILE...    runs each scenario file, each in a fresh host on the\n"
    "                        virtual clock (the same run every time); prints passed\n"
    "                        or FAILED with the reason per file; exit 1 when one\n"
    "                        fails. Example: --scenario demo/scenarios/*.scenario\n"
    "  --snapshots DIR       where 'snapshot NAME' writes NAME.png and NAME.txt (the\n"
    "                        controls as text). Example: --snapshots /tmp/shots\n"
    "  --update-golden       writes each scenario snapshot's text dump as its golden\n"
    "                        file (golden/STEM/NAME.txt beside STEM.scenario) instead\n"
    "                        of comparing with it. Example: --scenario a.scenario --update-golden\n"
    "  --interactive         reads scenario commands from standard input, on the real\n"
    "                        clock; answers on standard output, errors on standard\n"
    "                        error, and a bad line does not end the session ('help'\n"
    "                        lists the commands). Example: --interactive --page 1\n"
    "  --page ID             shows the page; alone, lets it run for a second and\n"
    "                        writes its snapshot page-ID (page-ID-N with --sub) and\n"
    "                        prints where (default folder below). A page with sub\n"
    "                        pages opens the one the unit opens first and says\n"
    "                        which on standard error; the pages are listed below.\n"
    "                        Example: --page 17 --sub 2\n"
    "  --sub N               switches the page of --page to its sub page N\n"
    "  --verbose             the pages' debug lines to standard error\n"
    "  --log FILE            the pages' debug lines appended to FILE. Example: --log host.log\n"
    "  --help                this text\n"
    "\n"
    "Without --scenario, --interactive and --page the program lists the plug-ins it\n"
    "finds. In 'expect ID colour N C' and in the text dumps a colour is the COLORREF\n"
    "value the page passes, 0x00BBGGRR (red in the low byte).\n";

constexpr const char* kExamples =
    "examples:\n"
    "  pagehost --page 1                       the launcher's snapshot\n"
    "  pagehost --page 17 --sub 8              the language page's snapshot, page-17-8\n"
    "  pagehost --scenario demo/scenarios/homedeck.scenario --snapshots shots\n"
    "  pagehost --interactive --page 17 --sub 2\n";

// Reads an unsigned id, decimal or with 0x in front: "17" and "0x11" both give 17. A sign, a
// space, an empty text or a number too large for UINT gives false.
bool ParseId(const std::string& text, UINT& value)
{
    std::string_view digits = text;
    int base = 10;
    // More than two characters are asked for, so a bare "0x" stays decimal, stops at the x and is
    // refused.
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        base = 16;
        digits.remove_prefix(2);
    }
    if (digits.empty())
        return false;
    // from_chars stops quietly at the first character that is no digit, so the end must be
    // compared too; otherwise "12ab" would pass as 12.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    return error == std::errc() && end == digits.data() + digits.size();
}

bool IsOption(const std::string& word)
{
    // A lone "-" is not an option and can therefore be a value.
    return word.size() > 1 && word[0] == '-';
}

// "-1": a value, not an option (so that --page -1 is told it is no page id).
bool IsNegativeNumber(const std::string& word)
{
    // The first digit decides, so "-1x" counts too; ParseId refuses it afterwards with the message
    // about ids.
    return word.size() > 1 && word[0] == '-' && word[1] >= '0' && word[1] <= '9';
}

// "PageHost", "\PageHost\" and "/PageHost/" all name the device folder
// \PageHost\.
std::u16string DeviceFolder(const std::string& value)
{
    std::u16string folder = FromUtf8Lossy(value);
    for (char16_t& c : folder)
        if (c == u'/')
            c = u'\\';
    // An empty text becomes a single "\" here, which also keeps back() below valid and already
    // serves as the closing mark.
    if (folder.empty() || folder.front() != u'\\')
        folder.insert(folder.begin(), u'\\');
    if (folder.back() != u'\\')
        folder += u'\\';
    return folder;
}

} // namespace

const char* HostOptions::Usage()
{
    return kUsage;
}

std::string HostOptions::Help()
{
    // The exit codes and the pages are asked for at each call, so the help follows their tables
    // without being edited here.
    std::string text = kUsage;
    text += kOptionsHelp;
    text += '\n';
    text += ExitCodes::HelpText();
    text += '\n';
    text += PageTable::HelpText();
    text += '\n';
    text += kExamples;
    text += "\ndefault unit tree: ";
    text += DefaultRoot().empty() ? std::string("none in this build (give --root)") : DefaultRoot();
    text += "\ndefault snapshot folder of --page: " + DefaultSnapshots() + "\n";
    return text;
}

std::string HostOptions::DefaultRoot()
{
    return HVR_DEFAULT_UNIT_ROOT;
}

std::string HostOptions::DefaultSnapshots()
{
    return HVR_DEFAULT_SNAPSHOTS;
}

std::string HostOptions::PageSnapshotName(UINT page, std::optional<UINT> subPage)
{
    // Appended in place: "literal" + temporary trips GCC 12's -Wrestrict.
    std::string name = "page-";
    name += std::to_string(page);
    // Tests whether a sub page was given, not its value: sub page 0 still gets its suffix, as in
    // page-17-0.
    if (subPage) {
        name += '-';
        name += std::to_string(*subPage);
    }
    return name;
}

bool HostOptions::Parse(const std::vector<std::string>& arguments, HostOptions& options, std::string& error)
{
    // Clears whatever the caller's object held. After a false return it holds the options read so
    // far and is not meant to be used.
    options = HostOptions();
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        // Help ends the parsing at once: words after it are not looked at, and the root is not
        // filled in or required. A bad word before it is still an error, because the words are
        // read in order.
        if (option == "--help" || option == "-h") {
            options.help = true;
            return true;
        }
        if (option == "--interactive") {
            options.interactive = true;
            continue;
        }
        if (option == "--update-golden") {
            options.updateGolden = true;
            continue;
        }
        if (option == "--verbose") {
            options.verbose = true;
            continue;
        }
        // Each name listed here needs its own branch below. One without a branch would be read as
        // a number and end up as the sub page.
        const bool takesValue = option == "--root" || option == "--program-folder" || option == "--scenario" ||
                                option == "--snapshots" || option == "--page" || option == "--sub" ||
                                option == "--log";
        // A plain word gets here when no option took it, such as "foo" in "--page 1 foo", and has
        // its own message.
        if (!takesValue) {
            error = IsOption(option) ? "unknown option '" + option + "'"
                                     : "'" + option + "' follows no option that takes it";
            return false;
        }
        const bool takesNumber = option == "--page" || option == "--sub";
        // A following option is not swallowed as the value: "--root --verbose" lacks its value.
        // Negative numbers pass for --page and --sub alone, so "--page -1" reaches ParseId and is
        // told that it is no id, while "--root -1" still needs a value.
        if (i + 1 >= arguments.size() || arguments[i + 1].empty() ||
            (IsOption(arguments[i + 1]) && !(takesNumber && IsNegativeNumber(arguments[i + 1])))) {
            error = option + " needs a value";
            return false;
        }
        const std::string& value = arguments[++i];
        UINT number = 0;
        if (option == "--root") {
            options.root = value;
            options.rootGiven = true;
        } else if (option == "--program-folder") {
            options.programFolder = DeviceFolder(value);
        } else if (option == "--scenario") {
            options.scenarios.push_back(value);
            // Takes file names up to the next option, as a shell pattern expands to several words.
            // "--scenario a b --page 1" gives a and b. An empty word ends the list too and is then
            // refused by the main loop.
            while (i + 1 < arguments.size() && !arguments[i + 1].empty() && !IsOption(arguments[i + 1]))
                options.scenarios.push_back(arguments[++i]);
        } else if (option == "--snapshots") {
            options.snapshots = value;
        } else if (option == "--log") {
            options.logFile = value;
        } else if (!ParseId(value, number)) {
            // The text options were handled above, so the value here belongs to --page or --sub.
            error = option + " " + value + ": not a " + (option == "--page" ? "page" : "sub page") +
                    " id (a number from 0 to 4294967295, decimal or 0x and hexadecimal digits)";
            return false;
        } else if (option == "--page") {
            options.page = number;
        } else {
            options.subPage = number;
        }
    }
    // The default is filled in after the loop, so that it does not depend on where --root stands.
    if (!options.rootGiven)
        options.root = DefaultRoot();
    // An empty value for --root was refused in the loop, so an empty root here means that the
    // build has no default tree.
    if (options.root.empty()) {
        error = "--root DIR is needed (this build has no default unit tree; scripts/demo makes one)";
        return false;
    }
    // Checked at the end so that "--sub 2 --page 17" is accepted as well as the usual order.
    if (options.subPage && !options.page) {
        error = "--sub needs --page";
        return false;
    }
    return true;
}

} // namespace hvr::hostprog
