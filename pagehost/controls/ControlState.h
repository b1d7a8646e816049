#pragma once
// The state a control keeps, as tests and snapshots read it. The common part
// holds for every kind; each kind's own part is meaningful for that kind only
// and stays at its initial values for the others.

#include "pagehost/controls/ListRows.h"
#include "platform/Types.h"

#include <string>
#include <vector>

namespace hvr::host {

// A control message that changed no state of the control's kind: a set-up
// value, or a code the kind does not know.
struct RecordedMsg {
    UINT uCode;
    WPARAM wParam;
    LPARAM lParam;
};

struct ListColumnState {
    int nIndex = 0;
    int nWidth = 0;
    UINT uFormat = 0;
};

struct ListState {
    std::vector<ListColumnState> columns;
    ListRows rows; // a row holds at least one cell
    int nCurrent = -1;     // the highlighted row (261, 262)
    int nSelected = -1;    // the row last picked with the pen (263)
    int nFirstVisible = 0; // 279
    int nRowHeight = 0;    // 276; 0: not set
    UINT uScrollBarId = 0; // the bound slider's id; 0: none
};

struct SliderState {
    int nMin = 0;
    int nMax = 100;
    int nPos = 0;
    UINT uListId = 0; // the list the slider scrolls; 0: none
};

struct ButtonState {
    bool bPressed = false;
    UINT uHeldCommand = 0; // 513; 0: none
    DWORD dwHoldTimeMs = 800;
};

struct PickerState {
    std::vector<std::u16string> entries;
    int nIndex = -1;
};

struct BalanceState {
    std::vector<POINT> points;
    int nCell = -1;
    COLORREF crMarker = 0;
    bool bHasMarker = false;
};

struct ImageState {
    bool bHasPicture = false;
    RECT rcPictureSize = {}; // width and height of the picture last given (753)
};

struct ControlState {
    // Common to every kind.
    const char* kindName = "";
    GUID kind = {};
    UINT id = 0;
    bool shown = true;
    bool enabled = true;
    RECT rect = {};
    bool hasArea = false; // a hit area of its own (521)
    RECT area = {};
    bool hasTextRect = false;
    RECT textRect = {};
    std::u16string text;
    std::u16string skin;
    std::vector<int> images;
    std::vector<LOGFONTW> fonts;
    UINT format = 0;
    std::vector<COLORREF> colours;
    std::vector<DWORD> stringList;
    std::vector<RecordedMsg> recorded;

    // The kinds' own state.
    ListState list;
    SliderState slider;
    ButtonState button;
    int checkState = 0;       // check boxes (768, 769)
    int buttonState = 0;      // state buttons (753, 769)
    PickerState picker;
    BalanceState balance;
    ImageState image;
};

} // namespace hvr::host
