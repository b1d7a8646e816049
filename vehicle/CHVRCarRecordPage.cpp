/*
 * Shows a car record list and lets the user scroll it. The constructor takes the layout and
 * language from the page data, and OnCtrlsMade joins the list to its scroll bar before the query
 * goes out. A matching bus block is then copied and handed to the list filler, while button
 * presses go to the list as scroll messages.
 */
#include "vehicle/CHVRCarRecordPage.h"

#include "host/CtrlMsgCodes.h"
#include "host/ICommSvc.h"
#include "host/IHVRCtrlBase.h"
#include "host/Messages.h"

#include <cstring>

using namespace vehicle::records;

CHVRCarRecordPage::CHVRCarRecordPage(const RecordPage& page) : CHVRCanBusSubPage(page.info), m_page(page)
{
    SetSkinPath(kSkin);
    SetXMLPath(page.pszXml);
    SetLanguagePath(page.pszLang);
}

void CHVRCarRecordPage::OnCtrlsMade()
{
    IHVRCtrlBase* bar = GetCtrl(static_cast<int>(m_page.uScrollBar));
    // A layout without the bar skips these steps, but the list is still set up, with a null bar.
    if (bar)
        for (const BarSetUp& step : kBarSetUp)
            bar->SendCtrlMsg(step.code, step.wParam, 0);
    CCarRecordList::SetUp(GetCtrl(static_cast<int>(m_page.uList)), bar);
}

LRESULT CHVRCarRecordPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_HVRCANBUSINFO && wParam == m_page.uCode && lParam) {
        // The copy has a fixed size, so the block must hold at least sizeof(records) bytes.
        CARSETEX_STRUCT_CARINFOREC records;
        std::memcpy(&records, reinterpret_cast<const void*>(lParam), sizeof(records));
        UpdateRecList(records);
    }
    return CHVRCanBusSubPage::WindowProc(message, wParam, lParam);
}

void CHVRCarRecordPage::UpdateRecList(CARSETEX_STRUCT_CARINFOREC records)
{
    CCarRecordList::Fill(*this, GetCtrl(static_cast<int>(m_page.uList)), records, m_page.source);
}

LRESULT CHVRCarRecordPage::DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND) {
        const UINT command = LOWORD(wParam);
        IHVRCtrlBase* list = GetCtrl(static_cast<int>(m_page.uList));
        if (command == m_page.uScrollUp && list)
            list->SendCtrlMsg(kListScroll, 0, 0);
        else if (command == m_page.uScrollDown && list)
            list->SendCtrlMsg(kListScroll, 1, 0);
    } else if (message == WM_VSCROLL && LOBYTE(LOWORD(wParam)) == kScrollCodeKey &&
               HIWORD(wParam) == m_page.uScrollBar && m_pICommSvc) {
        // Reached only when the low byte carries the key scroll code and the high word names this
        // page's bar, so another bar sends no key.
        m_pICommSvc->SendKeyState1(kScrollKey);
        m_pICommSvc->SendKeyState0(kScrollKey);
    }
    return CHVRCanBusSubPage::DefWindowProcW(message, wParam, lParam);
}
