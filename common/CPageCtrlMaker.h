#pragma once
// CPageCtrlMaker: makes controls for one page, with the page's own ids,
// control callback, window and skin bundle, so that a page's code names only
// what differs between its controls: kind, id, place and images.
//
// The maker holds a reference to the page and reads the page's record at each
// call (a page that changes its skin or sub-page id later is seen). It is made
// where it is used and lives no longer than the page.

#include "common/PageBox.h"
#include "host/CHVRPage.h"

#include <vector>

class CPageCtrlMaker {
public:
    explicit CPageCtrlMaker(CHVRPage& page) : m_page(page) {}
    // Controls filed under another sub-page id than the page's own.
    CPageCtrlMaker(CHVRPage& page, UINT subPageId) : m_page(page), m_subPageId(subPageId), m_ownSubPage(false) {}

    // The new control (null when none was made). skin null: the page's
    // own skin bundle.
    IHVRCtrlBase* Make(const GUID& kind, UINT ctrlId, const RECT& rect, std::vector<int> images = {},
                       WCHAR* skin = nullptr) const;
    IHVRCtrlBase* Make(const GUID& kind, UINT ctrlId, const Box& box, std::vector<int> images = {},
                       WCHAR* skin = nullptr) const
    {
        return Make(kind, ctrlId, ToRect(box), std::move(images), skin);
    }

private:
    CHVRPage& m_page;
    UINT m_subPageId = 0;
    bool m_ownSubPage = true;
};
