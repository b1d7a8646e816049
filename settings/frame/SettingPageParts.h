#pragma once
// Pieces the settings pages share when they drive their controls: rectangle
// sizes, the slider a thumb drag names, a slider's position, the balance
// grid's points, a column's template control and window-less timers.

#include "platform/Timer.h"
#include "platform/Types.h"

struct IHVRCtrlBase;

namespace settings {

int RectWidth(const RECT& rect);
int RectHeight(const RECT& rect);
// Empty: no width or no height.
bool IsEmptyArea(const RECT& rect);

// The control id in the high word of a WM_VSCROLL that ends a thumb drag
// (SB_THUMBPOSITION in the low byte); 0 for every other scroll code.
UINT ThumbPositionId(WPARAM wParam);
// The index of id within the run first, first + stride, ... of count ids;
// false for an id outside the run or between its steps.
bool RunIndex(UINT id, UINT first, UINT stride, UINT count, UINT& index);
// The slider's position (code 1 into an int preset to 0).
int ReadSliderPos(IHVRCtrlBase& slider);
// The value as "%d" in the control's text, when the control exists.
void ShowNumber(IHVRCtrlBase* control, int value);

// The (steps + 1) x (steps + 1) points of the balance grid over its own
// rectangle, row by row, both axes with the cell size the width gives (0
// steps: the one point at the rectangle's centre); none without a grid or
// for a negative step count.
void AddGridPoints(IHVRCtrlBase* grid, int steps);

// A column's template control: when it exists and its area is not empty,
// its size goes to width and height and it is moved to the empty rectangle
// (the page then places it as a column's own); otherwise both stay.
void TakeTemplateSize(IHVRCtrlBase* control, int& width, int& height);
// A placed level slider: disabled, then set-up codes 8 (1, 1) and 9 (1, 0).
void SetUpLevelSlider(IHVRCtrlBase& slider);

// A page's window-less timer (SetTimer without a window; its callback finds
// the page through a pointer the page keeps), held as its id, 0 when none.
// Start kills the timer held before it sets the new one.
void StartPageTimer(UINT& timer, UINT_PTR timerId, UINT elapse, TIMERPROC callBack);
// Kills the timer held and clears the id; true when one was running.
bool StopPageTimer(UINT& timer);

// The language entry of sound effect number effect: first + effect for 0 to
// last, first for any other value.
int EffectTextEntry(long effect, int first, int last);

} // namespace settings
