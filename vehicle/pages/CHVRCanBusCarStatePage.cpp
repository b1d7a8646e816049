/*
 * Switches between an overview and two record lists that share one scroll bar. TurnCurTab stores
 * the view and then shows or hides the controls to match; Scroll later reads the stored view to
 * find its list. Commands arrive in DefWindowProcW, car data in WindowProc. State bytes are kept
 * in the page because the overview needs them again on return, while records go straight into
 * their list.
 */
#include "vehicle/pages/CHVRCanBusCarStatePage.h"

#include "vehicle/CCarRecordList.h"
#include "vehicle/RecordIds.h"

#include "host/CtrlMsgCodes.h"
#include "host/IHVRCtrlBase.h"
#include "host/Messages.h"

#include <cstring>

using namespace vehicle::carstate;

// The state is zeroed because InitPage draws the overview even if no block has come yet: with its
// bytes at 0 neither list button is offered.
CHVRCanBusCarStatePage::CHVRCanBusCarStatePage() : CHVRCanBusSubPage(kInfo), m_bDetailView(0), m_byView(0)
{
    // As the car's contract has it: the bytes read lie within the first 56.
    std::memset(m_stCarState.abyState, 0, kZeroedBytes);
    SetSkinPath(kSkin);
    SetXMLPath(kXml);
}

int CHVRCanBusCarStatePage::InitPage()
{
    CHVRCanBusSubPage::InitPage();
    TurnCurTab(kViewOverview);
    return 1;
}

void CHVRCanBusCarStatePage::OnCtrlsMade()
{
    CCarRecordList::SetUp(GetCtrl(static_cast<int>(kList1)), nullptr);
    CCarRecordList::SetUp(GetCtrl(static_cast<int>(kList2)), nullptr);
}

bool CHVRCanBusCarStatePage::StateSet(const size_t (&bytes)[2]) const
{
    return m_stCarState.abyState[bytes[0]] != 0 || m_stCarState.abyState[bytes[1]] != 0;
}

void CHVRCanBusCarStatePage::ShowOverviewButtons()
{
    // kNoEntries and kOpenList1 are opposites over the same two bytes, while kOpenList2 goes by a
    // pair of its own. Outside the overview all three are hidden.
    const bool overview = m_bDetailView == 0;
    ShowSubCtrl(kNoEntries, overview && !StateSet(kList1Bytes));
    ShowSubCtrl(kOpenList1, overview && StateSet(kList1Bytes));
    ShowSubCtrl(kOpenList2, overview && StateSet(kList2Bytes));
}

void CHVRCanBusCarStatePage::BindScrollBar(UINT listId)
{
    IHVRCtrlBase* bar = GetCtrl(static_cast<int>(kScrollBar));
    IHVRCtrlBase* list = GetCtrl(static_cast<int>(listId));
    if (!bar || !list)
        return;
    // Bar and list are each given the other; since the lists share the bar, this is repeated
    // whenever a list opens.
    bar->SendCtrlMsg(kSliderBindList, reinterpret_cast<WPARAM>(list), 0);
    list->SendCtrlMsg(kCtrlBindPartner, reinterpret_cast<WPARAM>(bar), 0);
}

void CHVRCanBusCarStatePage::TurnCurTab(int view)
{
    // Must be set before ShowOverviewButtons, which reads it.
    m_bDetailView = view != 0 ? 1 : 0;
    m_byView = static_cast<BYTE>(view);
    const bool open = m_bDetailView != 0;
    ShowOverviewButtons();
    ShowSubCtrl(kOverview, !open);
    ShowSubCtrl(kListView, open);
    ShowSubCtrl(kList1, view == kView1);
    if (view == kView1)
        BindScrollBar(kList1);
    ShowSubCtrl(kList2, view == kView2);
    if (view == kView2)
        BindScrollBar(kList2);
    for (UINT ctrlId : kListControls)
        ShowSubCtrl(ctrlId, open);
}

void CHVRCanBusCarStatePage::Scroll(WPARAM down)
{
    // On the overview there is no list to move, so the command does nothing.
    const UINT listId = m_byView == kView1 ? kList1 : m_byView == kView2 ? kList2 : 0;
    IHVRCtrlBase* list = listId ? GetCtrl(static_cast<int>(listId)) : nullptr;
    if (list)
        list->SendCtrlMsg(kListScroll, down, 0);
}

LRESULT CHVRCanBusCarStatePage::DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND) {
        switch (LOWORD(wParam)) {
        case kOpenList1:
            TurnCurTab(kView1);
            break;
        case kOpenList2:
            TurnCurTab(kView2);
            break;
        case kBack:
            TurnCurTab(kViewOverview);
            break;
        case kScrollUp:
            Scroll(0);
            break;
        case kScrollDown:
            Scroll(1);
            break;
        default:
            break;
        }
    }
    return CHVRCanBusSubPage::DefWindowProcW(message, wParam, lParam);
}

LRESULT CHVRCanBusCarStatePage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_HVRCANBUSINFO && lParam) {
        const void* block = reinterpret_cast<const void*>(lParam);
        if (wParam == kCarStateCode) {
            // Stored in any view but drawn only on the overview; with a list open, the new state
            // shows when TurnCurTab goes back.
            std::memcpy(&m_stCarState, block, sizeof(m_stCarState));
            if (m_bDetailView == 0)
                ShowOverviewButtons();
        } else if (wParam == kCarStateList1Code || wParam == kCarStateList2Code) {
            CARSTATERECORDS records;
            std::memcpy(&records, block, sizeof(records));
            // A list is filled whether or not it is on screen, so records that come early are
            // there when it opens.
            const UINT listId = wParam == kCarStateList1Code ? kList1 : kList2;
            CCarRecordList::Fill(*this, GetCtrl(static_cast<int>(listId)), records.records, kSource);
        }
    }
    return CHVRCanBusSubPage::WindowProc(message, wParam, lParam);
}
