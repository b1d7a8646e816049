/*
 * Holds the fixed table of page plug-ins and their sub pages, and answers lookups and writes
 * documentation from it. The help text and the Markdown table walk the same rows and share Opens,
 * SubPageList and OverlayNote, so a change to a row shows in both. The rows are constants that
 * live as long as the program, which is why the lookups can hand out pointers into them, or null
 * when nothing matches.
 */
#include "pagehost/program/PageTable.h"

#include "pagehost/program/TextWrap.h"
#include "platform/Unicode.h"
#include "platform/WideText.h"

#include <string_view>
#include <vector>

namespace hvr::hostprog {

namespace {

// The column the help's page entries start at.
constexpr size_t kHelpLead = 7;

// Ids that open the same page must stand next to each other with the same name, because
// SubPageList joins neighbours only.
constexpr SubPageName kPhoneSubPages[] = {
    {1, "dial pad"},     {2, "dial pad"}, {3, "paired devices"}, {4, "paired devices"}, {5, "phone book"},
    {6, "call log"},     {7, "settings"}, {8, "music"},          {9, "device search"},
};

// The ids have gaps: 11, 16, 19 and 21 are not listed, so FindSubPage gives null for them. Look
// entries up by id, not by position.
constexpr SubPageName kSettingSubPages[] = {
    {1, "system"},       {2, "system"},      {3, "navigation"},   {4, "video"},       {5, "factory"},
    {6, "GPS monitor"},  {7, "time"},        {8, "language"},     {9, "FXP"},         {10, "key light"},
    {12, "boot logo"},   {13, "wallpaper"},  {14, "touch panel"}, {15, "audio"},      {17, "shortcut keys"},
    {18, "3G dial-up"},  {20, "Wi-Fi"},      {22, "DSP equaliser"},
};

// This plug-in has a sub page but no first sub page in kPlugins, so Opens describes it as "the
// page itself".
constexpr SubPageName kTestSubPages[] = {
    {2, "its sub page"},
};

// 1 opens the first page the car has; 24 names none.
constexpr SubPageName kVehicleSubPages[] = {
    {1, "the first page the car has"},
    {2, "air control"},
    {3, "door locks"},
    {4, "remote key"},
    {5, "light settings"},
    {6, "air conditioning"},
    {7, "comfort settings"},
    {8, "factory settings"},
    {9, "driving assistance"},
    {10, "park alarm"},
    {11, "time"},
    {12, "units"},
    {13, "oil check"},
    {14, "instrument cluster"},
    {15, "keys 1"},
    {16, "keys 2"},
    {17, "car settings"},
    {18, "engine heating"},
    {19, "oil information"},
    {20, "speed and driving aids"},
    {21, "warning records"},
    {22, "state records"},
    {23, "driver's own settings"},
    {25, "climate read-out"},
    {26, "ESC"},
    {27, "tyres"},
    {28, "driver assistance"},
    {29, "car lights"},
    {30, "mirrors and wipers"},
    {31, "windows and doors"},
    {32, "more functions"},
    {33, "driver data"},
    {34, "maintenance"},
    {35, "comfort electrics"},
    {36, "car state"},
    {37, "tyre view"},
    {38, "wipers"},
    {39, "audio"},
    {40, "car set-up"},
    {41, "climate settings"},
    {42, "more car set-up"},
};

// page, file, name, sub pages, first sub page, overlay, deletes itself,
// released by CommSvc
constexpr PagePlugin kPlugins[] = {
    {1, "HomeDeck.QPage", "the launcher", {}, std::nullopt, false, false, false},
    {13, "HandsfreeDeck.dll", "the phone", kPhoneSubPages, 2, false, false, true},
    {17, "ConfigDeck.dll", "the settings", kSettingSubPages, 1, false, true, false},
    {77, "TestDeck.QPage", "the test plug-in", kTestSubPages, std::nullopt, false, false, false},
    {94, "VehicleDeck.QPage", "the car pages", kVehicleSubPages, 1, false, true, false},
    {255, "NoticeDeck.QPage", "the notice overlay", {}, std::nullopt, true, false, false},
};

// "1", "1 and 2", "1, 2 and 3".
std::string IdList(const std::vector<UINT>& ids)
{
    std::string list;
    for (size_t i = 0; i < ids.size(); ++i) {
        // The last id is joined with " and ", the ones before it with a comma. For three ids, i =
        // 1 adds ", " and i = 2 adds " and ".
        if (i != 0)
            list += i + 1 == ids.size() ? " and " : ", ";
        list += std::to_string(ids[i]);
    }
    return list;
}

std::string PluginTitle(const PagePlugin& plugin)
{
    return std::string(plugin.fileName) + ", " + plugin.name;
}

} // namespace

std::span<const PagePlugin> PageTable::Plugins()
{
    return kPlugins;
}

const PagePlugin* PageTable::Find(UINT pageId)
{
    for (const PagePlugin& plugin : kPlugins)
        if (plugin.pageId == pageId)
            return &plugin;
    return nullptr;
}

const PagePlugin* PageTable::FindByFile(const std::u16string& fileName)
{
    // Compared without regard to case, so "configdeck.DLL" finds page 17. The table's names are
    // UTF-8 and are converted for each comparison.
    for (const PagePlugin& plugin : kPlugins)
        if (_wcsicmp(FromUtf8Lossy(plugin.fileName).c_str(), fileName.c_str()) == 0)
            return &plugin;
    return nullptr;
}

const SubPageName* PageTable::FindSubPage(const PagePlugin& plugin, UINT subPageId)
{
    for (const SubPageName& subPage : plugin.subPages)
        if (subPage.id == subPageId)
            return &subPage;
    return nullptr;
}

std::string PageTable::Opens(const PagePlugin& plugin)
{
    // Tested first because an overlay row has no first sub page either and would otherwise be
    // described as "the page itself".
    if (plugin.overlay)
        return "nothing: refused (exit 2)";
    if (!plugin.firstSubPage)
        return "the page itself";
    // The name is left out when the first sub page is not in the plug-in's list. Page 13 gives
    // "sub page 2 (dial pad)".
    const SubPageName* first = FindSubPage(plugin, *plugin.firstSubPage);
    return "sub page " + std::to_string(*plugin.firstSubPage) + (first ? std::string(" (") + first->name + ")" : "");
}

std::string PageTable::SubPageList(const PagePlugin& plugin)
{
    std::string list;
    const std::span<const SubPageName> pages = plugin.subPages;
    // The loop has no step of its own: i jumps to the end of each run of equal names. For the
    // phone, i = 0 runs to 2 and gives "1 and 2 dial pad", then i = 2 runs to 4 and gives "3 and 4
    // paired devices".
    for (size_t i = 0; i < pages.size();) {
        // Neighbouring ids that open one page are named once.
        std::vector<UINT> ids;
        size_t next = i;
        // The string_view makes this compare the text; two plain char pointers would be compared
        // by address. The entry at i matches itself, so each pass moves on by at least one.
        for (; next < pages.size() && std::string_view(pages[next].name) == pages[i].name; ++next)
            ids.push_back(pages[next].id);
        list += (list.empty() ? "" : ", ") + IdList(ids) + " " + pages[i].name;
        i = next;
    }
    return list.empty() ? "none" : list;
}

std::string PageTable::OverlayNote()
{
    // Ends without a full stop and starts in lower case, because HelpText and MarkdownTable both
    // set it inside a sentence or cell of their own.
    return "it is made at start and shows over the page shown, with the notices the unit raises, so --page 255 "
           "alone has nothing to show; see it over a page with a notice scenario, e.g. --scenario "
           "demo/scenarios/noticedeck.scenario --snapshots DIR";
}

std::string PageTable::HelpText()
{
    std::string text = "pages and sub pages of this build (pagehost alone lists the plug-ins found):\n";
    for (const PagePlugin& plugin : kPlugins) {
        std::string lead = "  " + std::to_string(plugin.pageId);
        // Pads the id to the column where the entry starts: "  1" gets four spaces and "  255"
        // two. An id of more than four digits would leave no space before the entry, and resize
        // would cut one of more than five.
        lead.resize(kHelpLead, ' ');
        std::string entry = PluginTitle(plugin) + ".";
        // Comes before the test for an empty list, since the overlay has no sub pages either and
        // would lose its note.
        if (plugin.overlay)
            entry += " No sub pages: " + OverlayNote() + ".";
        else if (plugin.subPages.empty())
            entry += " No sub pages.";
        else
            entry += " --page " + std::to_string(plugin.pageId) + " opens " + Opens(plugin) +
                     ". Sub pages: " + SubPageList(plugin) + ".";
        text += TextWrap::Wrap(lead, entry);
    }
    return text;
}

std::string PageTable::MarkdownTable()
{
    std::string table = "| page | plug-in | `--page ID` alone opens | sub pages |\n|---|---|---|---|\n";
    for (const PagePlugin& plugin : kPlugins) {
        // For the overlay the cell becomes "none; " and the note, as its list is empty.
        std::string subPages = SubPageList(plugin);
        if (plugin.overlay)
            subPages += "; " + OverlayNote();
        // The texts go into the row as they are, so a "|" or a line break in a name of the table
        // would break the Markdown columns.
        table += "| " + std::to_string(plugin.pageId) + " | " + PluginTitle(plugin) + " | " + Opens(plugin) + " | " +
                 subPages + " |\n";
    }
    return table;
}

} // namespace hvr::hostprog
