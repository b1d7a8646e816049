// CHVRFXPSetPage: the FXP switch sub page.

#include "settings/device/CHVRFXPSetPage.h"

#include "settings/device/DeviceLook.h"
#include "settings/frame/SettingFrameIds.h"

#include "host/CtrlKinds.h"
#include "host/CtrlMsgCodes.h"
#include "host/IHVRCtrlBase.h"
#include "host/ISettingSvcData.h"
#include "host/Messages.h"
#include "platform/Debug.h"

#include <cstring>
#include <vector>

using namespace settings::fxp;

// Builds the controls from the table kCtrls and keeps them in step with SettingSvc, caching no
// state of its own. Data comes in two ways: direct reads with GetSettingData, and records handed
// to WindowProc, which passes them to OnSettingInfo. Switch states end in UpdateBntsShow and
// action states in ApplyAction, whichever way they came; banner status reaches ShowBanner through
// OnSettingInfo. The updaters look controls up by id on each call, so they can run before a
// control exists.
CHVRFXPSetPage::CHVRFXPSetPage()
{
    m_uSubPageID = kSubPageId;
    SetXMLPath(kLayoutFile);
    SetSkinPath(kSkinFile);
}

CHVRFXPSetPage::~CHVRFXPSetPage() = default;

int CHVRFXPSetPage::InitPage()
{
    const PageGuard lock(*this);
    CHVRSettingBase::InitPage();
    HighLightOneBtn(kMenuBtnId);
    // The caption is a fixed string, not a language file text, so InitLanguage has no need to set
    // it again.
    if (IHVRCtrlBase* mode = GetCtrlById(static_cast<int>(kModeBtnId)))
        mode->SetText(kModeText);
    if (m_pISettingSvcData) {
        ReadStates();
        QueryReports();
    }
    return 1;
}

int CHVRFXPSetPage::ClosePage()
{
    // ShowPage takes the page lock again while this one is held, so PageGuard must be re-entrant
    // on one thread.
    const PageGuard lock(*this);
    ShowPage(0);
    return 0;
}

int CHVRFXPSetPage::ShowPage(int show)
{
    const PageGuard lock(*this);
    SetTitleText(settings::kSettingLangFile, kTitleText);
    return CHVRSettingBase::ShowPage(show);
}

// The action state read here counts -1 (nothing read) as 0.
void CHVRFXPSetPage::InitLanguage()
{
    SetCtrlText(settings::kSettingLangFile, kCheckId, kCheckText);
    if (m_pISettingSvcData) {
        BYTE record[kActionBytes];
        std::memset(record, 0, sizeof(record));
        // Preset so that a read which writes nothing can be told from a real state: the field then
        // still holds kActionUnknown, which is passed on below as 0.
        INT state = kActionUnknown;
        std::memcpy(record + kActionStateOffset, &state, sizeof(state));
        m_pISettingSvcData->GetSettingData(kDataAction, record, sizeof(record));
        std::memcpy(&state, record + kActionStateOffset, sizeof(state));
        ApplyAction(state == kActionUnknown ? 0 : state, true);
        // The banner status is not kept in the page, so its text cannot be rebuilt here in the new
        // language; asking for the status again lets ShowBanner do it.
        m_pISettingSvcData->QuerySettingInfo(kInfoBanner, 0);
    }
    CHVRSettingBase::InitLanguage();
}

// Needs a non-null m_pISettingSvcData, which callers test first. The record starts zeroed, so a
// read that writes nothing shows the switches as off.
void CHVRFXPSetPage::ReadStates()
{
    stFXPBtnsStatus status = {};
    m_pISettingSvcData->GetSettingData(kDataStates, &status, sizeof(status));
    UpdateBntsShow(&status);
}

void CHVRFXPSetPage::QueryReports()
{
    m_pISettingSvcData->QuerySettingInfo(kInfoBanner, 0);
    m_pISettingSvcData->QuerySettingInfo(kInfoAction, 0);
}

void CHVRFXPSetPage::UpdateBntsShow(const stFXPBtnsStatus* status)
{
    if (!status)
        return;
    // Each table entry pairs a control with its index in anState. Any non-zero word is sent as 1,
    // so a word of 3 still means on.
    for (const StateWord& entry : kStateWords)
        if (IHVRCtrlBase* button = GetCtrlById(static_cast<int>(entry.ctrlId)))
            button->SendCtrlMsg(kStateBtnSetState, status->anState[entry.word] != 0 ? 1 : 0, 0);
    // Unlike the buttons above, the check control gets its word unchanged: a 2 is sent as 2, not
    // as 1.
    if (IHVRCtrlBase* check = GetCtrlById(static_cast<int>(kCheckId)))
        check->SendCtrlMsg(kCheckSetState, static_cast<WPARAM>(status->anState[kCheckWord]), 0);
}

// needButton: states 1 and 2 change nothing without the action button.
void CHVRFXPSetPage::ApplyAction(INT state, bool needButton)
{
    // A state with no entry in the table leaves both the text and the key as they were.
    for (const ActionState& action : kActionStates) {
        if (action.state != state)
            continue;
        if (needButton && state != 0 && !GetCtrlById(static_cast<int>(kActionId)))
            return;
        SetCtrlText(settings::kSettingLangFile, kActionId, action.text);
        // A key of 0 in the table means no change: the text is replaced but the control keeps the
        // key it already had.
        if (action.key != 0)
            SetPageCtrlKeyID(kActionId, action.key, FALSE);
        return;
    }
}

