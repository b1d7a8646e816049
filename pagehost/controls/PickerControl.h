#pragma once
// PickerControl: a round wheel of text entries with a current entry. The
// first entry appended becomes the current one; steps wrap at either end.

#include "pagehost/controls/Control.h"

namespace hvr::host {

class PickerControl : public Control {
public:
    using Control::Control;

protected:
    bool HandleMsg(UINT code, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    LRESULT GetCurrent(WPARAM index, LPARAM text);
    LRESULT Select(int index);
    LRESULT Append(const WCHAR* text);
    LRESULT Clear();
    LRESULT Step(WPARAM direction);
};

} // namespace hvr::host
