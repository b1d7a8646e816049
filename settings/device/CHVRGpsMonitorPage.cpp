// CHVRGpsMonitorPage: the GPS monitor sub page.

#include "settings/device/CHVRGpsMonitorPage.h"

#include "settings/device/DeviceLook.h"
#include "settings/device/GpsMonitorIds.h"
#include "settings/frame/SettingFrameIds.h"
#include "settings/frame/SettingPageParts.h"

#include "common/CHVRString.h"
#include "host/CtrlKinds.h"
#include "host/CtrlMsgCodes.h"
#include "host/GpsBlocks.h"
#include "host/IHVRCtrlBase.h"
#include "host/IHostProcessor.h"
#include "host/Messages.h"
#include "platform/Debug.h"

#include <vector>

using namespace settings::gps;

// Shows GPS records as text, binds the processor's GPS monitor to the page's window and runs a
// timed progress display during a GPS reset. CreateCtrls starts a scan timer whose tick calls
// ScanBaud to bind; StartReset starts a progress timer whose ticks call ResetProgress until the
// display is finished. Records travel from WindowProc through OnSettingInfo to UpdateDisplay.
// Timer callbacks carry no object, so both timers find the page through this static pointer, which
// names the page constructed last.
CHVRGpsMonitorPage* CHVRGpsMonitorPage::m_pMonitor = nullptr;
// Static, so the mark is shared between page objects and outlives each of them; ScanBaud sets it
// after binding.
int CHVRGpsMonitorPage::m_bBindWnd = 0;

CHVRGpsMonitorPage::CHVRGpsMonitorPage()
    : m_uScanTimer(0), m_uProgressTimer(0), m_nProgress(0), m_rcMonitor(kMonitorArea)
{
    m_uSubPageID = kSubPageId;
    for (size_t i = 0; i < 5; ++i)
        m_crMonitor[i] = kMonitorColours[i];
    m_pMonitor = this;
}

CHVRGpsMonitorPage::~CHVRGpsMonitorPage()
{
    // The timers are stopped before the pointer is cleared; a tick that still arrives afterwards
    // finds null and returns.
    settings::StopPageTimer(m_uScanTimer);
    settings::StopPageTimer(m_uProgressTimer);
    // A page constructed later has already put itself here, and destroying the older one must not
    // cut off its ticks.
    if (m_pMonitor == this)
        m_pMonitor = nullptr;
}

int CHVRGpsMonitorPage::InitPage()
{
    const PageGuard lock(*this);
    return CHVRSettingBase::InitPage();
}

int CHVRGpsMonitorPage::ClosePage()
{
    const PageGuard lock(*this);
    ShowPage(0);
    return 0;
}

int CHVRGpsMonitorPage::ShowPage(int show)
{
    const PageGuard lock(*this);
    SetTitleText(kTitleLangFile, kTitleText);
    return CHVRSettingBase::ShowPage(show);
}

// Writes the bare labels, which removes any values UpdateDisplay had appended; they come back with
// the next record. Both a language change and a reset rely on this.
void CHVRGpsMonitorPage::ShowLabels()
{
    for (const ReadOut& readOut : kReadOuts)
        SetCtrlText(settings::kSettingLangFile, readOut.id, readOut.label);
}

void CHVRGpsMonitorPage::InitLanguage()
{
    ShowLabels();
    CHVRSettingBase::InitLanguage();
}

// ---------------------------------------------------------------------------
// Controls