// Status 1 to 10 names a text; 5 sets it without showing the banner; any
// other empties the text. The banner is never hidden here.
void CHVRFXPSetPage::ShowBanner(BYTE status)
{
    IHVRCtrlBase* banner = GetCtrlById(static_cast<int>(kBannerBackId));
    if (!banner)
        return;
    IHVRCtrlBase* text = GetCtrlById(static_cast<int>(kBannerTextId));
    if (status == 0 || status > kBannerLast) {
        if (text)
            text->SetText(u"");
        return;
    }
    // The text ids must run in sequence: status 1 uses kBannerFirstText + 1 and status 3 uses
    // kBannerFirstText + 3, so the base id itself is not used.
    SetCtrlText(settings::kSettingLangFile, kBannerTextId, kBannerFirstText + status);
    if (status != kBannerQuiet)
        banner->ShowCtrl(settings::kCtrlShow);
}

LRESULT CHVRFXPSetPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const PageGuard lock(*this);
    if (message == WM_HVRSETTINGINFO)
        OnSettingInfo(static_cast<UINT>(wParam), lParam);
    return 1;
}

LRESULT CHVRFXPSetPage::OnSettingInfo(UINT code, LPARAM value)
{
    // Codes are filtered before the null test, so an unrelated code without data is dropped
    // without a debug line.
    if (code != kInfoStates && code != kInfoAction && code != kInfoBanner)
        return 0;
    if (value == 0) {
        NKDbgPrintfW(u"CHVRFXPSetPage: code %u without data, ignored\n", code);
        return 0;
    }
    if (code == kInfoStates) {
        stFXPBtnsStatus status;
        // The value is the address of the sender's record. Copying it first removes any alignment
        // demand, but the sender must supply at least sizeof(status) readable bytes.
        std::memcpy(&status, reinterpret_cast<const void*>(value), sizeof(status));
        UpdateBntsShow(&status);
    } else if (code == kInfoAction) {
        INT state = 0;
        std::memcpy(&state, reinterpret_cast<const BYTE*>(value) + kActionStateOffset, sizeof(state));
        ApplyAction(state, false);
    } else {
        BYTE status = 0;
        std::memcpy(&status, reinterpret_cast<const void*>(value), sizeof(status));
        ShowBanner(status);
    }
    return 0;
}

void CHVRFXPSetPage::MakeCtrl(const FxpCtrl& def)
{
    const GUID& kind = def.kind == FxpKind::State ? CtrlKindStateButton
                       : def.kind == FxpKind::Button ? CtrlKindButton
                                                     : CtrlKindText;
    // The table's right and bottom hold width and height. An entry of 10, 20, 100, 30 becomes the
    // rectangle 10, 20, 110, 50.
    RECT rect = {def.rect.left, def.rect.top, def.rect.left + def.rect.right, def.rect.top + def.rect.bottom};
    IHVRCtrlBase* control = nullptr;
    CreateCtrl(m_uPageID, m_uSubPageID, m_pfnCtrlCallBack, m_pCallBackParam, m_hWnd, &control, kind, def.id, &rect,
               m_szSkinPath, std::vector<int>(def.images, def.images + def.imageCount));
    if (def.key != 0)
        SetPageCtrlKeyID(def.id, def.key, FALSE);
    if (!control)
        return;
    const LOGFONTW fontA = settings::MakeDeviceFont(kFontAHeight, kFontAWeight);
    const LOGFONTW fontB = settings::MakeDeviceFont(kFontBHeight, kFontBWeight);
    const LOGFONTW fontC = settings::MakeDeviceFont(kFontCHeight, kFontCWeight);
    switch (def.look) {
    case FxpLook::Mode:
        control->SetText(kModeText);
        control->SetTextColors(4, kDark, kLight, kLight, kLight);
        control->SetTextRect(&rect);
        control->SetTextFont(1, &fontB);
        break;
    case FxpLook::Check:
        control->SetTextColors(4, kDark, kLight, kLight, kLight);
        control->SetTextFont(1, &fontC);
        control->SetTextRect(&rect);
        control->SetTextFormat(kCentredFormat);
        SetCtrlText(settings::kSettingLangFile, def.id, kCheckText);
        break;
    case FxpLook::Action:
        control->SetTextFont(1, &fontC);
        control->SetTextFormat(kCentredFormat);
        control->SetTextRect(&rect);
        control->SetTextColors(2, kDark, kLight);
        SetCtrlText(settings::kSettingLangFile, def.id, kActionStates[0].text);
        break;
    case FxpLook::Banner:
        control->SetTextFont(1, &fontA);
        control->SetTextFormat(kBannerFormat);
        control->SendCtrlMsg(kTextSetup1024, 0, 0);
        break;
    default: break;
    }
}

void CHVRFXPSetPage::CreateCtrls()
{
    HighLightOneBtn(kMenuBtnId);
    SetSkinPath(kSkinFile);
    for (const FxpCtrl& def : kCtrls) {
        MakeCtrl(def);
        // Runs as soon as the action button exists, so the order of kCtrls matters: controls
        // listed after it are not found yet and get their state from a later read or report.
        if (def.id == kActionId && m_pISettingSvcData)
            ReadStates();
    }
    // Asked for after the loop, so that the action button and banner are there when the answers
    // arrive.
    if (m_pISettingSvcData)
        QueryReports();
}
