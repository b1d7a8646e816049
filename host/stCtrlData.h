#pragma once
// stCtrlData: one control as an XML layout describes it. Filled by the layout
// reader (or GetCtrlXmlData) and consumed by the control-creation routines.
// Every pointer member is an array allocated with the array form of new and
// owned by the record; Release frees them. The record has no destructor of its
// own: whoever fills it releases it (the layout reader for its chains).
//
// The field order is the layout's; the byte size differs on 64-bit builds, so
// code passes sizeof, never a literal.

#include "platform/Types.h"

// One command entry of a layout record, applied in order after the control
// exists.
struct stCtrlCmd {
    UINT uCode;
    UINT wParam;
    UINT lParam;
};
static_assert(sizeof(stCtrlCmd) == 12);

// Command entry codes with a meaning of their own; any other code is sent to
// the control as a control message.
inline constexpr UINT kCtrlCmdSkip = 0xFFFF;    // nothing to do
inline constexpr UINT kCtrlCmdBindKey = 0xFFFE; // wParam key id, lParam non-zero: common key

struct stCtrlData {
    static constexpr int kMaxImages = 20;

    UINT uCtrlID;
    GUID guidKind;             // control kind
    WCHAR* pszLangFile;        // language file of the control's text; null or empty: none
    WCHAR* pszSkinFile;        // bare file name of the skin bundle
    WCHAR* pszImages[kMaxImages]; // decimal image indices in the skin bundle
    BYTE byImageCount;         // used image entries, at most kMaxImages (see ImageCount)
    RECT rcCtrl;               // control rectangle (left, top, right, bottom)
    RECT rcText;               // text area; all zero: none
    DWORD* pStringList;        // the control's string list
    BYTE byStringCount;        // entries in pStringList; 0: none
    LOGFONTW lfFont;           // all zero: none
    UINT uTextFormat;          // DT_ flags; 0: none
    int* pLangIndexes;         // the first is the control's text entry
    BYTE byLangIndexCount;     // 0: no text
    stCtrlCmd* pCommands;
    BYTE byCommandCount;

    stCtrlData();
    // Frees every owned array and clears it with its count; releasing again
    // frees nothing.
    void Release();

    // The number of image entries that may be read: byImageCount capped at
    // kMaxImages (a larger count from a damaged record is never trusted).
    int ImageCount() const;
    // The image index of entry i as a number; -1 for a missing or unreadable
    // entry or an i outside ImageCount().
    int ImageIndex(int i) const;
    bool HasText() const;
    bool HasTextRect() const;
    bool HasFont() const;
};
