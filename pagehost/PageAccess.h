#pragma once
// The host's view of its pages: which page objects are alive, whether each is
// shown, and its controls. Used by the control callback, the loader, the
// snapshots and the page tests. Control lists are read on the window thread.

#include "platform/Types.h"

#include <vector>

class CHVRPage;
struct IHVRCtrlBase;

namespace hvr::host {

class CHVRPageAccess {
public:
    // Whether the page object is constructed and not yet destroyed.
    static bool IsLive(const CHVRPage* page);
    // Every live page, in the order the pages were made.
    static std::vector<CHVRPage*> LivePages();
    static size_t LivePageCount();
    static bool IsShown(const CHVRPage* page);
    // The page's controls in drawing order (no references added).
    static std::vector<IHVRCtrlBase*> Controls(const CHVRPage* page);
    static IHVRCtrlBase* FindCtrl(const CHVRPage* page, UINT ctrlId);
    // Ends the page's registration for CommSvc's reports before the host
    // deletes the page, so no report runs into a page being destroyed.
    static void DropCommReports(CHVRPage* page);
};

} // namespace hvr::host
