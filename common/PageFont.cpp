/*
 * Builds a zeroed LOGFONTW and fills in height, weight and the page font constants.
 */
#include "common/PageFont.h"

LOGFONTW MakePageFont(LONG height, LONG weight)
{
    LOGFONTW font = {};
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfCharSet = kPageFontCharSet;
    font.lfQuality = kPageFontQuality;
    // The bound leaves the last element at its initial zero, so a longer face name is cut but
    // still terminated.
    for (size_t i = 0; kPageFontFace[i] && i + 1 < LF_FACESIZE; ++i)
        font.lfFaceName[i] = kPageFontFace[i];
    return font;
}
