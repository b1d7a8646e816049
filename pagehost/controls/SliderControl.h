#pragma once
// SliderControl: a slider, level bar or scroll bar with a range and a
// position that always lies in it. Bound to a list, it is the list's scroll
// bar: its range and position follow the list's rows, and moving it scrolls
// the list.

#include "pagehost/controls/Control.h"

namespace hvr::host {

class ListControl;

class SliderControl : public Control {
public:
    SliderControl(const GUID& kind, const char* kindName, UINT id, const RECT* rect, CtrlCallBackFun callBack,
                  void* parameter, HWND window);

    // Reports WM_VSCROLL for a slider taller than wide, else WM_HSCROLL.
    bool MoveSlider(int position) override;

    // The bound list's rows or first visible row changed.
    void FollowList(int maximum, int position);
    // Bound to a list (or to none).
    void SetList(ListControl* list);
    ListControl* List() const { return m_pList; }

protected:
    ~SliderControl() override;
    bool HandleMsg(UINT code, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    int Clamp(int position) const;
    void SetPosition(int position);
    LRESULT SetRange(int minimum, int maximum);
    LRESULT GetRange(WPARAM minimum, LPARAM maximum);
    LRESULT BindList(WPARAM list);

    ListControl* m_pList = nullptr;
};

} // namespace hvr::host
