// CHVRTriColorLightSetPage: the key-light colour sub page.

#include "settings/device/CHVRTriColorLightSetPage.h"

#include "settings/device/DeviceLook.h"
#include "settings/device/TriColorLightIds.h"
#include "settings/frame/SettingFrameIds.h"

#include "common/CHVRString.h"
#include "host/CtrlKinds.h"
#include "host/CtrlMsgCodes.h"
#include "host/ICommSvc.h"
#include "host/IHVRCtrlBase.h"
#include "host/ISettingSvc.h"
#include "host/ISettingSvcData.h"
#include "host/Messages.h"
#include "host/SettingBlocks.h"
#include "platform/Debug.h"
#include "platform/Rect.h"

#include <cstring>
#include <vector>

using namespace settings::keylight;

namespace {

// ShowColorIdx gives the frame this rectangle to hide it, since without width or height nothing of
// it is left to see. CreateCtrls also builds the frame with it, so no cell looks chosen until one
// is known.
constexpr RECT kEmptyRect = {0, 0, 0, 0};

// Turns a box, whose right and bottom fields hold a width and a height, into real edges: {10, 20,
// 30, 40} becomes {10, 20, 40, 60}. The bar rectangles are stored as such boxes, while
// kPaletteRect goes to CreateCtrl as it stands.
RECT FromBox(const RECT& box)
{
    return {box.left, box.top, box.left + box.right, box.top + box.bottom};
}

// The four edges themselves are outside, so a point exactly on kPaletteLeft picks no cell.
// ShowColorIdx relies on this check before it divides: integer division rounds towards zero, so a
// point just left of the palette would otherwise count as column 0.
bool InPalette(int x, int y)
{
    return x > kPaletteLeft && x < kPaletteRight && y > kPaletteTop && y < kPaletteBottom;
}

// One pixel around the cell on each side.
RECT FrameOf(int column, int row)
{
    // Cells lie kCellSize apart and the frame is kCellSize + 2 wide and high. Column 2, for
    // instance, runs from kPaletteLeft + 2 * kCellSize - 1 to kPaletteLeft + 3 * kCellSize + 1.
    return {kPaletteLeft - 1 + kCellSize * column, kPaletteTop - 1 + kCellSize * row,
            kPaletteLeft + kCellSize + 1 + kCellSize * column, kPaletteTop + kCellSize + 1 + kCellSize * row};
}

} // namespace

CHVRTriColorLightSetPage::CHVRTriColorLightSetPage()
{
    m_uSubPageID = kSubPageId;
    SetSkinPath(kSkinFile);
}

CHVRTriColorLightSetPage::~CHVRTriColorLightSetPage() = default;

int CHVRTriColorLightSetPage::InitPage()
{
    const PageGuard lock(*this);
    return CHVRSettingBase::InitPage();
}

int CHVRTriColorLightSetPage::ClosePage()
{
    // ShowPage takes the page lock again while it is held here, so the lock must let the same
    // thread enter twice.
    const PageGuard lock(*this);
    ShowPage(0);
    return 0;
}

int CHVRTriColorLightSetPage::ShowPage(int show)
{
    const PageGuard lock(*this);
    SetTitleText(settings::kSettingLangFile, kTitleText);
    return CHVRSettingBase::ShowPage(show);
}

void CHVRTriColorLightSetPage::InitLanguage()
{
    SetTitleText(settings::kSettingLangFile, kTitleText);
    SetCtrlText(kLabelLangFile, kBars[1].labelId, kBars[1].labelText);
    SetCtrlText(kLabelLangFile, kBars[0].labelId, kBars[0].labelText);
    SetCtrlText(kLabelLangFile, kBars[2].labelId, kBars[2].labelText);
    CHVRSettingBase::InitLanguage();
}

// ---------------------------------------------------------------------------
// Controls

