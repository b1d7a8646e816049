// CHVRCanBusSetHomeDeck: the vehicle function menu.

#include "vehicle/CHVRCanBusSetHomeDeck.h"

#include "vehicle/CanBusMenuTable.h"

#include "common/PageFont.h"
#include "host/IHVRCtrlBase.h"
#include "host/Messages.h"

#include <algorithm>
#include <cstring>

using namespace vehicle;

// Screens count from 1, so the starting values already form a valid pair of one screen with the
// first one shown. The clamp in WindowProc and the comparisons in ShowCurPage rely on neither
// value dropping below 1.
int CHVRCanBusSetHomeDeck::m_nCurPage = 1;
int CHVRCanBusSetHomeDeck::m_nTotlePage = 1;
unsigned char CHVRCanBusSetHomeDeck::m_sbyCurSubPageID = 1;


CHVRCanBusSetHomeDeck::CHVRCanBusSetHomeDeck() : m_nPerPage(kMenuPerPage), m_rcFunBtn{}, m_rcFunText{}
{
    m_uPageID = kPageId;
    SetSkinPath(kMenuSkin);
    SetXMLPath(kMenuXml);
}

CHVRCanBusSetHomeDeck::~CHVRCanBusSetHomeDeck()
{
    // Runs in the destructor body because m_vecFunsCtrls and the other members still exist here;
    // they are destroyed only after it.
    ReleaseCarBus();
}

int CHVRCanBusSetHomeDeck::InitPage()
{
    CHVRCanBusBassPage::InitPage();
    // Must follow the base InitPage, which binds CarBusSvc. Without the interface pointer no query
    // goes out, and the list stays empty until a mask block arrives.
    QueryCommInfo();
    return 1;
}

int CHVRCanBusSetHomeDeck::ShowPage(int show)
{
    return CHVRCanBusBassPage::ShowPage(show);
}

void CHVRCanBusSetHomeDeck::QueryCommInfo()
{
    if (m_pIHVRCanBusSet)
        m_pIHVRCanBusSet->QueryCarInfo(kCodeFunsMask, 0);
}

LRESULT CHVRCanBusSetHomeDeck::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The block must hold at least sizeof(m_abyFunsMask) bytes, since that many are copied. The
    // list is rebuilt first because that sets m_nTotlePage, which then limits the kept screen: on
    // screen 3 of 3, a new mask that leaves six buttons gives one screen, so screen 1 is shown.
    if (message == WM_HVRCANBUSINFO && wParam == kCodeFunsMask && lParam) {
        std::memcpy(m_abyFunsMask, reinterpret_cast<const void*>(lParam), sizeof(m_abyFunsMask));
        AddFunsCtrlToVector();
        m_nCurPage = std::min(m_nCurPage, m_nTotlePage);
        ShowCurPage(m_nCurPage);
    }
    return CHVRPage::WindowProc(message, wParam, lParam);
}

LRESULT CHVRCanBusSetHomeDeck::DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_COMMAND)
        return 1;
    const UINT command = LOWORD(wParam);
    if (command == IDC_CANBUSSET_BASSUP) {
        // Up goes straight back to the first screen, not one screen back: from screen 3 it lands
        // on 1. ShowCurPage offers this arrow only on the last screen.
        m_nCurPage = 1;
        ShowCurPage(1);
    } else if (command == IDC_CANBUSSET_BASSDOWN) {
        if (m_nCurPage < m_nTotlePage)
            ++m_nCurPage;
        ShowCurPage(m_nCurPage);
    }
    return 1;
}

int CHVRCanBusSetHomeDeck::ListedCount() const
{
    return static_cast<int>(m_vecFunsCtrls.size());
}

// Rebuilds the list in menu order from the stored mask. A button without a control is skipped, and
// one the mask leaves out is hidden here because ShowCurPage only touches listed buttons. The
// empty rectangles are filled by InitFunCtrlRect.
void CHVRCanBusSetHomeDeck::AddFunsCtrlToVector()
{
    m_vecFunsCtrls.clear();
    for (const MenuButton& button : kMenuButtons) {
        IHVRCtrlBase* control = GetCtrl(static_cast<int>(button.uCtrlID));
        if (!control)
            continue;
        if (MaskBit(button.uMaskBit))
            m_vecFunsCtrls.push_back({RECT{}, RECT{}, 1, button.uCtrlID});
        else
            control->ShowCtrl(kShowCtrlHidden);
    }
    const int count = ListedCount();
    // A list that fits is one screen; a longer one gives up a slot per screen, and the division
    // rounds up. With six per page, 7 buttons give 6 / 5 + 1 = 2 screens and 11 give 10 / 5 + 1 =
    // 3.
    m_nTotlePage = count <= m_nPerPage ? 1 : (count - 1) / (m_nPerPage - 1) + 1;
    InitFunCtrlRect();
}

