#pragma once
// ButtonControl: a push button. Besides its own click it can carry a second
// command that a press held for the hold time sends instead (codes 513, 514),
// and a hit area of its own (code 521).

#include "pagehost/controls/Control.h"

namespace hvr::host {

class ButtonControl : public Control {
public:
    ButtonControl(const GUID& kind, const char* kindName, UINT id, const RECT* rect, CtrlCallBackFun callBack,
                  void* parameter, HWND window);

    bool Press() override;
    bool Hold() override;

protected:
    bool HandleMsg(UINT code, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    UINT ClickCommand() const override;

private:
    bool HeldCommandDue() const;

    bool m_bHeldCommandSent = false;
};

} // namespace hvr::host