void CHVRTriColorLightSetPage::CreateCtrls()
{
    CHVRSettingBase::CreateCtrls();
    HighLightOneBtn(kMenuBtnId);
    // The CreateCtrl calls below all read m_szSkinPath, so the skin path has to be in place before
    // the first of them.
    SetSkinPath(kSkinFile);
    SetTitleText(settings::kSettingLangFile, kTitleText);

    // Starts as unknown so that without the data service the bars are still built, only with no
    // position and no number.
    INT values[kBarCount] = {kUnknown, kUnknown, kUnknown};
    if (m_pISettingSvcData)
        m_pISettingSvcData->GetSettingData(kDataValues, values, sizeof(values));
    for (size_t bar = 0; bar < kBarCount; ++bar)
        CreateBar(bar, values[bar]);

    RECT rect = kPaletteRect;
    IHVRCtrlBase* palette = nullptr;
    CreateCtrl(m_uPageID, m_uSubPageID, m_pfnCtrlCallBack, m_pCallBackParam, m_hWnd, &palette, CtrlKindImage,
               kPaletteId, &rect, m_szSkinPath, std::vector<int>{kPaletteImage});
    rect = kEmptyRect;
    IHVRCtrlBase* frame = nullptr;
    CreateCtrl(m_uPageID, m_uSubPageID, m_pfnCtrlCallBack, m_pCallBackParam, m_hWnd, &frame, CtrlKindButton, kFrameId,
               &rect, m_szSkinPath, std::vector<int>{kFrameImage, kFrameImage});

    if (m_pISettingSvcData) {
        // This comes after the frame is created because ShowColorIdx looks the frame up by its id
        // and does nothing for a service cell when it is absent. If either half is still unknown,
        // the frame keeps its empty rectangle.
        INT cell[2] = {kUnknown, kUnknown};
        m_pISettingSvcData->GetSettingData(kDataCell, cell, sizeof(cell));
        if (cell[0] != kUnknown && cell[1] != kUnknown)
            ShowColorIdx(cell[0], cell[1], true);
    }
    ShowOnePage(kMenuBtnId);
}

// Builds one bar from its kBars entry: two buttons with their keys, a slider, a label and a
// number. The value only sets the first display; later changes arrive through ShowValues, which
// finds the slider and the number by the same ids.
void CHVRTriColorLightSetPage::CreateBar(size_t index, INT value)
{
    const Bar& bar = kBars[index];
    auto make = [this](const GUID& kind, UINT id, const RECT& box, std::vector<int> images) {
        RECT rect = FromBox(box);
        // Stays null if CreateCtrl does not supply a control, which is why the callers below test
        // the result before using it.
        IHVRCtrlBase* control = nullptr;
        CreateCtrl(m_uPageID, m_uSubPageID, m_pfnCtrlCallBack, m_pCallBackParam, m_hWnd, &control, kind, id, &rect,
                   m_szSkinPath, std::move(images));
        return control;
    };
    const LOGFONTW font = settings::MakeDeviceFont(kTextFontHeight, kTextFontWeight);
    auto setUpText = [&](IHVRCtrlBase* text, const RECT& box) {
        if (!text)
            return;
        const RECT rect = FromBox(box);
        text->SetTextFont(1, &font);
        text->SetTextFormat(kTextFormat);
        text->SetTextRect(&rect);
    };

    make(CtrlKindButton, bar.leftId, bar.leftRect, {kLeftImages[0], kLeftImages[1]});
    SetPageCtrlKeyID(bar.leftId, bar.leftKey, FALSE);
    make(CtrlKindButton, bar.rightId, bar.rightRect, {kRightImages[0], kRightImages[1]});
    SetPageCtrlKeyID(bar.rightId, bar.rightKey, FALSE);
    if (IHVRCtrlBase* slider = make(CtrlKindSlider, bar.sliderId, bar.sliderRect, {kSliderImages[0], kSliderImages[1]})) {
        // The slider only displays the value, so it takes no input; the bar's keys belong to the
        // two buttons beside it.
        slider->EnableCtrl(FALSE);
        slider->SendCtrlMsg(kSliderSetRange, 0, kBarMax);
        if (value != kUnknown)
            slider->SendCtrlMsg(kSliderSetPos, static_cast<WPARAM>(value), 0);
    }
    setUpText(make(CtrlKindText, bar.labelId, bar.labelRect, {}), bar.labelRect);
    IHVRCtrlBase* valueText = make(CtrlKindText, bar.valueId, bar.valueRect, {});
    setUpText(valueText, bar.valueRect);
    if (valueText && value != kUnknown) {
        CHVRString number;
        number.Format(u"%d", value);
        valueText->SetText(number);
    }
}

// Updates the bars from a report, where values[i] belongs to kBars[i]. An unknown entry leaves its
// bar as it was: {10, kUnknown, 30} changes bars 0 and 2 and keeps the old position and number of
// bar 1.
void CHVRTriColorLightSetPage::ShowValues(const INT (&values)[3])
{
    for (size_t bar = 0; bar < kBarCount; ++bar) {
        if (values[bar] == kUnknown)
            continue;
        if (IHVRCtrlBase* slider = GetCtrlById(static_cast<int>(kBars[bar].sliderId)))
            slider->SendCtrlMsg(kSliderSetPos, static_cast<WPARAM>(values[bar]), 0);
        if (IHVRCtrlBase* text = GetCtrlById(static_cast<int>(kBars[bar].valueId))) {
            CHVRString number;
            number.Format(u"%d", values[bar]);
            text->SetText(number);
        }
    }
}

// ---------------------------------------------------------------------------
// The palette

