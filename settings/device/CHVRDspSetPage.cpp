// CHVRDspSetPage: the sound processor's sub page.

#include "settings/device/CHVRDspSetPage.h"

#include "settings/device/DeviceLook.h"
#include "settings/device/DspSetIds.h"
#include "settings/frame/SettingFrameIds.h"

#include "common/CHVRString.h"
#include "common/CAutoLock.h"
#include "host/stCtrlData.h"
#include "host/CtrlMsgCodes.h"
#include "host/ICommSvc.h"
#include "host/IHVRCtrlBase.h"
#include "host/Messages.h"
#include "host/ServiceIds.h"
#include "platform/Debug.h"

#include <cstring>
#include <memory>
#include <new>
#include <string>

using namespace settings::dsp;

namespace {

constexpr RECT kEmptyRect = {0, 0, 0, 0};
constexpr UINT kThumbPosition = 4; // SB_THUMBPOSITION

int Width(const RECT& r)
{
    return r.right - r.left;
}

int Height(const RECT& r)
{
    return r.bottom - r.top;
}

bool IsEmpty(const RECT& r)
{
    return Width(r) <= 0 || Height(r) <= 0;
}

// A band label: the text up to its terminator, at most the label's 260
// units, never beyond them.
std::u16string BandLabel(const WCHAR (&label)[kDspLabelChars])
{
    size_t length = 0;
    while (length < kDspLabelChars && label[length] != 0)
        ++length;
    return std::u16string(label, length);
}

} // namespace

CHVRDspSetPage::CHVRDspSetPage() : m_rcBalanceArea(kBalanceArea)
{
    m_uSubPageID = kSubPageId;
    SetSkinPath(kSkinFile);
    SetLanguagePath(kLangFile);
    SetXMLPath(kLayoutFile);
}

void CHVRDspSetPage::DetachServices()
{
    m_pIAudioSvc.Detach();
    CHVRSettingBase::DetachServices();
}

CHVRDspSetPage::~CHVRDspSetPage()
{
    m_pIAudioSvc.Release();
}

// ---------------------------------------------------------------------------
// Lifecycle

int CHVRDspSetPage::InitPage()
{
    const PageGuard lock(*this);
    if (!m_pIAudioSvc)
        m_pIAudioSvc.Bind({kLibAudioSvc, nullptr, &CLSID_AudioSvc, &IID_IAudioSvc, nullptr},
                          &CHVRPage::OnMcuEventCallBack, this);
    CHVRSettingBase::InitPage();
    if (IHVRCtrlBase* grid = GetCtrlById(kGridId))
        grid->SendCtrlMsg(kBalanceSetMarkerColor, kGridMarkerColour, 0);
    MoveAudioCtrls();
    InitCheckBoxCtrls();
    UpdateTabPage(1);
    if (m_pIAudioSvc)
        m_pIAudioSvc->QueryAudioInfo(kQueryAll, 0);
    HighLightOneBtn(kMenuBtnId);
    return 1;
}

int CHVRDspSetPage::ClosePage()
{
    const PageGuard lock(*this);
    ShowPage(0);
    return 0;
}

int CHVRDspSetPage::ShowPage(int show)
{
    const PageGuard lock(*this);
    return CHVRSettingBase::ShowPage(show);
}

void CHVRDspSetPage::InitLanguage()
{
    CHVRSettingBase::InitLanguage();
    for (const CtrlText& entry : kTexts)
        SetCtrlText(kLangFile, entry.id, entry.text);
    if (m_pIAudioSvc)
        m_pIAudioSvc->QueryAudioInfo(kQueryEffect, 0);
}

void CHVRDspSetPage::CreateCtrls() {}

void CHVRDspSetPage::InitCheckBoxCtrls()
{
    for (UINT id : {kCheckIds[0], kCheckOtherId, kCheckIds[1], kCheckIds[2]})
        if (IHVRCtrlBase* check = GetCtrlById(id))
            check->SendCtrlMsg(kCheckInit, 0, 0);
    for (size_t band = 0; band < kBandCount; ++band)
        if (IHVRCtrlBase* label = GetCtrlById(BandCtrl(band, kBandLabel)))
            label->SetText(kPresetBandLabels[band]);
    for (size_t i = 0; i < kDspReadOuts; ++i)
        if (IHVRCtrlBase* readOut = GetCtrlById(kReadOutBase + kReadOutStride * static_cast<UINT>(i)))
            readOut->EnableCtrl(FALSE);
}

// ---------------------------------------------------------------------------
// Input