void CHVRCanBusSetHomeDeck::InitFunCtrlRect()
{
    for (int slot = 0; slot < kMenuUsedSlots; ++slot) {
        m_rcFunBtn[slot] = ToRect(kMenuSlotBoxes[slot].btn);
        m_rcFunText[slot] = ToRect(kMenuSlotBoxes[slot].text);
    }
    m_nPerPage = kMenuPerPage;
    // The wrap length must match the range ShowCurPage shows per screen, or two visible buttons
    // would share a slot. With seven buttons it is five, so index 5 returns to slot 0; with six
    // buttons index 5 takes the sixth slot.
    const int slots = ListedCount() > m_nPerPage ? kMenuPerScreen : kMenuPerPage;
    const LOGFONTW font = MakePageFont(kMenuFontHeight, kMenuFontWeight);
    for (size_t k = 0; k < m_vecFunsCtrls.size(); ++k) {
        stFunsCtrl& record = m_vecFunsCtrls[k];
        const size_t slot = k % slots;
        record.rcBtn = m_rcFunBtn[slot];
        record.rcText = m_rcFunText[slot];
        IHVRCtrlBase* control = GetCtrl(static_cast<int>(record.uCtrlID));
        if (!control)
            continue;
        control->SetTextFont(1, &font);
        control->SetCtrlRect(&record.rcBtn);
        control->SetTextRect(&record.rcText);
    }
}

void CHVRCanBusSetHomeDeck::ShowArrow(UINT ctrlId, bool show)
{
    IHVRCtrlBase* control = GetCtrl(static_cast<int>(ctrlId));
    if (control)
        control->ShowCtrl(show ? kShowCtrlShown : kShowCtrlHidden);
}

void CHVRCanBusSetHomeDeck::ShowCurPage(int screen)
{
    const int count = ListedCount();
    const bool fits = count <= m_nPerPage;
    if (fits) {
        ShowArrow(IDC_CANBUSSET_BASSUP, false);
        ShowArrow(IDC_CANBUSSET_BASSDOWN, false);
    } else {
        // Exactly one arrow shows when the list does not fit: down until the last screen, then up.
        const bool last = screen >= m_nTotlePage;
        ShowArrow(IDC_CANBUSSET_BASSUP, last);
        ShowArrow(IDC_CANBUSSET_BASSDOWN, !last);
    }
    for (int k = 0; k < count; ++k) {
        // Screens are 1-based and indices 0-based, so at five per screen, screen 2 shows indices 5
        // to 9. A list that fits ignores the screen number.
        const bool shown = fits || ((screen - 1) * kMenuPerScreen <= k && k < screen * kMenuPerScreen);
        ShowArrow(m_vecFunsCtrls[k].uCtrlID, shown);
    }
}

void CHVRCanBusSetHomeDeck::HighLightOneBtn(UINT ctrlId)
{
    // Every listed button is enabled first, so the one marked before can be pressed again.
    for (const stFunsCtrl& record : m_vecFunsCtrls) {
        IHVRCtrlBase* control = GetCtrl(static_cast<int>(record.uCtrlID));
        if (control)
            control->EnableCtrl(TRUE);
    }
    IHVRCtrlBase* marked = GetCtrl(static_cast<int>(ctrlId));
    if (marked) {
        marked->EnableCtrl(FALSE);
        SetTitleText(kMenuTitleLang, kMenuTitleEntry);
    }
    int screen = 1;
    if (ListedCount() <= m_nPerPage) {
        ShowArrow(IDC_CANBUSSET_BASSUP, false);
        ShowArrow(IDC_CANBUSSET_BASSDOWN, false);
    } else {
        const auto found = std::find_if(m_vecFunsCtrls.begin(), m_vecFunsCtrls.end(),
                                        [ctrlId](const stFunsCtrl& record) { return record.uCtrlID == ctrlId; });
        // A button that is not listed counts as position 0, which gives screen 1. Index 7 at five
        // per screen gives 7 / 5 + 1 = 2.
        const int position = found == m_vecFunsCtrls.end() ? 0 : static_cast<int>(found - m_vecFunsCtrls.begin());
        screen = position / kMenuPerScreen + 1;
    }
    m_nCurPage = screen;
    ShowCurPage(screen);
}