void CHVRGpsMonitorPage::CreateCtrls()
{
    CHVRSettingBase::CreateCtrls();
    HighLightOneBtn(kMenuBtnId);
    SetSkinPath(kSkinFile);
    const LOGFONTW font = settings::MakeDeviceFont(kFontHeight, kFontWeight);
    // The box holds left, top, width and height: 5, 5, 200, 40 becomes 5, 5, 205, 45. The result
    // is null when no control was made, so callers test it before use.
    auto make = [this](const GUID& kind, UINT id, const RECT& box, std::vector<int> images) {
        RECT rect = {box.left, box.top, box.left + box.right, box.top + box.bottom};
        IHVRCtrlBase* control = nullptr;
        CreateCtrl(m_uPageID, m_uSubPageID, m_pfnCtrlCallBack, m_pCallBackParam, m_hWnd, &control, kind, id, &rect,
                   m_szSkinPath, std::move(images));
        return control;
    };

    make(CtrlKindImage, kBackId, kBackRect, {kBackImage});
    for (const ReadOut& readOut : kReadOuts) {
        if (IHVRCtrlBase* text = make(CtrlKindText, readOut.id, readOut.rect, {})) {
            text->SetTextFont(1, &font);
            text->SetTextFormat(kLeftFormat);
            SetCtrlText(settings::kSettingLangFile, readOut.id, readOut.label);
        }
    }
    make(CtrlKindButton, kResetId, kResetRect,
         {kResetImages[0], kResetImages[1], kResetImages[2], kResetImages[3]});
    if (IHVRCtrlBase* box = make(CtrlKindTextBox, kTextBoxId, kTextBoxRect, {})) {
        box->SetTextFont(1, &font);
        box->SendCtrlMsg(kTextBoxSetup1027, kTextBoxLimit, 0);
    }
    // The cover and the progress bar are created hidden; StartReset shows them and ResetProgress
    // hides them again.
    if (IHVRCtrlBase* cover = make(CtrlKindImage, kCoverId, kCoverRect, {kCoverImage}))
        cover->ShowCtrl(settings::kCtrlHide);
    if (IHVRCtrlBase* progress = make(CtrlKindSlider, kProgressId, kProgressRect,
                                      {kProgressImages[0], kProgressImages[1]})) {
        progress->SendCtrlMsg(kSliderSetup8, 0, 0);
        progress->SendCtrlMsg(kSliderSetRange, 0, kProgressMax);
        progress->ShowCtrl(settings::kCtrlHide);
    }

    // Binding is left to the first timer tick instead of being done while the controls are still
    // being created.
    settings::StartPageTimer(m_uScanTimer, 0, kScanDelayMs, &CHVRGpsMonitorPage::OnMonitorTimer);
}

// ---------------------------------------------------------------------------
// Timers

void CALLBACK CHVRGpsMonitorPage::OnMonitorTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time)
{
    CHVRGpsMonitorPage* page = m_pMonitor;
    if (!page || timerId == 0)
        return;
    const PageGuard lock(*page);
    // Both timers share this callback and are told apart by id; an id matching neither field is
    // ignored.
    if (timerId == page->m_uScanTimer) {
        page->ScanBaud();
        // One tick is enough: the timer stops whether or not ScanBaud bound the window.
        settings::StopPageTimer(page->m_uScanTimer);
    } else if (timerId == page->m_uProgressTimer) {
        page->ResetProgress();
    }
}

void CHVRGpsMonitorPage::ScanBaud()
{
    if (!m_spProcessor)
        return;
    // Binds only when the state query gives 0 and no earlier bind has been marked.
    if (m_spProcessor->GetGpsState(kGpsStateQuery) != 0 || m_bBindWnd)
        return;
    m_spProcessor->BindGpsMonitor(m_hWnd, m_crMonitor[0], m_crMonitor[1], m_crMonitor[2], m_crMonitor[3],
                                  m_crMonitor[4], m_rcMonitor);
    m_bBindWnd = 1;
}

void CHVRGpsMonitorPage::ResetProgress()
{
    // The count moves on even when the progress control is missing, so the reset still ends and
    // the button is enabled again.
    ++m_nProgress;
    IHVRCtrlBase* progress = GetCtrlById(static_cast<int>(kProgressId));
    if (progress)
        progress->SendCtrlMsg(kSliderSetLevel, static_cast<WPARAM>(m_nProgress), 0);
    // StartReset begins at 1, so the display ends after kProgressSteps - 1 ticks; with 10 steps
    // that would be the ninth.
    if (m_nProgress < kProgressSteps)
        return;
    m_nProgress = 0;
    settings::StopPageTimer(m_uProgressTimer);
    if (progress)
        progress->ShowCtrl(settings::kCtrlHide);
    if (IHVRCtrlBase* cover = GetCtrlById(static_cast<int>(kCoverId)))
        cover->ShowCtrl(settings::kCtrlHide);
    if (IHVRCtrlBase* reset = GetCtrlById(static_cast<int>(kResetId)))
        reset->EnableCtrl(TRUE);
}

