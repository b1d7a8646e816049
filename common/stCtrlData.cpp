/*
 * Frees the arrays a control record owns and answers which of its optional parts are present. A
 * new record is all zero, and the queries read zero counts, null pointers and zeroed structures as
 * absent. Release and ImageIndex both take their bound from ImageCount, which limits the recorded
 * count to kMaxImages.
 */
#include "common/stCtrlData.h"

#include "platform/Debug.h"

#include <cstring>

namespace {

constexpr int kDecimalBase = 10;
constexpr int kMaxInt = 0x7FFFFFFF;

template <typename T>
void FreeArray(T*& p)
{
    delete[] p;
    p = nullptr;
}

bool IsAllZero(const void* p, std::size_t size)
{
    const BYTE* bytes = static_cast<const BYTE*>(p);
    for (std::size_t i = 0; i < size; ++i)
        if (bytes[i] != 0)
            return false;
    return true;
}

} // namespace

stCtrlData::stCtrlData()
{
    // A plain record: every field zero, as the layout reader expects.
    std::memset(static_cast<void*>(this), 0, sizeof(*this));
}

void stCtrlData::Release()
{
    FreeArray(pszLangFile);
    FreeArray(pszSkinFile);
    if (byImageCount > kMaxImages)
        NKDbgPrintfW(u"stCtrlData %u: image count %u capped at %d\n", uCtrlID, byImageCount, kMaxImages);
    const int images = ImageCount();
    for (int i = 0; i < images; ++i)
        FreeArray(pszImages[i]);
    byImageCount = 0;
    // The arrays below are freed only when their counts say they were filled;
    // the counts are cleared with them so that a second release frees nothing.
    if (byStringCount != 0)
        FreeArray(pStringList);
    byStringCount = 0;
    if (byLangIndexCount != 0)
        FreeArray(pLangIndexes);
    byLangIndexCount = 0;
    if (byCommandCount != 0)
        FreeArray(pCommands);
    byCommandCount = 0;
}

int stCtrlData::ImageCount() const
{
    return byImageCount > kMaxImages ? kMaxImages : byImageCount;
}

// Reads image text i as a plain decimal number. A bad index, missing or empty text, a sign, a
// space or an overflow gives -1.
int stCtrlData::ImageIndex(int i) const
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
        // Checked before multiplying, since the product itself could overflow: after 214748364 a
        // digit 7 passes and gives 2147483647, while a digit 8 is refused.
        if (value > (kMaxInt - digit) / kDecimalBase)
            return -1;
        value = value * kDecimalBase + digit;
    }
    return value;
}

bool stCtrlData::HasText() const
{
    return byLangIndexCount != 0 && pLangIndexes;
}

bool stCtrlData::HasTextRect() const
{
    return !IsAllZero(&rcText, sizeof(rcText));
}

bool stCtrlData::HasFont() const
{
    return !IsAllZero(&lfFont, sizeof(lfFont));
}
