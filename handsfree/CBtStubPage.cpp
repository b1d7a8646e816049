/*
 * Serves a phone page that has no controls of its own: opening it marks its tab and reports its
 * sub page to the service, and of the Bluetooth reports only the state has an effect.
 */
#include "handsfree/CBtStubPage.h"

#include "host/Messages.h"

CBtStubPage::CBtStubPage(UINT subPageId, UINT tabCtrlId, const WCHAR* layoutFile) : m_uTabCtrlID(tabCtrlId)
{
    m_uSubPageID = subPageId;
    SetXMLPath(layoutFile);
}

CBtStubPage::~CBtStubPage()
{
    ReleasePhoneLink();
}

void CBtStubPage::CreateCtrls()
{
    CBtBasePage::CreateCtrls();
}

LRESULT CBtStubPage::DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The broadcast skips the Bluetooth base class, and 0 is returned whatever the host answers.
    if (message == WM_PAGEBROADCAST) {
        CHVRPage::DefWindowProcW(message, wParam, lParam);
        return 0;
    }
    return CBtBasePage::DefWindowProcW(message, wParam, lParam);
}

void CBtStubPage::InqInfo()
{
    SelectTabButton(m_uTabCtrlID);
    if (m_pPhoneLinkSvc)
        m_pPhoneLinkSvc->SetCurPage(m_uSubPageID);
}

LONG CBtStubPage::OnBluetoothInfo(UINT code, LPARAM value)
{
    if (code == WPARAM_BT_STATE)
        ApplyCallState(value);
    return 0;
}
