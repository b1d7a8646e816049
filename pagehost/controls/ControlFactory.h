#pragma once
// Making the host's controls. CHVRPage::CreateCtrl calls CreateControl; tests
// and snapshots read a control's state through ControlOf.

#include "host/CtrlCallBack.h"
#include "host/IHVRCtrlBase.h"
#include "pagehost/controls/ControlState.h"

#include <vector>

namespace hvr::host {

class Control;

// A new control of the kind, holding one reference for the caller; null for
// an unknown kind. rect null gives an empty rectangle; skin may be null. The
// images are the skin's image indices (kCtrlNoImage: none).
IHVRCtrlBase* CreateControl(const GUID& kind, UINT id, const RECT* rect, const WCHAR* skin,
                            const std::vector<int>& images, CtrlCallBackFun callBack, void* parameter, HWND window);

// The host control behind an interface pointer; null when it is not a live
// control of this host. Input entry points (Press, Hold, ReleasePress,
// PickRow, MoveSlider) and State() are on Control (pagehost/controls/Control.h).
Control* ControlOf(IHVRCtrlBase* control);

// The short name of a control kind ("button", "list", ...); "" when unknown.
const char* ControlKindName(const GUID& kind);

} // namespace hvr::host