// A press during a reset starts it again from step 1.
void CHVRGpsMonitorPage::StartReset()
{
    if (IHVRCtrlBase* reset = GetCtrlById(static_cast<int>(kResetId)))
        reset->EnableCtrl(FALSE);
    ShowLabels();
    if (!m_spProcessor)
        return;
    m_nProgress = 1;
    if (IHVRCtrlBase* progress = GetCtrlById(static_cast<int>(kProgressId))) {
        progress->SendCtrlMsg(kSliderSetLevel, 1, 0);
        progress->ShowCtrl(settings::kCtrlShow);
    }
    if (IHVRCtrlBase* cover = GetCtrlById(static_cast<int>(kCoverId)))
        cover->ShowCtrl(settings::kCtrlShow);
    // Paints the pending changes now, so the cover and progress bar are on screen before ResetGps
    // is called, however long that call takes.
    UpdateWindow(m_hWnd);
    m_spProcessor->ResetGps();
    // Started after ResetGps returns, so the time spent in that call does not count as progress.
    settings::StartPageTimer(m_uProgressTimer, 0, kProgressTickMs, &CHVRGpsMonitorPage::OnMonitorTimer);
}

LRESULT CHVRGpsMonitorPage::DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam)
{
    const PageGuard lock(*this);
    if (message == WM_COMMAND && LOWORD(wParam) == kResetId)
        StartReset();
    // The reset press is passed on as well, so the base sees every message, handled here or not.
    return CHVRSettingBase::DefWindowProcW(message, wParam, lParam);
}

// ---------------------------------------------------------------------------
// Records

LRESULT CHVRGpsMonitorPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const PageGuard lock(*this);
    if (message == WM_HVRSETTINGINFO)
        OnSettingInfo(static_cast<UINT>(wParam), lParam);
    return 1;
}

LRESULT CHVRGpsMonitorPage::OnSettingInfo(UINT code, LPARAM value)
{
    if (code != kSettingGpsRecord)
        return 0;
    if (value == 0) {
        NKDbgPrintfW(u"CHVRGpsMonitorPage: record without data, ignored\n");
        return 0;
    }
    // The value must point to a complete stGpsMonDatas. It is passed by value, so UpdateDisplay
    // works on its own copy of the record.
    UpdateDisplay(*reinterpret_cast<const stGpsMonDatas*>(value));
    return 0;
}

void CHVRGpsMonitorPage::UpdateDisplay(stGpsMonDatas record)
{
    if (!m_spProcessor)
        return;
    if (IHVRCtrlBase* box = GetCtrlById(static_cast<int>(kTextBoxId))) {
        const LPCWSTR text = record.astrData[kTextBoxString];
        box->SendCtrlMsg(kTextBoxAddText, reinterpret_cast<WPARAM>(text), 0);
        box->SetText(text);
    }
    m_spProcessor->OnGpsDataShown();
    // Each read-out names its string in the record by index; a missing control is skipped and the
    // others are still updated.
    for (const ReadOut& readOut : kReadOuts) {
        IHVRCtrlBase* text = GetCtrlById(static_cast<int>(readOut.id));
        if (!text)
            continue;
        CHVRString shown;
        // Label and value are joined without a separator: "Sats:" and "7" give "Sats:7", so any
        // gap must be part of the label. The cast gives the variadic call the plain pointer that
        // %s expects.
        shown.Format(u"%s%s", GetLanguageFileText(settings::kSettingLangFile, readOut.label),
                     static_cast<LPCWSTR>(record.astrData[readOut.string]));
        text->SetText(shown);
    }
}
