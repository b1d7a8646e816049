#pragma once
// The control message codes that pages send with IHVRCtrlBase::SendCtrlMsg,
// by control kind, with what the host's controls do with each. Codes without
// an effect of their own (set-up values) are accepted, recorded and answered
// with 0. Out pointers receive one int each; a null out pointer is refused
// (result 0). Record pointers are read only during the call: the control
// copies what it keeps.

#include "platform/Types.h"

// Slider, level bar and scroll bar (CtrlKindSlider). The position always lies
// in the range; setting one outside it moves it to the nearer end.
inline constexpr UINT kSliderSetPos = 0;        // (position, 0): sets the position
inline constexpr UINT kSliderGetPos = 1;        // (int* position, 0): result 1
inline constexpr UINT kSliderSetup4 = 4;        // (1, 0): set-up at page start
inline constexpr UINT kSliderSetRange = 6;      // (minimum, maximum): sets the range; refused when minimum > maximum
inline constexpr UINT kSliderGetRange = 7;      // (int* minimum, int* maximum): result 1
inline constexpr UINT kSliderSetup8 = 8;        // (1, 1), (1, 0) or (0, 0): set-up at creation
inline constexpr UINT kSliderSetup9 = 9;        // (1 or 0, 0): set-up at creation
inline constexpr UINT kSliderStep = 10;         // (1 up, 0 down): one step towards the start (1) or the end (0)
inline constexpr UINT kSliderBindList = 12;     // (list control, 0): the slider becomes the list's scroll bar
inline constexpr UINT kSliderSetup14 = 14;      // (1 or 0, 0): set-up at creation
inline constexpr UINT kSliderSetup170 = 170;    // (0, 0): set-up after binding
inline constexpr UINT kSliderSetLevel = 171;    // (value, 0): sets the position (level bars)

// A slider bound to a list is the list's scroll bar: its range is 0 to the
// last first-visible row the list allows and its position is the list's first
// visible row; moving either moves the other.

// List (CtrlKindList): rows of cells, one cell per column (a record's
// sub-index), each cell a text and a data value. Rows are counted from 0.
inline constexpr UINT kListAddColumn = 257;     // (ListColumn*, 12): appends a column; one of a column set up before replaces it
inline constexpr UINT kListInsertItem = 258;    // (stListItem*, size): inserts a row at the record's index (outside 0..count: appended); result the row, -1 refused
inline constexpr UINT kListAppendItem = 259;    // (stListItem*, size): appends a row (index ignored); result the row, -1 refused
inline constexpr UINT kListSetup260 = 260;      // (2 or 0, 2): style set-up after the columns
inline constexpr UINT kListSetCurSel = 261;     // (row or -1, 0 or 1): makes the row current, -1 none; result 1, 0 for a row outside the list
inline constexpr UINT kListGetCurSel = 262;     // (int* row, 0 or 4): the current row, -1 for none; result 1
inline constexpr UINT kListGetSelected = 263;   // (int* row, 4): the row last picked with the pen, -1 for none; result 1
inline constexpr UINT kListShowItem = 264;      // (row, 1 or 0): scrolls the row into view
inline constexpr UINT kListDeleteItem = 265;    // (row or -1, 0): deletes the row, -1 every row; result 1 when rows went
inline constexpr UINT kListGetItemData = 267;   // (row, int* data): the data of the row's first cell; result 0 on success, -1 otherwise
inline constexpr UINT kListScroll = 269;        // (0 up or 1 down, 0 or 1): scrolls one page of rows
inline constexpr UINT kListSetItem = 272;       // (stListItem*, size): sets the text and data of cell (index, sub-index); result 1, 0 refused
inline constexpr UINT kListGetItem = 273;       // (stListItem*, size): fills the record from cell (index, sub-index); result 1, 0 refused
inline constexpr UINT kListGetCount = 274;      // (int* count, 0): the row count; result 1
inline constexpr UINT kListSetup275 = 275;      // (1 or 0, 0): mode switch, sent before the columns
inline constexpr UINT kListSetRowHeight = 276;  // (height in pixels, 0): sets the row height (a page of rows is the control's height over it)
inline constexpr UINT kListGetTopIndex = 279;   // (int* row, 0): the first visible row; result 1
inline constexpr UINT kListSetup280 = 280;      // (0, 0): set-up
inline constexpr UINT kListSetup281 = 281;      // (1, 1) or (1, 0): set-up
inline constexpr UINT kCtrlBindPartner = 511;   // list: (slider control, 0) takes the slider as its scroll bar; slider: (list control, 0) as code 12

