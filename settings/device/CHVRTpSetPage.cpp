// CHVRTpSetPage: the touch-panel sub page.

#include "settings/device/CHVRTpSetPage.h"

#include "settings/device/DeviceLook.h"
#include "settings/device/TpSetIds.h"
#include "settings/frame/SettingFrameIds.h"

#include "host/CtrlKinds.h"
#include "host/CtrlMsgCodes.h"
#include "host/IHVRCtrlBase.h"
#include "host/Messages.h"

#include <vector>

using namespace settings::tp;

// Puts up a fixed page whose texts are written again each time it is shown, hidden or given a
// language. No control pointers are kept: CreateCtrls makes and styles the controls, and later
// text changes reach them by id through ShowTexts. Setting reports go on to OnSettingInfo, which
// this class does not override.
CHVRTpSetPage::CHVRTpSetPage()
{
    m_uSubPageID = kSubPageId;
}

CHVRTpSetPage::~CHVRTpSetPage() = default;

int CHVRTpSetPage::InitPage()
{
    return CHVRSettingBase::InitPage();
}

int CHVRTpSetPage::ClosePage()
{
    // Goes through this class's ShowPage, so the texts are set once more before the base hides the
    // page.
    ShowPage(0);
    return 0;
}

void CHVRTpSetPage::ShowTexts()
{
    SetTitleText(settings::kSettingLangFile, kTitleText);
    SetCtrlText(settings::kSettingLangFile, kNoticeId, kNoticeText);
}

int CHVRTpSetPage::ShowPage(int show)
{
    // Texts are set before the base acts, so the page does not appear with old ones.
    ShowTexts();
    return CHVRSettingBase::ShowPage(show);
}

void CHVRTpSetPage::InitLanguage()
{
    ShowTexts();
    CHVRSettingBase::InitLanguage();
}

LRESULT CHVRTpSetPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_HVRSETTINGINFO)
        OnSettingInfo(static_cast<UINT>(wParam), lParam);
    // The result is 1 for every message, handled or not.
    return 1;
}

// The key is bound whether or not the button could be made; the settings
// go only to a button that exists.
void CHVRTpSetPage::CreateCtrls()
{
    HighLightOneBtn(kMenuBtnId);
    SetSkinPath(kSkinFile);
    SetTitleText(settings::kSettingLangFile, kTitleText);
    const LOGFONTW font = settings::MakeDeviceFont(kFontHeight, kFontWeight);

    // CreateCtrl takes a pointer to a changeable rectangle, so the constant is copied; the same
    // variable then serves all three controls.
    RECT rect = kPictureRect;
    IHVRCtrlBase* picture = nullptr;
    CreateCtrl(m_uPageID, m_uSubPageID, m_pfnCtrlCallBack, m_pCallBackParam, m_hWnd, &picture, CtrlKindImage,
               kPictureId, &rect, m_szSkinPath, std::vector<int>{kPictureImage});

    rect = kOkRect;
    IHVRCtrlBase* ok = nullptr;
    CreateCtrl(m_uPageID, m_uSubPageID, m_pfnCtrlCallBack, m_pCallBackParam, m_hWnd, &ok, CtrlKindButton, kOkId,
               &rect, m_szSkinPath, std::vector<int>{kOkImages[0], kOkImages[1]});
    SetPageCtrlKeyID(kOkId, kOkKey, TRUE);
    if (ok) {
        ok->SetTextRect(&kOkRect);
        ok->SetTextFormat(kOkFormat);
        ok->SetTextColors(2, kOkColours[0], kOkColours[1]);
        ok->SetTextFont(1, &font);
        ok->SetText(kOkText);
    }

    rect = kNoticeRect;
    IHVRCtrlBase* notice = nullptr;
    CreateCtrl(m_uPageID, m_uSubPageID, m_pfnCtrlCallBack, m_pCallBackParam, m_hWnd, &notice, CtrlKindText,
               kNoticeId, &rect, m_szSkinPath, std::vector<int>{});
    // A control that could not be made leaves its pointer null and is skipped.
    if (notice) {
        notice->SetTextFont(1, &font);
        notice->SetTextColors(1, kNoticeColour);
        notice->SetTextFormat(kNoticeFormat);
        notice->SendCtrlMsg(kTextSetup1024, 0, 0);
        SetCtrlText(settings::kSettingLangFile, kNoticeId, kNoticeText);
    }
}