// A reported cell outside the palette (also {255, 255}) leaves the frame at
// the empty rectangle.
void CHVRTriColorLightSetPage::ShowColorIdx(int a, int b, bool fromService)
{
    // The two callers mean different things by a and b. For the service they are a column and a
    // row and only the frame moves, so a report is never sent back as a command. For a touch they
    // are pixels, which are turned into a cell, framed and sent.
    IHVRCtrlBase* frame = GetCtrlById(static_cast<int>(kFrameId));
    if (fromService) {
        if (!frame)
            return;
        if (a < 0 || a >= kCells || b < 0 || b >= kCells) {
            // The pair {kNoCell, kNoCell} is the regular way to say that no cell is chosen, so it
            // hides the frame without a log line. A half-set pair such as {kNoCell, 3} hides it
            // too but is logged.
            if (a != kNoCell || b != kNoCell)
                NKDbgPrintfW(u"CHVRTriColorLightSetPage: cell %d,%d outside the palette\n", a, b);
            frame->SetCtrlRect(&kEmptyRect);
            return;
        }
        const RECT rect = FrameOf(a, b);
        frame->SetCtrlRect(&rect);
        return;
    }
    if (!InPalette(a, b))
        return;
    // A point at kPaletteLeft + 2 * kCellSize gives column 2, and so does each pixel up to the
    // start of column 3.
    const int column = (a - kPaletteLeft) / kCellSize;
    const int row = (b - kPaletteTop) / kCellSize;
    // The frame moves at once, without waiting for a report. A missing frame does not stop the
    // command below, and a missing service does not stop the frame.
    if (frame) {
        const RECT rect = FrameOf(column, row);
        frame->SetCtrlRect(&rect);
    }
    if (!m_pISettingSvc)
        return;
    // Column first, then row, the same order in which reports deliver the cell. The command
    // carries the address of this local array, which is valid only until the function returns.
    INT cell[2] = {kUnknown, kUnknown};
    cell[0] = column;
    cell[1] = row;
    m_pISettingSvc->SendSettingCmd(kCmdCell, 0, reinterpret_cast<LPARAM>(cell));
}

void CHVRTriColorLightSetPage::SendPaletteKey()
{
    if (!m_pICommSvc)
        return;
    m_pICommSvc->SendKeyState1(kPaletteKey);
    m_pICommSvc->SendKeyState0(kPaletteKey);
}

LRESULT CHVRTriColorLightSetPage::DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam)
{
    const PageGuard lock(*this);
    if (message == WM_LBUTTONUP) {
        // The cast to SHORT keeps the sign: a low word of 0xFFFF means x = -1, not 65535, so a
        // release left of or above the window stays outside the palette.
        const int x = static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lParam)));
        const int y = static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(lParam)));
        ShowColorIdx(x, y, false);
        if (InPalette(x, y))
            SendPaletteKey();
    }
    return CHVRSettingBase::DefWindowProcW(message, wParam, lParam);
}

LRESULT CHVRTriColorLightSetPage::OnLButtonDown(UINT flags, POINT point)
{
    const PageGuard lock(*this);
    // PtInRect counts the left and top edges as inside, unlike InPalette. Pressing only sends the
    // key; the cell is chosen on release, which sends the key a second time.
    if (PtInRect(&kPaletteArea, point))
        SendPaletteKey();
    return CHVRSettingBase::OnLButtonDown(flags, point);
}

// ---------------------------------------------------------------------------
// Reports

LRESULT CHVRTriColorLightSetPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Reports enter here, perhaps on another thread, and the lock keeps them from touching the
    // controls while a window-thread entry is using them. The result is 1 whatever the message,
    // and OnSettingInfo's own result is dropped.
    const PageGuard lock(*this);
    if (message == WM_HVRSETTINGINFO)
        OnSettingInfo(static_cast<UINT>(wParam), lParam);
    return 1;
}

LRESULT CHVRTriColorLightSetPage::OnSettingInfo(UINT code, LPARAM value)
{
    if (code != kInfoValues && code != kInfoCell)
        return 0;
    if (value == 0) {
        NKDbgPrintfW(u"CHVRTriColorLightSetPage: code %u without data, ignored\n", code);
        return 0;
    }
    if (code == kInfoValues) {
        INT values[kBarCount];
        // The value is the address of the sender's data, which must hold at least kBarCount INTs
        // and stay valid during this call. Working on a copy means nothing here keeps that
        // address.
        std::memcpy(values, reinterpret_cast<const void*>(value), sizeof(values));
        ShowValues(values);
    } else {
        INT cell[2];
        std::memcpy(cell, reinterpret_cast<const void*>(value), sizeof(cell));
        ShowColorIdx(cell[0], cell[1], true);
    }
    return 0;
}
