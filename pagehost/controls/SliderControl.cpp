/*
 * Keeps a position within a range and passes moves on to a bound list. User moves and the position
 * and step codes all go through SetPosition, which clamps, stores and then scrolls the list.
 * FollowList is the way back from the list: it stores without calling the list, so a change is not
 * echoed between the two.
 */
#include "pagehost/controls/SliderControl.h"

#include "host/CtrlMsgCodes.h"
#include "pagehost/controls/ListControl.h"

#include <algorithm>

namespace hvr::host {

namespace {

constexpr WPARAM kStepUp = 1;

} // namespace

SliderControl::SliderControl(const GUID& kind, const char* kindName, UINT id, const RECT* rect,
                             CtrlCallBackFun callBack, void* parameter, HWND window)
    : Control(kind, kindName, id, rect, callBack, parameter, window)
{
}

SliderControl::~SliderControl()
{
    // The list keeps a plain pointer to this slider, which would dangle if it were not told.
    if (m_pList)
        m_pList->ForgetScrollBar(this);
}

bool SliderControl::MoveSlider(int position)
{
    if (!TakesInput())
        return false;
    // Stored before the report, because the event carries only kSliderThumbPosition: a page that
    // wants the position must read it from the slider.
    SetPosition(position);
    const RECT& rect = State().rect;
    const bool vertical = rect.bottom - rect.top > rect.right - rect.left;
    Report(vertical ? kCtrlEventVScroll : kCtrlEventHScroll, kSliderThumbPosition);
    return true;
}

void SliderControl::FollowList(int maximum, int position)
{
    SliderState& slider = MutableState().slider;
    slider.nMin = 0;
    // A negative maximum becomes 0, so the range is never reversed; std::clamp needs that. The
    // range must be set before Clamp reads it on the next line.
    slider.nMax = std::max(0, maximum);
    slider.nPos = Clamp(position);
}

// Sets this side of the pair only; ListControl::Bind joins both.
void SliderControl::SetList(ListControl* list)
{
    m_pList = list;
    MutableState().slider.uListId = list ? list->GetCtrlID() : 0;
}

bool SliderControl::HandleMsg(UINT code, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    const SliderState& slider = State().slider;
    switch (code) {
    case kSliderSetPos:
    case kSliderSetLevel:
        SetPosition(static_cast<int>(wParam));
        result = 1;
        return true;
    case kSliderGetPos: result = WriteOutInt(wParam, slider.nPos, "position without an out pointer"); return true;
    case kSliderSetRange: result = SetRange(static_cast<int>(wParam), static_cast<int>(lParam)); return true;
    case kSliderGetRange: result = GetRange(wParam, lParam); return true;
    case kSliderStep:
        // Up means a smaller position, and a wParam other than 1 steps down. In a range of 0 to
        // 10, a step up from 0 gives -1, which is clamped back to 0.
        SetPosition(wParam == kStepUp ? slider.nPos - 1 : slider.nPos + 1);
        result = 1;
        return true;
    case kSliderBindList:
    case kCtrlBindPartner: result = BindList(wParam); return true;
    default: return false;
    }
}

int SliderControl::Clamp(int position) const
{
    const SliderState& slider = State().slider;
    return std::clamp(position, slider.nMin, slider.nMax);
}

void SliderControl::SetPosition(int position)
{
    MutableState().slider.nPos = Clamp(position);
    if (m_pList)
        m_pList->ScrollTo(State().slider.nPos);
}

LRESULT SliderControl::SetRange(int minimum, int maximum)
{
    if (minimum > maximum) {
        DebugLine("range with its minimum above its maximum, refused", minimum);
        return 0;
    }
    SliderState& slider = MutableState().slider;
    slider.nMin = minimum;
    slider.nMax = maximum;
    // Position 80 becomes 50 when the range shrinks to 0 to 50.
    slider.nPos = Clamp(slider.nPos);
    return 1;
}

LRESULT SliderControl::GetRange(WPARAM minimum, LPARAM maximum)
{
    const SliderState& slider = State().slider;
    const LRESULT wroteMin = WriteOutInt(minimum, slider.nMin, "range without an out pointer for the minimum");
    // Both writes are made before either result is tested, so one missing pointer does not hold
    // back the other value.
    const LRESULT wroteMax =
        WriteOutInt(static_cast<UINT_PTR>(maximum), slider.nMax, "range without an out pointer for the maximum");
    return wroteMin && wroteMax ? 1 : 0;
}

LRESULT SliderControl::BindList(WPARAM list)
{
    // The cast yields null for a control of another kind and for a null from FromInterface, so one
    // test refuses both.
    ListControl* target = dynamic_cast<ListControl*>(Control::FromInterface(reinterpret_cast<void*>(list)));
    if (!target) {
        DebugLine("bound control is not a list of this host, refused", 0);
        return 0;
    }
    ListControl::Bind(target, this);
    return 1;
}

} // namespace hvr::host
