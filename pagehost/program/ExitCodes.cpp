/*
 * One table ties each way a run can end to its exit code and its wording, and everything else here
 * reads that table. Looking up a code, the help text and the markdown table all walk it from top
 * to bottom, so a changed row changes them together. The row order is therefore the order the user
 * reads.
 */
#include "pagehost/program/ExitCodes.h"

#include "pagehost/program/TextWrap.h"

namespace hvr::hostprog {

namespace {

// Keep the rows grouped by rising code, since Cases() promises code order and nothing here sorts
// them. Several cases share a code; the text is what tells them apart.
constexpr ExitCaseInfo kCases[] = {
    {ExitCase::Passed, ExitCodes::kDone,
     "the run ended and every expect held: the page shown and its snapshot written, every scenario passed, the "
     "interactive session without a failed line, or the plug-ins listed"},
    {ExitCase::ExpectFailed, ExitCodes::kFailed,
     "an expect failed or a snapshot differs from its golden file (the scenario runs to its end), or an "
     "interactive line failed"},
    {ExitCase::ScenarioStopped, ExitCodes::kFailed,
     "a scenario stopped at a line that cannot run (an unknown control, no plug-in for its page, a service line "
     "the services refuse); the line and the reason are said"},
    {ExitCase::BadCommandLine, ExitCodes::kRefused,
     "a bad command line: an unknown option, a missing or bad value (--page -1 is not a page id), --sub without "
     "--page, a --log file that cannot be opened"},
    {ExitCase::BadInputFile, ExitCodes::kRefused,
     "a bad input file: a scenario file that cannot be read or has a malformed line; a program-folder layout, "
     "language or skin file that cannot be read, is empty or is malformed; a malformed registry seed or start "
     "state (Registry.txt, Services.txt, HostLanguages.txt)"},
    {ExitCase::UnknownPage, ExitCodes::kRefused,
     "--page names a page no plug-in gives, or the notice overlay (255); --sub names a sub page the page does "
     "not have (its sub pages are listed)"},
    {ExitCase::RefusedPlugin, ExitCodes::kRefused,
     "--page names the page of a plug-in that was refused (a damaged library: truncated, not a shared object, "
     "another architecture); the loader's reason is said"},
    {ExitCase::HostCannotStart, ExitCodes::kRefused,
     "a host that cannot start: the root or the program folder is missing, the window cannot be opened, the "
     "plug-in of --page makes no page"},
    {ExitCase::SnapshotFolder, ExitCodes::kRefused, "the snapshot folder cannot be made or written"},
};

} // namespace

std::span<const ExitCaseInfo> ExitCodes::Cases()
{
    return kCases;
}

int ExitCodes::Code(ExitCase which)
{
    // The search goes by the case itself, not by position, so rows need not stand in the order of
    // the enum.
    for (const ExitCaseInfo& info : kCases)
        if (info.which == which)
            return info.code;
    // A case without a row counts as a run that could not be made.
    return kRefused;
}

std::string ExitCodes::HelpText()
{
    std::string text = "exit codes:\n";
    // The code with its spaces goes in as the lead of the entry, as in "  2  ", and the text is
    // handed over separately for wrapping.
    for (const ExitCaseInfo& info : kCases)
        text += TextWrap::Wrap("  " + std::to_string(info.code) + "  ", info.what);
    return text;
}

std::string ExitCodes::MarkdownTable()
{
    // The texts go into the cells unescaped, so a "|" or a line break in a row's text would break
    // the table.
    std::string table = "| exit | when |\n|---|---|\n";
    for (const ExitCaseInfo& info : kCases)
        table += "| " + std::to_string(info.code) + " | " + info.what + " |\n";
    return table;
}

} // namespace hvr::hostprog
