// Pieces the settings pages share when they drive their controls.

#include "settings/frame/SettingPageParts.h"

#include "common/CHVRString.h"
#include "host/CtrlMsgCodes.h"
#include "host/IHVRCtrlBase.h"

namespace settings {

namespace {

// Small helpers that turn scroll messages, rectangles and effect numbers into plain values and
// drive controls through SendCtrlMsg. They keep no state: a page passes in its own timer id, size
// or control, and those taking a control pointer accept null and do nothing.
constexpr UINT kThumbPosition = 4; // SB_THUMBPOSITION

} // namespace

int RectWidth(const RECT& rect)
{
    return rect.right - rect.left;
}

int RectHeight(const RECT& rect)
{
    return rect.bottom - rect.top;
}

bool IsEmptyArea(const RECT& rect)
{
    return RectWidth(rect) <= 0 || RectHeight(rect) <= 0;
}

UINT ThumbPositionId(WPARAM wParam)
{
    if ((LOWORD(wParam) & 0xFF) != kThumbPosition)
        return 0;
    return HIWORD(wParam);
}

bool RunIndex(UINT id, UINT first, UINT stride, UINT count, UINT& index)
{
    // The test against first comes before the subtraction, which would wrap for a smaller unsigned
    // id. With first 100, stride 3 and count 4, id 106 gives index 2, while 107 and 112 are
    // refused. The stride must not be 0.
    if (id < first || (id - first) % stride != 0 || (id - first) / stride >= count)
        return false;
    index = (id - first) / stride;
    return true;
}

int ReadSliderPos(IHVRCtrlBase& slider)
{
    int position = 0;
    slider.SendCtrlMsg(kSliderGetPos, reinterpret_cast<WPARAM>(&position), 0);
    return position;
}

void ShowNumber(IHVRCtrlBase* control, int value)
{
    if (!control)
        return;
    CHVRString text;
    text.Format(u"%d", value);
    control->SetText(text);
}

void AddGridPoints(IHVRCtrlBase* grid, int steps)
{
    if (!grid || steps < 0)
        return;
    RECT rect = {0, 0, 0, 0};
    grid->GetCtrlRect(&rect);
    // Integer division leaves a remainder that x0 and y0 split: width 205 in 10 steps gives cells
    // of 20 and a left margin of 2.
    const int cell = steps == 0 ? 0 : RectWidth(rect) / steps;
    const int x0 = rect.left + (RectWidth(rect) - cell * steps) / 2;
    const int y0 = rect.top + (RectHeight(rect) - cell * steps) / 2;
    for (int j = 0; j <= steps; ++j) {
        for (int k = 0; k <= steps; ++k) {
            POINT point = {x0 + k * cell, y0 + j * cell};
            grid->SendCtrlMsg(kBalanceAddPoint, reinterpret_cast<WPARAM>(&point), sizeof(point));
        }
    }
}

void TakeTemplateSize(IHVRCtrlBase* control, int& width, int& height)
{
    if (!control)
        return;
    RECT area = {0, 0, 0, 0};
    control->GetCtrlArea(&area);
    if (IsEmptyArea(area))
        return;
    width = RectWidth(area);
    height = RectHeight(area);
    control->MoveCtrl(0, 0, 0, 0);
}

void SetUpLevelSlider(IHVRCtrlBase& slider)
{
    slider.EnableCtrl(FALSE);
    slider.SendCtrlMsg(kSliderSetup8, 1, 1);
    slider.SendCtrlMsg(kSliderSetup9, 1, 0);
}

void StartPageTimer(UINT& timer, UINT_PTR timerId, UINT elapse, TIMERPROC callBack)
{
    StopPageTimer(timer);
    // The returned id is kept, not timerId, because KillTimer needs it; a failed SetTimer leaves
    // 0, which reads as no timer.
    timer = static_cast<UINT>(SetTimer(nullptr, timerId, elapse, callBack));
}

bool StopPageTimer(UINT& timer)
{
    if (timer == 0)
        return false;
    KillTimer(nullptr, timer);
    timer = 0;
    return true;
}

int EffectTextEntry(long effect, int first, int last)
{
    // Here last is the highest effect number, not a text entry: with first 30 and last 5, effect 5
    // gives 35 and effect 6 gives 30.
    return effect >= 0 && effect <= last ? first + static_cast<int>(effect) : first;
}

} // namespace settings
