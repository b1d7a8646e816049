#pragma once
// The frame controls every phone page object builds: the side panel, its six
// tabs and the status pop-up (sub-page id 1), and the input keyboard (the
// page's own sub-page id): backdrop, input line and 41 keys in four rows.

#include "handsfree/BtCtrlSpec.h"

#include <cstddef>

namespace handsfree {

// Panel, separators, tabs and pop-up, in creation order.
const BtCtrlSpec* FramePanelCtrls(size_t& count);
// Backdrop, input line, then the 41 keys in row order: the order in which
// the keyboard is made and shown.
const BtCtrlSpec* KeyboardCtrls(size_t& count);

// The six tabs, in the panel's order.
inline constexpr UINT kTabCtrls[] = {5129, 5122, 5123, 5124, 5125, 5126};

} // namespace handsfree
