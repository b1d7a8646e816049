// The program's page table and exit codes, and the README and --help that
// are written from them: the README's tables are the tables, --help holds
// them, and the lookups the program opens pages by give what the plug-ins
// draw (worked out by hand from the plug-ins' sub-page tables).

#include "pagehost/program/ExitCodes.h"
#include "pagehost/program/HostOptions.h"
#include "pagehost/program/PageTable.h"
#include "platform/Unicode.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

using hvr::hostprog::ExitCodes;
using hvr::hostprog::HostOptions;
using hvr::hostprog::PagePlugin;
using hvr::hostprog::PageTable;

// The markdown table that follows the line starting with `heading` (its
// first run of lines starting with "|"); "" when there is none.
std::string ReadmeTable(const std::string& heading)
{
    // A README that cannot be opened yields no lines, so the function returns "" just as it does
    // for a missing heading, and the comparison in the test reports it.
    std::ifstream file(HVR_README_PATH);
    std::string table;
    bool found = false;
    for (std::string line; std::getline(file, line);) {
        if (!found) {
            // rfind with position 0 can match only at the start of the line, so this is a
            // starts-with check. The heading line itself is not added.
            found = line.rfind(heading, 0) == 0;
            continue;
        }
        // Lines between the heading and the table are skipped while the table is still empty; once
        // it has a row, the first other line ends it. getline drops the line end, so "\n" is put
        // back after each row and MarkdownTable() must end its last row that way too.
        if (!line.empty() && line[0] == '|')
            table += line + "\n";
        else if (!table.empty())
            break;
    }
    return table;
}

TEST(PageTableReadme, ThePageAndExitCodeTablesAreTheProgramsOwn)
{
    EXPECT_EQ(ReadmeTable("**Pages and sub pages**"), PageTable::MarkdownTable())
        << "README.md's page table differs from the program's (pagehost/program/PageTable.cpp); put this one "
           "under \"**Pages and sub pages**\":\n"
        << PageTable::MarkdownTable();
    EXPECT_EQ(ReadmeTable("**Exit codes**"), ExitCodes::MarkdownTable())
        << "README.md's exit-code table differs from the program's (pagehost/program/ExitCodes.cpp); put this one "
           "under \"**Exit codes**\":\n"
        << ExitCodes::MarkdownTable();
}

TEST(PageTableHelp, HelpHoldsThePagesAndExitCodesInEightyColumns)
{
    const std::string help = HostOptions::Help();
    EXPECT_NE(help.find(PageTable::HelpText()), std::string::npos) << help;
    EXPECT_NE(help.find(ExitCodes::HelpText()), std::string::npos) << help;
    // Pins the wrapped layout as well as the words: the entry breaks after "Sub" and goes on under
    // a seven-space indent.
    EXPECT_NE(help.find("  17   ConfigDeck.dll, the settings. --page 17 opens sub page 1 (system). Sub\n"
                        "       pages: 1 and 2 system, 3 navigation, 4 video,"),
              std::string::npos)
        << help;
    // Measures the two generated texts alone, not the rest of the help. size() counts bytes, so a
    // non-ASCII character would count more than once.
    std::istringstream lines(PageTable::HelpText() + ExitCodes::HelpText());
    for (std::string line; std::getline(lines, line);)
        EXPECT_LE(line.size(), 80u) << line;
}

TEST(PageTableLookups, PagesSubPagesAndWhatAPageOpensFirst)
{
    // listStart is compared with the beginning of the sub-page list only; absentSub is an id the
    // page must not list.
    struct Case {
        unsigned page;
        const char* file;
        const char* opens;
        const char* listStart;
        unsigned absentSub;
    } cases[] = {
        {1, "HomeDeck.QPage", "the page itself", "none", 1},
        {13, "HandsfreeDeck.dll", "sub page 2 (dial pad)", "1 and 2 dial pad, 3 and 4 paired devices, 5 phone book", 10},
        {17, "ConfigDeck.dll", "sub page 1 (system)", "1 and 2 system, 3 navigation, 4 video, 5 factory, 6 GPS", 11},
        {77, "TestDeck.QPage", "the page itself", "2 its sub page", 1},
        {94, "VehicleDeck.QPage", "sub page 1 (the first page the car has)", "1 the first page the car has, 2 air", 24},
        {255, "NoticeDeck.QPage", "nothing: refused (exit 2)", "none", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        const PagePlugin* plugin = PageTable::Find(c.page);
        // The lines below dereference the pointer, so a missing page ends the test here.
        ASSERT_NE(plugin, nullptr);
        EXPECT_STREQ(plugin->fileName, c.file);
        // Compares pointers: both lookups must return the same table entry, not an equal copy.
        EXPECT_EQ(PageTable::FindByFile(hvr::FromUtf8Lossy(c.file)), plugin);
        EXPECT_EQ(PageTable::Opens(*plugin), c.opens);
        EXPECT_EQ(PageTable::SubPageList(*plugin).rfind(c.listStart, 0), 0u) << PageTable::SubPageList(*plugin);
        EXPECT_EQ(PageTable::FindSubPage(*plugin, c.absentSub), nullptr);
        // Pages that open as themselves have no first sub page, even if they list one, as page 77
        // does with sub page 2.
        if (plugin->firstSubPage)
            EXPECT_NE(PageTable::FindSubPage(*plugin, *plugin->firstSubPage), nullptr) << "it opens a listed one";
        // Strictly ascending, so a duplicate id fails too. Starting at 1 leaves nothing to compare
        // in a list of none or one.
        for (size_t i = 1; i < plugin->subPages.size(); ++i)
            EXPECT_LT(plugin->subPages[i - 1].id, plugin->subPages[i].id) << "ascending ids";
    }
    EXPECT_EQ(PageTable::FindByFile(u"configdeck.DLL"), PageTable::Find(17)) << "letter case ignored";
    EXPECT_EQ(PageTable::Find(2), nullptr);
    // The extension is part of the name, so the bare name finds nothing.
    EXPECT_EQ(PageTable::FindByFile(u"ConfigDeck"), nullptr);
}

} // namespace
