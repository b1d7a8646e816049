#pragma once
// stCtrlData: one control as an XML layout describes it. Filled by the layout
// reader (or GetCtrlXmlData) and consumed by the control-creation routines.
// Every pointer member is an array allocated with the array form of new and
// owned by the record; Release frees them. The record has no destructor of its
// own: whoever fills it releases it (the layout reader for its chains).
//
// The field order is the layout's; the byte size differs on 64-bit builds, so
// code passes sizeof, never a literal.

#include "platform/Debug.h"
#include "platform/Types.h"

#include <cstddef>
#include <cstring>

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

// The record's few operations are inline: host and pages share it, so it
// lives with the contracts, which are headers only.
namespace ctrldata_detail {

inline constexpr int kDecimalBase = 10;
inline constexpr int kMaxInt = 0x7FFFFFFF;

template <typename T>
inline void FreeArray(T*& p)
{
    delete[] p;
    p = nullptr;
}

inline bool IsAllZero(const void* p, std::size_t size)
{
    const BYTE* bytes = static_cast<const BYTE*>(p);
    for (std::size_t i = 0; i < size; ++i)
        if (bytes[i] != 0)
            return false;
    return true;
}

} // namespace ctrldata_detail

inline stCtrlData::stCtrlData()
{
    // A plain record: every field zero, as the layout reader expects.
    std::memset(static_cast<void*>(this), 0, sizeof(*this));
}

inline void stCtrlData::Release()
{
    ctrldata_detail::FreeArray(pszLangFile);
    ctrldata_detail::FreeArray(pszSkinFile);
    if (byImageCount > kMaxImages)
        NKDbgPrintfW(u"stCtrlData %u: image count %u capped at %d\n", uCtrlID, byImageCount, kMaxImages);
    const int images = ImageCount();
    for (int i = 0; i < images; ++i)
        ctrldata_detail::FreeArray(pszImages[i]);
    byImageCount = 0;
    // The arrays below are freed only when their counts say they were filled;
    // the counts are cleared with them so that a second release frees nothing.
    if (byStringCount != 0)
        ctrldata_detail::FreeArray(pStringList);
    byStringCount = 0;
    if (byLangIndexCount != 0)
        ctrldata_detail::FreeArray(pLangIndexes);
    byLangIndexCount = 0;
    if (byCommandCount != 0)
        ctrldata_detail::FreeArray(pCommands);
    byCommandCount = 0;
}

inline int stCtrlData::ImageCount() const
{
    return byImageCount > kMaxImages ? kMaxImages : byImageCount;
}

inline int stCtrlData::ImageIndex(int i) const
{
    if (i < 0 || i >= ImageCount())
        return -1;
    const WCHAR* text = pszImages[i];
    if (!text || *text == 0)
        return -1;
    int value = 0;
    for (; *text; ++text) {
        if (*text < u'0' || *text > u'9')
            return -1;
        const int digit = *text - u'0';
        if (value > (ctrldata_detail::kMaxInt - digit) / ctrldata_detail::kDecimalBase)
            return -1;
        value = value * ctrldata_detail::kDecimalBase + digit;
    }
    return value;
}

inline bool stCtrlData::HasText() const
{
    return byLangIndexCount != 0 && pLangIndexes;
}

inline bool stCtrlData::HasTextRect() const
{
    return !ctrldata_detail::IsAllZero(&rcText, sizeof(rcText));
}

inline bool stCtrlData::HasFont() const
{
    return !ctrldata_detail::IsAllZero(&lfFont, sizeof(lfFont));
}
