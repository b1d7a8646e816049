// CHVRVedioSetPage: the picture settings sub page.

#include "settings/device/CHVRVedioSetPage.h"

#include "settings/device/VedioSetIds.h"
#include "settings/frame/SettingFrameIds.h"

#include "common/CHVRString.h"
#include "common/CAutoLock.h"
#include "host/CtrlMsgCodes.h"
#include "host/IHVRCtrlBase.h"
#include "host/ISettingSvc.h"
#include "host/ISettingSvcData.h"
#include "host/Messages.h"
#include "platform/Debug.h"

#include <cstring>

using namespace settings::vedio;

CHVRVedioSetPage::CHVRVedioSetPage()
{
    m_uSubPageID = kSubPageId;
    SetSkinPath(kSkinFile);
    SetXMLPath(kLayoutFile);
}

CHVRVedioSetPage::~CHVRVedioSetPage() = default;

int CHVRVedioSetPage::InitPage()
{
    const PageGuard lock(*this);
    // Both paths are set again before the base's InitPage, and the slider set-up has to follow it
    // because GetCtrlById needs the controls to exist.
    SetSkinPath(kSkinFile);
    SetXMLPath(kLayoutFile);
    CHVRSettingBase::InitPage();
    for (const SliderRow& row : kSliders) {
        IHVRCtrlBase* slider = GetCtrlById(static_cast<int>(row.sliderId));
        if (!slider)
            continue;
        slider->EnableCtrl(FALSE);
        slider->SendCtrlMsg(kSliderSetup8, 1, 1);
        slider->SendCtrlMsg(kSliderSetup4, 1, 0);
        slider->SendCtrlMsg(kSliderSetRange, 0, kSliderMax);
    }
    // Asked for last, once the sliders have their range. The codes are the two that OnSettingInfo
    // accepts.
    if (m_pISettingSvcData) {
        m_pISettingSvcData->QuerySettingInfo(kInfoValues, 0);
        m_pISettingSvcData->QuerySettingInfo(kInfoMode, 0);
    }
    ShowOnePage(kMenuBtnId);
    return 1;
}

int CHVRVedioSetPage::ClosePage()
{
    const PageGuard lock(*this);
    ShowPage(0);
    return 0;
}

int CHVRVedioSetPage::ShowPage(int show)
{
    const PageGuard lock(*this);
    // The title and the menu highlight are touched only when the page appears, so hiding it does
    // not change them.
    if (show) {
        SetTitleText(settings::kSettingLangFile, kTitleText);
        HighLightOneBtn(kMenuBtnId);
        ShowOnePage(kMenuBtnId);
    }
    return CHVRSettingBase::ShowPage(show);
}

void CHVRVedioSetPage::InitLanguage()
{
    SetTitleText(settings::kSettingLangFile, kTitleText);
    for (const SliderRow& row : kSliders)
        SetCtrlText(settings::kSettingLangFile, row.labelId, row.text);
    // kModeBtnIds and kModeTexts are read with one index, so a button added to the first needs its
    // text at the same place in the second.
    for (size_t i = 0; i < sizeof(kModeBtnIds) / sizeof(kModeBtnIds[0]); ++i)
        SetCtrlText(settings::kSettingLangFile, kModeBtnIds[i], kModeTexts[i]);
    SetCtrlText(settings::kSettingLangFile, kModeLabelId, kModeLabelText);
    CHVRSettingBase::InitLanguage();
}

// Left empty so that the base's CreateCtrls does not run for this page, whose controls come from
// the layout file.
void CHVRVedioSetPage::CreateCtrls() {}

LRESULT CHVRVedioSetPage::DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam)
{
    const PageGuard lock(*this);
    // The high word is used here as the slider's control id, not as the scroll position it holds
    // in a standard WM_HSCROLL. The position is therefore asked from the slider itself.
    if (message == WM_HSCROLL)
        OnSliderMoved(HIWORD(wParam));
    return CHVRSettingBase::DefWindowProcW(message, wParam, lParam);
}

// Without its slider there is no position to send, and nothing is sent.
void CHVRVedioSetPage::OnSliderMoved(UINT sliderId)
{
    // Finds the row that ties this slider to its settings command; an id that matches no row sends
    // nothing.
    for (const SliderRow& row : kSliders) {
        if (row.sliderId != sliderId)
            continue;
        IHVRCtrlBase* slider = GetCtrlById(static_cast<int>(sliderId));
        if (!slider || !m_pISettingSvc)
            return;
        int position = 0;
        // The slider writes its position through the pointer passed as WPARAM, so it must do so
        // before SendCtrlMsg returns. If it writes nothing, 0 is sent.
        slider->SendCtrlMsg(kSliderGetPos, reinterpret_cast<WPARAM>(&position), 0);
        m_pISettingSvc->SendSettingCmd(row.command, 0, position);
        return;
    }
}

LRESULT CHVRVedioSetPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const PageGuard lock(*this);
    if (message == WM_HVRSETTINGINFO)
        OnSettingInfo(static_cast<UINT>(wParam), lParam);
    return 1;
}

LRESULT CHVRVedioSetPage::OnSettingInfo(UINT code, LPARAM value)
{
    // Other codes are dropped before the value is looked at, because only for these two is it
    // known to be the address of a block.
    if (code != kInfoValues && code != kInfoMode)
        return 0;
    if (value == 0) {
        NKDbgPrintfW(u"CHVRVedioSetPage: code %u without data, ignored\n", code);
        return 0;
    }
    if (code == kInfoValues)
        ShowValues(value);
    else
        ShowMode(value);
    return 0;
}

void CHVRVedioSetPage::ShowValues(LPARAM block)
{
    // The block must hold at least kValueWords INTs, since that many are copied whatever the
    // sender supplied.
    INT words[kValueWords] = {};
    std::memcpy(words, reinterpret_cast<const void*>(block), sizeof(words));
    for (size_t i = 0; i < sizeof(kSliders) / sizeof(kSliders[0]); ++i) {
        // Word 0 is skipped: the first slider shows words[1] and the third words[3]. kValueWords
        // must therefore be greater than the number of sliders. An unknown word leaves its slider
        // and number as they were.
        const INT value = words[i + 1];
        if (value == kValueUnknown)
            continue;
        if (IHVRCtrlBase* slider = GetCtrlById(static_cast<int>(kSliders[i].sliderId)))
            slider->SendCtrlMsg(kSliderSetPos, static_cast<WPARAM>(value), 0);
        if (IHVRCtrlBase* text = GetCtrlById(static_cast<int>(kSliders[i].valueId))) {
            CHVRString number;
            number.Format(u"%d", value);
            text->SetText(number);
        }
    }
}

// Mode 1 to 4 disables its button; any other leaves all four enabled.
void CHVRVedioSetPage::ShowMode(LPARAM block)
{
    INT mode = 0;
    std::memcpy(&mode, reinterpret_cast<const void*>(block), sizeof(mode));
    // All buttons are enabled first so that the one disabled for the previous mode can be pressed
    // again.
    for (UINT id : kModeBtnIds)
        if (IHVRCtrlBase* button = GetCtrlById(static_cast<int>(id)))
            button->EnableCtrl(TRUE);
    if (mode < 1 || mode > static_cast<INT>(sizeof(kModeBtnIds) / sizeof(kModeBtnIds[0])))
        return;
    // Modes count from 1 and the array from 0, so mode 3 disables kModeBtnIds[2]. The range check
    // above keeps the index within the array.
    if (IHVRCtrlBase* button = GetCtrlById(static_cast<int>(kModeBtnIds[mode - 1])))
        button->EnableCtrl(FALSE);
}