LRESULT CHVRDspSetPage::DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam)
{
    const PageGuard lock(*this);
    switch (message) {
    case WM_BTNSTATE: return RouteBtnState(wParam, lParam);
    case WM_COMMAND: {
        const UINT id = LOWORD(wParam);
        if (id >= kTabBtnFirst && id < kTabBtnFirst + kTabCount)
            UpdateTabPage(static_cast<int>(id - kTabBtnFirst));
        return 1;
    }
    case WM_VSCROLL: OnScroll(wParam); return 1;
    default: return CHVRSettingBase::DefWindowProcW(message, wParam, lParam);
    }
}

LRESULT CHVRDspSetPage::RouteBtnState(WPARAM ctrlId, LPARAM state)
{
    BOOL common = FALSE;
    const UINT keyId = GetPageCtrlKeyID(static_cast<UINT>(ctrlId), &common);
    if (keyId == 0)
        return 1;
    if (common) {
        if (!m_pICommSvc)
            return 0;
        if (state == kBtnState1)
            m_pICommSvc->SendKeyState1(keyId);
        else if (state == kBtnState2)
            m_pICommSvc->SendKeyState2(keyId);
        else if (state == kBtnState0)
            m_pICommSvc->SendKeyState0(keyId);
        return 0;
    }
    if (!m_pIAudioSvc)
        return 0;
    if (state == kBtnState1)
        m_pIAudioSvc->SendKeyState1(keyId);
    else if (state == kBtnState2)
        m_pIAudioSvc->SendKeyState2(keyId);
    else if (state == kBtnState0)
        m_pIAudioSvc->SendKeyState0(keyId);
    return 0;
}

// Only the nine band sliders name an item (the band).
void CHVRDspSetPage::OnScroll(WPARAM wParam)
{
    if ((LOWORD(wParam) & 0xFF) != kThumbPosition)
        return;
    const UINT id = HIWORD(wParam);
    const UINT first = BandCtrl(0, kBandSlider);
    if (id < first || (id - first) % kBandStride != 0 || (id - first) / kBandStride >= kBandCount) {
        NKDbgPrintfW(u"CHVRDspSetPage: scroll from control %u, not a band slider\n", id);
        return;
    }
    const UINT band = (id - first) / kBandStride;
    IHVRCtrlBase* slider = GetCtrlById(static_cast<int>(id));
    if (!slider || !m_pIAudioSvc)
        return;
    int position = 0;
    slider->SendCtrlMsg(kSliderGetPos, reinterpret_cast<WPARAM>(&position), 0);
    m_pIAudioSvc->SetAudioValue(band, position);
    if (IHVRCtrlBase* value = GetCtrlById(static_cast<int>(id + 2))) {
        CHVRString text;
        text.Format(u"%d", position - kGainOffset);
        value->SetText(text);
    }
}

// ---------------------------------------------------------------------------
// AudioSvc's reports

LRESULT CHVRDspSetPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const PageGuard lock(*this);
    if (message == WM_HVRSETAUDIOINFO)
        OnHVRSetAudioInfo(static_cast<UINT>(wParam), lParam);
    return 1;
}

LRESULT CHVRDspSetPage::OnHVRSetAudioInfo(UINT code, LPARAM value)
{
    if (code != kDspReport && code != kDspGridSetup)
        return 0;
    if (value == 0) {
        NKDbgPrintfW(u"CHVRDspSetPage: code 0x%X without data, ignored\n", code);
        return 0;
    }
    std::unique_ptr<stDspInfo> info(new (std::nothrow) stDspInfo);
    if (!info)
        return 0;
    std::memcpy(info.get(), reinterpret_cast<const void*>(value), sizeof(stDspInfo));
    if (code == kDspGridSetup) {
        SetUpGrid(*info);
        return 0;
    }
    const int item = info->byItem;
    if (item == kItemAll) {
        for (int each = 0; each <= kItemEffect; ++each)
            ApplyReportItem(*info, each);
    } else if (item <= kItemEffect) {
        ApplyReportItem(*info, item);
    }
    InvalidateBalanceArea();
    return 0;
}

