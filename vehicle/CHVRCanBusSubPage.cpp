#include "vehicle/CHVRCanBusSubPage.h"

CHVRCanBusSubPage::CHVRCanBusSubPage(const CarSubPageInfo& info) : m_info(info) {}

CHVRCanBusSubPage::~CHVRCanBusSubPage()
{
    ReleaseCarBus();
}

int CHVRCanBusSubPage::InitPage()
{
    CHVRCanBusBassPage::InitPage();
    HighLightOneBtn(m_info.uMenuBtn);
    QueryCommInfo();
    return 1;
}

void CHVRCanBusSubPage::QueryCommInfo()
{
    if (!m_pIHVRCanBusSet)
        return;
    for (UINT code : m_info.queryCodes)
        m_pIHVRCanBusSet->QueryCarInfo(code, 0);
}
