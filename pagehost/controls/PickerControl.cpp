/*
 * Answers the wheel's message codes by reading and changing the picker part of the control state:
 * the entries and the index of the current one, which is -1 after a clear. HandleMsg turns the raw
 * parameters into typed arguments and returns true for its own codes even when the call is
 * refused, so a refusal shows only in result.
 */
#include "pagehost/controls/PickerControl.h"

#include "common/CHVRString.h"
#include "host/CtrlMsgCodes.h"

namespace hvr::host {

namespace {

constexpr WPARAM kStepNext = 1;

} // namespace

bool PickerControl::HandleMsg(UINT code, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    switch (code) {
    case kPickerGetCur: result = GetCurrent(wParam, lParam); return true;
    case kPickerSelect: result = Select(static_cast<int>(wParam)); return true;
    case kPickerAppend: result = Append(reinterpret_cast<const WCHAR*>(wParam)); return true;
    case kPickerClear: result = Clear(); return true;
    case kPickerStep: result = Step(wParam); return true;
    default: return false;
    }
}

// Either output may be left out, and the answer is 1 whatever was written. With no current entry
// the text comes out empty.
LRESULT PickerControl::GetCurrent(WPARAM index, LPARAM text)
{
    const PickerState& picker = State().picker;
    if (index != 0)
        WriteOutInt(index, picker.nIndex, "entry index without an out pointer");
    CHVRString* out = reinterpret_cast<CHVRString*>(text);
    if (out) {
        const bool has = picker.nIndex >= 0 && picker.nIndex < static_cast<int>(picker.entries.size());
        *out = has ? picker.entries[picker.nIndex].c_str() : u"";
    }
    return 1;
}

LRESULT PickerControl::Select(int index)
{
    PickerState& picker = MutableState().picker;
    if (index < 0 || index >= static_cast<int>(picker.entries.size())) {
        DebugLine("entry outside the picker, ignored", index);
        return 0;
    }
    picker.nIndex = index;
    return 1;
}

LRESULT PickerControl::Append(const WCHAR* text)
{
    if (!text) {
        DebugLine("entry without a text, refused", 0);
        return 0;
    }
    PickerState& picker = MutableState().picker;
    picker.entries.emplace_back(text);
    if (picker.nIndex < 0)
        picker.nIndex = 0;
    return 1;
}

LRESULT PickerControl::Clear()
{
    PickerState& picker = MutableState().picker;
    picker.entries.clear();
    picker.nIndex = -1;
    return 1;
}

LRESULT PickerControl::Step(WPARAM direction)
{
    PickerState& picker = MutableState().picker;
    const int count = static_cast<int>(picker.entries.size());
    // Also keeps the remainder below from dividing by zero.
    if (count == 0)
        return 0;
    // Going back adds count - 1, so the remainder is not taken of a negative number: with 4
    // entries, back from 0 is (0 + 3) % 4 = 3. A direction other than 1 goes back.
    const int step = direction == kStepNext ? 1 : count - 1;
    picker.nIndex = (picker.nIndex + step) % count;
    return 1;
}

} // namespace hvr::host
