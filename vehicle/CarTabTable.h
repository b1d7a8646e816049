#pragma once
// The data of one vehicle tab page: its rows (four controls and the flag bit
// that lists them), how many rows go on a tab, which control of a row must
// exist and how it is enabled, the tab arrows and bar, where each position of
// a tab lies, and the value rules (block byte to language entry). The engine
// (CHVRCarTabPage) does the rest; each page class hands it its table.

#include "common/PageBox.h"
#include "platform/Types.h"

#include <span>

// One settings item: its controls in column order, its flag bit (byte
// bit / 8, bit bit % 8 of the flags block), the column of the control that
// must exist for it to be listed, and the column of the control disabled
// when it is (kCarTableColumn: the table's; kCarNoColumn: none, that is, a
// row listed on its bit alone, or disabling nothing).
inline constexpr int kCarTableColumn = -1;
inline constexpr int kCarNoColumn = -2;
struct CarRow {
    UINT auCtrlID[4];
    UINT uFlag;
    int nRequired = kCarTableColumn;
    int nEnable = kCarTableColumn;
};

// Value byte to language entry; kCarAnyValue catches every value not listed
// before it.
inline constexpr int kCarAnyValue = -1;
struct CarValueText {
    int nValue;
    int nEntry;
};

// Byte uOffset of the values block gives the text of control uCtrlID: the
// entry its value selects (a value without one leaves the text as it was),
// or, with a format, the value formatted ("%d").
struct CarValueRule {
    UINT uOffset;
    UINT uCtrlID;
    std::span<const CarValueText> texts;
    const WCHAR* pszFormat = nullptr;
};

struct CarTabArrows {
    UINT uPrev;
    UINT uNext;
    UINT uBar;
};

// What the arrows do on a press: turn the tab and enable the arrow again,
// only turn the tab, or nothing (the page has no arrows of its own).
enum class CarArrowMode { TurnAndEnable, TurnOnly, None };

// One position of a tab: the rectangle of each column's control.
struct CarTabPlace {
    Box column[4];
};

inline constexpr int kCarTabMaxPlaces = 6;
inline constexpr int kCarColumns = 4;
inline constexpr int kCarColumnLabel = 0; // the first control, the label
inline constexpr int kCarColumnValue = 2; // the third control, the value

// One listed row: its four control ids in column order (0: no control).
struct stSubFunsRow {
    UINT auCtrlID[kCarColumns];
};

// A row listed on its label alone is drawn as a heading line: from x, that
// wide, at its label slot's top and height, left-aligned, in a font of that
// height (weight 600).
struct CarHeading {
    LONG x;
    LONG width;
    LONG fontHeight;
};
inline constexpr LONG kCarHeadingFontWeight = 600;
inline constexpr UINT kCarHeadingFormat = 4;

struct CarTabTable {
    const WCHAR* pszSkin;
    const WCHAR* pszXml;
    const WCHAR* pszLang;
    UINT uFlagsCode;
    UINT uValuesCode;
    UINT uValuesSize; // bytes of the values block, as the contract fixes it
    std::span<const CarRow> rows;
    int nItemsPerTab;
    int nRequiredColumn; // the control that must exist for a row to be listed
    BOOL bEnableRequired;
    CarTabArrows arrows;
    bool bDisablePrevOnFlags;
    CarArrowMode arrowMode;
    std::span<const CarTabPlace> places;
    std::span<const CarValueRule> values;
    const WCHAR* pszValueLang = nullptr; // the value texts' file; null: pszLang
    const CarHeading* heading = nullptr;  // null: no heading lines
    // The control a listed row's EnableCtrl goes to: kCarTableColumn for the
    // required one, else a column (skipped when that control is missing).
    int nEnableColumn = kCarTableColumn;
};

// The four positions most tab pages use.
inline constexpr CarTabPlace kCarTabPlaces[] = {
    {{{260, 82, 200, 90}, {468, 91, 109, 71}, {577, 91, 190, 71}, {767, 91, 109, 71}}},
    {{{260, 194, 200, 90}, {468, 204, 109, 71}, {577, 204, 190, 71}, {767, 204, 109, 71}}},
    {{{260, 305, 200, 90}, {468, 312, 109, 71}, {577, 312, 190, 71}, {767, 312, 109, 71}}},
    {{{260, 411, 200, 90}, {468, 421, 109, 71}, {577, 421, 190, 71}, {767, 421, 109, 71}}},
};
