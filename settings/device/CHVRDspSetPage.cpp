// CHVRDspSetPage: the sound processor's sub page.

#include "settings/device/CHVRDspSetPage.h"

#include "settings/device/DeviceLook.h"
#include "settings/device/DspSetIds.h"
#include "settings/frame/SettingFrameIds.h"
#include "settings/frame/SettingPageParts.h"

#include "common/CHVRString.h"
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

using settings::RectHeight;
using settings::RectWidth;

// A band label: the text up to its terminator, at most the label's 260
// units, never beyond them.
std::u16string BandLabel(const WCHAR (&label)[kDspLabelChars])
{
    // The length is tested before the unit is read, so a label that fills all its units ends at
    // kDspLabelChars and the unit after it is not touched.
    size_t length = 0;
    while (length < kDspLabelChars && label[length] != 0)
        ++length;
    return std::u16string(label, length);
}

} // namespace

// The rectangle starts as the constant kBalanceArea and serves InvalidateBalanceArea as the region
// to repaint.
CHVRDspSetPage::CHVRDspSetPage()
    : CHVRAudioSvcPage(kSubPageId, kSkinFile, kLangFile, kLayoutFile), m_rcBalanceArea(kBalanceArea)
{
}

CHVRDspSetPage::~CHVRDspSetPage()
{
    // This runs before the base class's destructor, so the audio service is let go while the base
    // part of the page still exists.
    m_pIAudioSvc.Release();
}

// ---------------------------------------------------------------------------
// Lifecycle

int CHVRDspSetPage::InitPage()
{
    // Held through the whole set-up, so a report from another thread waits in WindowProc until the
    // controls are placed and the first tab is chosen.
    const PageGuard lock(*this);
    // The result is not looked at. Each direct use of the service in this file tests m_pIAudioSvc
    // first, so the page is still set up when the binding fails, only without reported values.
    BindAudioSvc();
    CHVRSettingBase::InitPage();
    if (IHVRCtrlBase* grid = GetCtrlById(kGridId))
        grid->SendCtrlMsg(kBalanceSetMarkerColor, kGridMarkerColour, 0);
    MoveAudioCtrls();
    InitCheckBoxCtrls();
    // Tab 1, the equaliser with the effect name, is the one shown first; the grid and the check
    // boxes start hidden.
    UpdateTabPage(1);
    // The query comes last, so the answers meet controls that already have their place, their
    // initial state and their tab.
    if (m_pIAudioSvc)
        m_pIAudioSvc->QueryAudioInfo(kQueryAll, 0);
    HighLightOneBtn(kMenuBtnId);
    return 1;
}

void CHVRDspSetPage::InitLanguage()
{
    CHVRSettingBase::InitLanguage();
    for (const CtrlText& entry : kTexts)
        SetCtrlText(kLangFile, entry.id, entry.text);
    // The effect name is a language text chosen by the reported number, and the page does not keep
    // that number. Asking again brings a report that writes the name in the language now in use.
    if (m_pIAudioSvc)
        m_pIAudioSvc->QueryAudioInfo(kQueryEffect, 0);
}

void CHVRDspSetPage::CreateCtrls() {}

void CHVRDspSetPage::InitCheckBoxCtrls()
{
    // Besides the three boxes that reports address through kCheckIds, kCheckOtherId gets the same
    // initial state.
    for (UINT id : {kCheckIds[0], kCheckOtherId, kCheckIds[1], kCheckIds[2]})
        if (IHVRCtrlBase* check = GetCtrlById(id))
            check->SendCtrlMsg(kCheckInit, 0, 0);
    // The preset labels stand until a report for the band brings its own text, which ShowBand puts
    // in their place.
    for (size_t band = 0; band < kBandCount; ++band)
        if (IHVRCtrlBase* label = GetCtrlById(BandCtrl(band, kBandLabel)))
            label->SetText(kPresetBandLabels[band]);
    // Read-outs only display reported values, so they are disabled as input.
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
    case WM_BTNSTATE: return RouteAudioKey(wParam, lParam);
    case WM_COMMAND: {
        // Tab buttons have consecutive ids, so the distance from kTabBtnFirst is the tab number
        // that UpdateTabPage expects. Other commands end here as well and do not reach the base.
        const UINT id = LOWORD(wParam);
        if (id >= kTabBtnFirst && id < kTabBtnFirst + kTabCount)
            UpdateTabPage(static_cast<int>(id - kTabBtnFirst));
        return 1;
    }
    case WM_VSCROLL: OnScroll(wParam); return 1;
    default: return CHVRSettingBase::DefWindowProcW(message, wParam, lParam);
    }
}

