#pragma once
// ImageControl: a picture. An image object handed with code 753 is not kept: the control keeps the picture's size, and the caller releases the object after the call.

#include "pagehost/controls/Control.h"

namespace hvr::host {

class ImageControl : public Control {
public:
    using Control::Control;

protected:
    bool HandleMsg(UINT code, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
};

} // namespace hvr::host
