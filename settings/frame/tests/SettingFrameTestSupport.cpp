/*
 * Builds ConfigDeck page fixtures and reads back the pages they made. MakeFixture turns a
 * FixtureSetup into the page host's options and starts the fixture; SubPages and Menu then pick
 * from the live pages by class, so they are of use while a fixture is open. FunctionBlock and
 * MenuLayout prepare input for one instead: a CommSvc report and the text of a layout file.
 */
#include "settings/frame/tests/SettingFrameTestSupport.h"

#include "common/SvcBinder.h"
#include "host/ICommSvc.h"
#include "host/ISvcEvents.h"
#include "host/ServiceIds.h"
#include "pagehost/PageAccess.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <typeinfo>

namespace fs = std::filesystem;

namespace settingtest {

namespace {

} // namespace

std::unique_ptr<hvr::pagetest::PageFixture> MakeFixture(const FixtureSetup& setup)
{
    hvr::pagetest::PageFixtureOptions options;
    options.dataFiles = configdecktest::DataFiles();
    // Appended after the standard files, so that a test's own SettingPublic.xml wins over the
    // standard one.
    options.dataFiles.insert(options.dataFiles.end(), setup.extraFiles.begin(), setup.extraFiles.end());
    options.script = setup.script;
    options.subPage = setup.subPage;
    options.plugin.bPageDeletesItself = true;
    return std::make_unique<hvr::pagetest::PageFixture>(kPlugin, options);
}

std::vector<CHVRPage*> SubPages(const hvr::pagetest::PageFixture& f)
{
    std::vector<CHVRPage*> pages;
    for (CHVRPage* page : hvr::host::CHVRPageAccess::LivePages())
        if (page != f.Page() && ClassOf(page) != "CHVRSetHomeDeck")
            pages.push_back(page);
    return pages;
}

CHVRPage* Menu()
{
    const std::vector<CHVRPage*> menus = PagesOfClass("CHVRSetHomeDeck");
    // Two live menus give null just as none does, so a non-null result also proves that there is
    // exactly one.
    return menus.size() == 1 ? menus.front() : nullptr;
}

std::vector<BYTE> FunctionBlock(BYTE b2, BYTE b3, BYTE b4, BYTE b6, BYTE b7, BYTE b8, BYTE valid, BYTE filler)
{
    return hvr::pagetest::FunctionBlock({{2, b2}, {3, b3}, {4, b4}, {6, b6}, {7, b7}, {8, b8}}, valid, filler);
}

std::string MenuLayout(const std::vector<UINT>& buttons, int places)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<layout>\n";
    for (int i = 0; i < places; ++i) {
        // Each place is 52 high with a gap of 6 below it: place 1 runs from 118 to 170.
        const int top = 60 + i * 58;
        xml += "  <ctrl id=\"" + std::to_string(1906 + i) + "\" kind=\"button\" rect=\"6," + std::to_string(top) +
               ",186," + std::to_string(top + 52) + "\"/>\n";
    }
    for (UINT id : buttons)
        xml += "  <ctrl id=\"" + std::to_string(id) + "\" kind=\"button\" rect=\"0,0,10,10\"/>\n";
    xml += "  <ctrl id=\"1542\" kind=\"button\" rect=\"56,356,136,416\"/>\n";
    xml += "  <ctrl id=\"1549\" kind=\"button\" rect=\"56,356,136,416\"/>\n";
    xml += "</layout>\n";
    return xml;
}

} // namespace settingtest