void CHVRDspSetPage::ApplyReportItem(const stDspInfo& info, int item)
{
    if (item < kItemChecksEnd) {
        INT state = 0;
        std::memcpy(&state, info.abyCheck[item], sizeof(state));
        if (IHVRCtrlBase* check = GetCtrlById(kCheckIds[item]))
            check->SendCtrlMsg(kCheckSetState, static_cast<WPARAM>(state), 0);
    } else if (item < kItemReadOutsEnd) {
        const int i = item - kItemChecksEnd;
        if (IHVRCtrlBase* readOut = GetCtrlById(kReadOutBase + kReadOutStride * static_cast<UINT>(i))) {
            CHVRString text;
            text.Format(kReadOutFormats[i], static_cast<int>(info.abyReadOut[2 * i]));
            readOut->SetText(text);
        }
    } else if (item < kItemBandsEnd) {
        ShowBand(info, static_cast<size_t>(item - kItemReadOutsEnd));
    } else if (item == kItemGrid) {
        ShowGridPoint(info);
    } else if (item == kItemEffect) {
        UpdateAudioYinXiao(info.byEffect);
    }
}

void CHVRDspSetPage::ShowBand(const stDspInfo& info, size_t band)
{
    const int maximum = info.abyBand[2 * band];
    const int value = info.abyBand[2 * band + 1];
    if (IHVRCtrlBase* slider = GetCtrlById(BandCtrl(band, kBandSlider))) {
        slider->SendCtrlMsg(kSliderSetRange, 0, maximum);
        slider->SendCtrlMsg(kSliderSetPos, static_cast<WPARAM>(value), value);
    }
    if (IHVRCtrlBase* text = GetCtrlById(BandCtrl(band, kBandValue))) {
        CHVRString gain;
        gain.Format(u"%d", value - kGainOffset);
        text->SetText(gain);
    }
    if (IHVRCtrlBase* label = GetCtrlById(BandCtrl(band, kBandLabel)))
        label->SetText(BandLabel(info.aszBandLabel[band]).c_str());
}

// Row and column count only within 0..n.
void CHVRDspSetPage::ShowGridPoint(const stDspInfo& info)
{
    const int steps = info.byGridSteps;
    if (info.byGridRow > steps || info.byGridColumn > steps) {
        NKDbgPrintfW(u"CHVRDspSetPage: grid point %u,%u outside 0..%d, ignored\n", info.byGridRow,
                     info.byGridColumn, steps);
    } else if (IHVRCtrlBase* grid = GetCtrlById(kGridId)) {
        grid->SendCtrlMsg(kBalanceSetCell, static_cast<WPARAM>(info.byGridRow * (steps + 1) + info.byGridColumn), 0);
    }
    InvalidateBalanceArea();
}

// The grid is made anew from its layout record before the points go in (it
// has no message that removes points).
void CHVRDspSetPage::SetUpGrid(const stDspInfo& info)
{
    RecreateGrid();
    IHVRCtrlBase* grid = GetCtrlById(kGridId);
    const int steps = info.byGridSteps;
    RECT rect = kEmptyRect;
    if (grid)
        grid->GetCtrlRect(&rect);
    const int cell = steps == 0 ? 0 : Width(rect) / steps;
    const int x0 = rect.left + (Width(rect) - cell * steps) / 2;
    const int y0 = rect.top + (Height(rect) - cell * steps) / 2;
    if (grid) {
        for (int j = 0; j <= steps; ++j) {
            for (int k = 0; k <= steps; ++k) {
                POINT point = {x0 + k * cell, y0 + j * cell};
                grid->SendCtrlMsg(kBalanceAddPoint, reinterpret_cast<WPARAM>(&point), sizeof(point));
            }
        }
    }
    InvalidateBalanceArea();
}

void CHVRDspSetPage::RecreateGrid()
{
    stCtrlData data;
    if (!GetCtrlXmlData(nullptr, kGridId, data)) {
        NKDbgPrintfW(u"CHVRDspSetPage: the layout has no balance grid\n");
        return;
    }
    CreateCtrlFromData(&data, m_uSubPageID);
    data.Release();
    if (IHVRCtrlBase* grid = GetCtrlById(kGridId))
        grid->SendCtrlMsg(kBalanceSetMarkerColor, kGridMarkerColour, 0);
}

void CHVRDspSetPage::UpdateAudioYinXiao(long effect)
{
    const int entry = effect >= 0 && effect <= kEffectLast ? kEffectFirstText + static_cast<int>(effect)
                                                           : kEffectFirstText;
    SetCtrlText(kLangFile, kEffectNameId, entry);
}

void CHVRDspSetPage::InvalidateBalanceArea()
{
    InvalidateRect(m_hWnd, &m_rcBalanceArea, FALSE);
}

// ---------------------------------------------------------------------------
// Layout and tabs

