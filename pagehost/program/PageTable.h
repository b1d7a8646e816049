#pragma once
// PageTable: the plug-ins of this build, their pages and sub pages, with
// names. The program opens pages by it (the sub page a page opens first, the
// sub pages --sub may name, how a plug-in's pages are closed), and --help and
// the README's page table are written from it, so that what the program says
// and what it opens are one list.
//
// A sub page is listed when the plug-in draws a page for that id; ids that
// open the same page (1 and 2 of the settings, both the system page) are
// listed each, under the same name. Every other id opens nothing there.
//
// For a plug-in with sub pages, firstSubPage is the one the unit opens when
// it shows the page, and --page ID alone opens it too; without one (the test
// plug-in) the page draws itself and its sub pages open only when asked. The
// notice overlay (page 255) is made at start and shows over the other pages:
// it is not shown on its own.

#include "platform/Types.h"

#include <optional>
#include <span>
#include <string>

namespace hvr::hostprog {

struct SubPageName {
    UINT id = 0;
    const char* name = "";
};

struct PagePlugin {
    UINT pageId = 0;
    // Its library in the program folder.
    const char* fileName = "";
    // What the unit shows with it ("the launcher").
    const char* name = "";
    // Ascending ids; empty: the plug-in has no sub pages.
    std::span<const SubPageName> subPages;
    std::optional<UINT> firstSubPage;
    // The notice overlay: made at start, over every page.
    bool overlay = false;
    // Its ClosePage deletes its page objects itself.
    bool deletesItself = false;
    // It deletes its page objects itself on CommSvc's WPARAM_COMM_RELEASEPAGES.
    bool releasedByCommSvc = false;
};

class PageTable {
public:
    // In page order.
    static std::span<const PagePlugin> Plugins();
    // Null when the build has no plug-in with that page id.
    static const PagePlugin* Find(UINT pageId);
    // By library file name, letter case ignored; null when none.
    static const PagePlugin* FindByFile(const std::u16string& fileName);
    // Null when the plug-in draws no page for that id.
    static const SubPageName* FindSubPage(const PagePlugin& plugin, UINT subPageId);

    // "the page itself" or "sub page 1 (system)": what --page ID alone opens.
    static std::string Opens(const PagePlugin& plugin);
    // The sub pages, ids of one page joined: "1 and 2 dial pad, 3 and 4 paired
    // devices, 5 phone book, ..."; "none" without sub pages.
    static std::string SubPageList(const PagePlugin& plugin);
    // What the overlay is and how to see it (one sentence, no line feed).
    static std::string OverlayNote();
    // The page list of --help, wrapped to 80 columns.
    static std::string HelpText();
    // The README's page table (markdown, one row per plug-in).
    static std::string MarkdownTable();
};

} // namespace hvr::hostprog
