/*
 * Takes a sub page from base set-up through the menu mark to its bus queries, and remembers which
 * controls got keys so that the destructor can take those keys out of the shared table.
 */
#include "vehicle/CHVRCanBusSubPage.h"

#include "host/stCtrlData.h"

CHVRCanBusSubPage::CHVRCanBusSubPage(const CarSubPageInfo& info) : m_info(info) {}

CHVRCanBusSubPage::~CHVRCanBusSubPage()
{
    ReleaseCarBus();
    UnbindOwnKeys();
}

int CHVRCanBusSubPage::CreateCtrlFromXml(stCtrlData* data)
{
    const int made = CHVRCanBusBassPage::CreateCtrlFromXml(data);
    BOOL common = FALSE;
    // Only a control that was made and has a nonzero key is remembered.
    if (made && GetPageCtrlKeyID(data->uCtrlID, &common) != 0)
        m_vecBoundCtrls.push_back(data->uCtrlID);
    return made;
}

void CHVRCanBusSubPage::BindOwnKey(UINT ctrlId, UINT keyId)
{
    SetPageCtrlKeyID(ctrlId, keyId, FALSE);
    m_vecBoundCtrls.push_back(ctrlId);
}

void CHVRCanBusSubPage::UnbindOwnKeys()
{
    for (UINT ctrlId : m_vecBoundCtrls)
        SetPageCtrlKeyID(ctrlId, 0, FALSE);
    m_vecBoundCtrls.clear();
}

int CHVRCanBusSubPage::InitPage()
{
    CHVRCanBusBassPage::InitPage();
    // Page controls are prepared before QueryCommInfo asks for the data that will fill them.
    OnCtrlsMade();
    HighLightOneBtn(m_info.uMenuBtn);
    QueryCommInfo();
    return 1;
}

void CHVRCanBusSubPage::OnCtrlsMade() {}

void CHVRCanBusSubPage::QueryCommInfo()
{
    if (!m_pIHVRCanBusSet)
        return;
    for (UINT code : m_info.queryCodes)
        m_pIHVRCanBusSet->QueryCarInfo(code, 0);
}
