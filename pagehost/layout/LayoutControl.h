#pragma once
// One control of a layout as the host keeps it before it becomes a layout
// record (stCtrlData): what the XML reader parsed, or what a test hands the
// reader from code (LayoutReader::SetLayout).

#include "host/stCtrlData.h"
#include "platform/Types.h"

#include <string>
#include <vector>

namespace hvr::host {

struct LayoutControl {
    UINT id = 0;
    GUID kind = {};
    std::u16string langFile;     // empty: none
    std::u16string skinFile;     // bare file name; empty: none
    std::vector<int> images;     // image indices in the skin, at most stCtrlData::kMaxImages
    RECT rect = {};
    RECT textRect = {};          // all zero: none
    std::vector<DWORD> strings;  // the control's string list
    LOGFONTW font = {};          // all zero: none
    UINT textFormat = 0;         // DT_ flags; 0: none
    std::vector<int> langIndexes; // the first is the control's text entry
    std::vector<stCtrlCmd> commands; // applied in order after the control exists
};

} // namespace hvr::host