// Only the nine band sliders name an item (the band).
void CHVRDspSetPage::OnScroll(WPARAM wParam)
{
    // SendSliderValue fills in band and position. When it returns false they name no band, and the
    // shown value stays as it was.
    UINT band = 0;
    int position = 0;
    if (!SendSliderValue(wParam, BandCtrl(0, kBandSlider), kBandStride, kBandCount, nullptr, band, position))
        return;
    // The text follows the drag without waiting for a report. It subtracts the same kGainOffset as
    // ShowBand, so both show one number for one position; a position equal to kGainOffset reads 0.
    settings::ShowNumber(GetCtrlById(BandCtrl(band, kBandValue)), position - kGainOffset);
}

// ---------------------------------------------------------------------------
// AudioSvc's reports

LRESULT CHVRDspSetPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const PageGuard lock(*this);
    if (message == WM_HVRSETAUDIOINFO)
        OnHVRSetAudioInfo(static_cast<UINT>(wParam), lParam);
    // The answer is 1 for each message, whether or not it was a report and whatever
    // OnHVRSetAudioInfo returned.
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
    // An allocation that fails gives null instead of an exception, and the report is then dropped
    // without touching a control.
    std::unique_ptr<stDspInfo> info(new (std::nothrow) stDspInfo);
    if (!info)
        return 0;
    // The value is the address of the sender's block. A full stDspInfo is copied whatever the
    // item, so the sender must supply the whole block even for a report of one item.
    std::memcpy(info.get(), reinterpret_cast<const void*>(value), sizeof(stDspInfo));
    // Only the step count is used from a set-up block; its other fields are not applied to
    // controls.
    if (code == kDspGridSetup) {
        SetUpGrid(*info);
        return 0;
    }
    // An item number beyond kItemEffect that is not kItemAll changes no control, but the balance
    // area is still repainted.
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
    // Item numbers form adjoining ranges: checks, read-outs, bands, then the grid and the effect.
    // Each test relies on the earlier ones having failed, and subtracting the previous range's end
    // gives the index inside the range, so the order of the branches must stay.
    if (item < kItemChecksEnd) {
        INT state = 0;
        // The state lies in the block as bytes; copying them into an INT avoids reading it through
        // a pointer that may not be aligned.
        std::memcpy(&state, info.abyCheck[item], sizeof(state));
        if (IHVRCtrlBase* check = GetCtrlById(kCheckIds[item]))
            check->SendCtrlMsg(kCheckSetState, static_cast<WPARAM>(state), 0);
    } else if (item < kItemReadOutsEnd) {
        const int i = item - kItemChecksEnd;
        if (IHVRCtrlBase* readOut = GetCtrlById(kReadOutBase + kReadOutStride * static_cast<UINT>(i))) {
            CHVRString text;
            // Each read-out takes two bytes of the block and the first is the one shown: read-out
            // 2 comes from abyReadOut[4].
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
    // Every band has a pair of bytes, the maximum and then the value: band 4 uses bytes 8 and 9.
    const int maximum = info.abyBand[2 * band];
    const int value = info.abyBand[2 * band + 1];
    if (IHVRCtrlBase* slider = GetCtrlById(BandCtrl(band, kBandSlider))) {
        // The range goes first, so the position is set against the maximum that came with it and
        // not an earlier one.
        slider->SendCtrlMsg(kSliderSetRange, 0, maximum);
        slider->SendCtrlMsg(kSliderSetPos, static_cast<WPARAM>(value), value);
    }
    settings::ShowNumber(GetCtrlById(BandCtrl(band, kBandValue)), value - kGainOffset);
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
        // Cells are numbered row by row, and n steps make n + 1 points a side. With 4 steps, row 2
        // and column 3 give 2 * 5 + 3 = 13, and the last point is 4 * 5 + 4 = 24.
        grid->SendCtrlMsg(kBalanceSetCell, static_cast<WPARAM>(info.byGridRow * (steps + 1) + info.byGridColumn), 0);
    }
    InvalidateBalanceArea();
}

// The grid is made anew from its layout record before the points go in (it
// has no message that removes points).
void CHVRDspSetPage::SetUpGrid(const stDspInfo& info)
{
    RecreateGrid();
    // The grid is looked up after RecreateGrid, because a pointer taken before it would name the
    // replaced control.
    settings::AddGridPoints(GetCtrlById(kGridId), info.byGridSteps);
    InvalidateBalanceArea();
}

// The grid made anew is shown; it keeps the old one's look, which the tab
// shown gave it (the grid's tab may be another).
void CHVRDspSetPage::RecreateGrid()
{
    IHVRCtrlBase* old = GetCtrlById(kGridId);
    // This must be read before the control is remade. A page without an old grid counts as shown,
    // so the new one is left visible.
    const bool shown = !old || old->IsCtrlShown() != 0;
    if (!RemakeCtrlFromLayout(kGridId)) {
        NKDbgPrintfW(u"CHVRDspSetPage: the layout has no balance grid\n");
        return;
    }
    IHVRCtrlBase* grid = GetCtrlById(kGridId);
    if (!grid)
        return;
    // InitPage gave the marker colour to the earlier control, so the new one needs it again.
    grid->SendCtrlMsg(kBalanceSetMarkerColor, kGridMarkerColour, 0);
    if (!shown)
        grid->ShowCtrl(settings::kCtrlHide);
}