// The column record of code 257.
struct ListColumn {
    int nIndex;  // column
    int nWidth;  // width in pixels
    UINT uFormat; // DT_ flags of the column's texts
};
static_assert(sizeof(ListColumn) == 12);

// stListItem records (code 258, 259, 272, 273): the size in lParam is not
// read; the pointer is a stListItem*. A record's negative sub-index means
// column 0. Code 273 frees the text the record held (with the array form of
// delete, as the record's owner would) and stores a fresh copy of the cell's
// text, which the caller frees with delete[] (stListItem::Release).

// Buttons (CtrlKindButton).
inline constexpr UINT kBtnSetHeldCommand = 513; // (1, command id): a press held for the hold time sends that command as a click instead of the button's own; (0, 0) removes it
inline constexpr UINT kBtnSetHoldTime = 514;    // (time in ms, 0): how long a press must last for the held command; 800 until set
inline constexpr UINT kBtnSetup515 = 515;       // (1, 0): launcher button set-up
inline constexpr UINT kBtnSetArea = 521;        // (RECT*, 0): the area tested for pen hits (GetCtrlArea, PtInCtrl)

// State buttons and images.
inline constexpr UINT kStateBtnSetState = 753;  // state button: (state, 0) sets the shown state
inline constexpr UINT kImageSetPicture = 753;   // image: (IHVRImage*, 0) shows that picture; the control keeps its size only, null clears

// Check boxes (CtrlKindCheck); 769 also sets a state button's state.
inline constexpr UINT kCheckInit = 768;         // (state, 0): the initial state; (0, 0) clears the check
inline constexpr UINT kCheckSetState = 769;     // (state, any): sets the state shown (1 = on)
inline constexpr UINT kCheckSetup772 = 772;     // (1, 0): set-up

// Texts, text boxes and menu buttons.
inline constexpr UINT kTextSetup1024 = 1024;    // (0, 1 or 2, 0): set-up after font and format
inline constexpr UINT kTextBoxSetup1027 = 1027; // (1000, 0): set-up
inline constexpr UINT kTextBoxAddText = 1029;   // (const WCHAR* text, 0): appends the text; null refused
inline constexpr UINT kMenuBtnSetup1278 = 1278; // (0, 0): set-up after the text

// Pickers (CtrlKindPicker): a round wheel of text entries, counted from 0;
// the first entry appended becomes the current one.
inline constexpr UINT kPickerGetCur = 1281;     // (int* index or 0, CHVRString* text or 0): the current entry (-1 and "" for none); result 1
inline constexpr UINT kPickerSelect = 1282;     // (index, 0): selects the entry; out of range: refused
inline constexpr UINT kPickerAppend = 1283;     // (const WCHAR* text, -1): appends an entry (copied); null refused
inline constexpr UINT kPickerClear = 1284;      // (-1, 0): removes every entry
inline constexpr UINT kPickerStep = 1285;       // (0 previous or 1 next, 0): steps one entry, wrapping at either end

// Balance grid (CtrlKindBalance).
inline constexpr UINT kBalanceAddPoint = 4864;  // (POINT*, 8): appends a grid point
inline constexpr UINT kBalanceSetCell = 4866;   // (point index, 0): the current point
inline constexpr UINT kBalanceSetMarkerColor = 4871; // (COLORREF, 0): the marker colour

// Any kind: sent by the notice overlay to each control it takes out of a slot.
inline constexpr UINT kCtrlReleaseNotice = 0xFFFF; // (0, 9999)
