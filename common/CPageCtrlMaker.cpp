/*
 * Builds one CreateCtrl call from the page's current record and the caller's few arguments.
 */
#include "common/CPageCtrlMaker.h"

#include <utility>

IHVRCtrlBase* CPageCtrlMaker::Make(const GUID& kind, UINT ctrlId, const RECT& rect, std::vector<int> images,
                                   WCHAR* skin) const
{
    // CreateCtrl gets the address of this copy, so the caller's rect stays unchanged.
    RECT place = rect;
    IHVRCtrlBase* control = nullptr;
    m_page.CreateCtrl(m_page.m_uPageID, m_ownSubPage ? m_page.m_uSubPageID : m_subPageId, m_page.m_pfnCtrlCallBack, m_page.m_pCallBackParam,
                      m_page.m_hWnd, &control, kind, ctrlId, &place, skin ? skin : m_page.m_szSkinPath,
                      std::move(images));
    return control;
}
