// The status-icon row: the icon display block from CommSvc and the row
// switched on and off.

#include "notice/CHVRNoticeDeck.h"

#include "notice/NoticeReadBlock.h"

#include "host/IHVRCtrlBase.h"
#include "host/Messages.h"
#include "platform/Debug.h"

#include <cstring>

using namespace notice;

void CHVRNoticeDeck::OnIconDisplay(LPARAM lParam)
{
    stIconDisplayInfo info;
    if (!ReadBlock(lParam, info))
        return;
    // Stored even while the row is off, so that switching it on can lay out the icons from the
    // last block received.
    std::memcpy(m_abyIconState, info.abyIcon, sizeof(m_abyIconState));
    SendCtrlMsgIf(kVolMark, kMsgCheckState, m_abyIconState[0], 0);
    if (m_bIconRowOn && GetCtrl(static_cast<int>(kIconBackground)))
        AddIncoCtrls(0);
    SendUpdate();
}

void CHVRNoticeDeck::OnIconState(LPARAM lParam)
{
    // Non-zero hides the row, zero shows it.
    if (lParam) {
        m_bIconRowOn = FALSE;
        for (UINT id : m_vtFixedCtrlIDs)
            if (IHVRCtrlBase* control = GetCtrl(static_cast<int>(id)))
                control->ShowCtrl(kHide);
    } else {
        // Set before the query, because OnIconDisplay lays out the icons only while this flag is
        // set.
        m_bIconRowOn = TRUE;
        AddIncoCtrls(GetCtrl(static_cast<int>(kIconBackground)) ? 0 : 1);
        if (m_pCommSvc)
            m_pCommSvc->QueryInfo(WPARAM_COMM_ICONDISPLAY);
    }
    SendUpdate();
}

// The layout follows m_abyIconState; reason only reaches the debug line.
void CHVRNoticeDeck::AddIncoCtrls(int reason)
{
    NKDbgPrintfW(u"NoticeDeck: icon row laid out (%d)\n", reason);
    if (IHVRCtrlBase* strip = GetCtrl(static_cast<int>(kIconBackground))) {
        strip->MoveCtrl(kIconStrip.left, kIconStrip.top, kIconStrip.right - kIconStrip.left,
                        kIconStrip.bottom - kIconStrip.top);
        strip->ShowCtrl(kShow);
    }
    // Lit icons pack leftwards from x 824 in steps of 43: with only bytes 1 and 6 set, 4902 sits
    // at 824 and 4907 at 781.
    int x = kIconFirstX;
    for (const IconPlace& place : kIconPlaces) {
        IHVRCtrlBase* icon = GetCtrl(static_cast<int>(place.id));
        if (!icon)
            continue;
        if (m_abyIconState[place.byte]) {
            icon->MoveCtrl(x, 0, kIconWidth, kIconHeight);
            icon->ShowCtrl(kShow);
            x -= kIconStep;
        } else {
            // An unlit icon shrinks to zero size and leaves x alone, so no gap opens in the row.
            icon->MoveCtrl(0, 0, 0, 0);
        }
    }
}