void CHVRDspSetPage::UpdateAudioYinXiao(long effect)
{
    SetCtrlText(kLangFile, kEffectNameId, settings::EffectTextEntry(effect, kEffectFirstText, kEffectLast));
}

void CHVRDspSetPage::InvalidateBalanceArea()
{
    // FALSE leaves the background unerased; the area is only marked here and is drawn with the
    // next paint message.
    InvalidateRect(m_hWnd, &m_rcBalanceArea, FALSE);
}

// ---------------------------------------------------------------------------
// Layout and tabs

void CHVRDspSetPage::MoveAudioCtrls()
{
    // The constant area is the fallback, used when the layout has no control that marks the band
    // area.
    RECT area = kBandArea;
    if (IHVRCtrlBase* layoutArea = GetCtrlById(kBandAreaId))
        layoutArea->GetCtrlArea(&area);

    int colW = kColWidth;
    int btnH = kBtnHeight;
    int sliderW = kSliderWidth;
    int sliderH = kSliderHeight;
    // Band 0's upper button and slider give the size for all nine columns; the constants above are
    // the starting values.
    settings::TakeTemplateSize(GetCtrlById(BandCtrl(0, kBandUpper)), colW, btnH);
    settings::TakeTemplateSize(GetCtrlById(BandCtrl(0, kBandSlider)), sliderW, sliderH);

    const int bands = static_cast<int>(kBandCount);
    // The width left over is split into one gap more than there are columns. An area 1000 wide
    // with nine columns of 60 gives (1000 - 540) / 10 = 46, so columns start at 46, 152, 258 and
    // so on from the left edge. Division drops any remainder, which stays at the right.
    const int gapX = (RectWidth(area) - bands * colW) / (bands + 1);
    // Both button rows, the slider and a reserve are taken off the height before it is split in
    // four. A height of 400 with buttons of 40, a slider of 200 and a reserve of 20 gives gaps of
    // 25.
    const int gapY = (RectHeight(area) - 2 * btnH - sliderH - kValueReserve) / 4;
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
            settings::SetUpLevelSlider(*slider);
        }
        if (IHVRCtrlBase* lower = GetCtrlById(BandCtrl(band, kBandLower)))
            lower->MoveCtrl(x, y0 + btnH + 2 * gapY + sliderH, colW, btnH);
        // The label takes half a gap on either side of its column, so neighbouring labels meet
        // edge to edge without overlapping.
        if (IHVRCtrlBase* label = GetCtrlById(BandCtrl(band, kBandLabel)))
            label->MoveCtrl(x - gapX / 2, y0 + 2 * btnH + 2 * gapY + sliderH, colW + gapX, kLabelHeight);
        // The step is taken even when a column lacks controls, so the other columns keep their
        // places.
        x += colW + gapX;
    }
}

void CHVRDspSetPage::ShowRange(UINT first, UINT last, bool show)
{
    // The last id is included, and ids without a control are passed over, so a range may have
    // holes.
    for (UINT id = first; id <= last; ++id)
        if (IHVRCtrlBase* control = GetCtrlById(static_cast<int>(id)))
            control->ShowCtrl(show ? settings::kCtrlShow : settings::kCtrlHide);
}

void CHVRDspSetPage::UpdateTabPage(int tab)
{
    // All tab buttons are enabled first, then the chosen one is disabled so it cannot be pressed
    // again. A tab number out of range leaves all of them enabled and the visible controls
    // unchanged.
    for (int i = 0; i < kTabCount; ++i)
        if (IHVRCtrlBase* button = GetCtrlById(static_cast<int>(kTabBtnFirst) + i))
            button->EnableCtrl(TRUE);
    if (tab >= 0 && tab < kTabCount)
        if (IHVRCtrlBase* chosen = GetCtrlById(static_cast<int>(kTabBtnFirst) + tab))
            chosen->EnableCtrl(FALSE);

    // The counts say how many entries of each array are in use, as the tabs list different numbers
    // of ranges; unused entries must not be walked as if they named controls.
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
        // Hiding goes before showing, so an id that lay in both a hidden and a shown range would
        // end up visible.
        for (size_t i = 0; i < ranges.hiddenCount; ++i)
            ShowRange(ranges.hidden[i].first, ranges.hidden[i].last, false);
        for (size_t i = 0; i < ranges.shownCount; ++i)
            ShowRange(ranges.shown[i].first, ranges.shown[i].last, true);
    }
    InvalidateBalanceArea();
}