void CHVRDspSetPage::MoveAudioCtrls()
{
    RECT area = kBandArea;
    if (IHVRCtrlBase* layoutArea = GetCtrlById(kBandAreaId))
        layoutArea->GetCtrlArea(&area);

    int colW = kColWidth;
    int btnH = kBtnHeight;
    int sliderW = kSliderWidth;
    int sliderH = kSliderHeight;
    RECT templ = kEmptyRect;
    if (IHVRCtrlBase* upper = GetCtrlById(BandCtrl(0, kBandUpper))) {
        upper->GetCtrlArea(&templ);
        if (!IsEmpty(templ)) {
            colW = Width(templ);
            btnH = Height(templ);
            upper->MoveCtrl(0, 0, 0, 0);
        }
    }
    if (IHVRCtrlBase* slider = GetCtrlById(BandCtrl(0, kBandSlider))) {
        slider->GetCtrlArea(&templ);
        if (!IsEmpty(templ)) {
            sliderW = Width(templ);
            sliderH = Height(templ);
            slider->MoveCtrl(0, 0, 0, 0);
        }
    }

    const int bands = static_cast<int>(kBandCount);
    const int gapX = (Width(area) - bands * colW) / (bands + 1);
    const int gapY = (Height(area) - 2 * btnH - sliderH - kValueReserve) / 4;
    int x = area.left + gapX;
    const int y0 = area.top + gapY;
    for (size_t band = 0; band < kBandCount; ++band) {
        if (IHVRCtrlBase* upper = GetCtrlById(BandCtrl(band, kBandUpper)))
            upper->MoveCtrl(x, y0, colW, btnH);
        if (IHVRCtrlBase* value = GetCtrlById(BandCtrl(band, kBandValue)))
            value->MoveCtrl(x - sliderW - kValueGap, y0 + btnH + gapY + sliderH / 2 - kValueRaise, colW,
                            kValueHeight);
        if (IHVRCtrlBase* slider = GetCtrlById(BandCtrl(band, kBandSlider))) {
            slider->MoveCtrl(x + (colW - sliderW) / 2, y0 + btnH + gapY, sliderW, sliderH);
            slider->EnableCtrl(FALSE);
            slider->SendCtrlMsg(kSliderSetup8, 1, 1);
            slider->SendCtrlMsg(kSliderSetup9, 1, 0);
        }
        if (IHVRCtrlBase* lower = GetCtrlById(BandCtrl(band, kBandLower)))
            lower->MoveCtrl(x, y0 + btnH + 2 * gapY + sliderH, colW, btnH);
        if (IHVRCtrlBase* label = GetCtrlById(BandCtrl(band, kBandLabel)))
            label->MoveCtrl(x - gapX / 2, y0 + 2 * btnH + 2 * gapY + sliderH, colW + gapX, kLabelHeight);
        x += colW + gapX;
    }
}

void CHVRDspSetPage::ShowRange(UINT first, UINT last, bool show)
{
    for (UINT id = first; id <= last; ++id)
        if (IHVRCtrlBase* control = GetCtrlById(static_cast<int>(id)))
            control->ShowCtrl(show ? settings::kCtrlShow : settings::kCtrlHide);
}

void CHVRDspSetPage::UpdateTabPage(int tab)
{
    for (int i = 0; i < kTabCount; ++i)
        if (IHVRCtrlBase* button = GetCtrlById(static_cast<int>(kTabBtnFirst) + i))
            button->EnableCtrl(TRUE);
    if (tab >= 0 && tab < kTabCount)
        if (IHVRCtrlBase* chosen = GetCtrlById(static_cast<int>(kTabBtnFirst) + tab))
            chosen->EnableCtrl(FALSE);

    struct TabRanges {
        IdRange hidden[4];
        size_t hiddenCount;
        IdRange shown[2];
        size_t shownCount;
    };
    static constexpr TabRanges kTabs[kTabCount] = {
        {{kBandsRange, kEffectRange, kChecksRange, kSwitchesRange}, 4, {kGridRange}, 1},
        {{kChecksRange, kSwitchesRange, kGridRange}, 3, {kBandsRange, kEffectRange}, 2},
        {{kGridRange, kBandsRange, kEffectRange}, 3, {kChecksRange, kSwitchesRange}, 2},
    };
    if (tab >= 0 && tab < kTabCount) {
        const TabRanges& ranges = kTabs[tab];
        for (size_t i = 0; i < ranges.hiddenCount; ++i)
            ShowRange(ranges.hidden[i].first, ranges.hidden[i].last, false);
        for (size_t i = 0; i < ranges.shownCount; ++i)
            ShowRange(ranges.shown[i].first, ranges.shown[i].last, true);
    }
    InvalidateBalanceArea();
}
