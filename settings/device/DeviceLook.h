#pragma once
// What the device setting pages share of their controls' looks: the show
// values of IHVRCtrlBase::ShowCtrl.

#include "platform/Types.h"
#include "common/PageFont.h"

namespace settings {

inline constexpr int kCtrlHide = 0;
inline constexpr int kCtrlShow = 5;

// The pages' font (common/PageFont.h); kept under this name for the pages
// that call it so.
inline LOGFONTW MakeDeviceFont(LONG height, LONG weight)
{
    return MakePageFont(height, weight);
}

} // namespace settings
