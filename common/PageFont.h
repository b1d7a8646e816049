#pragma once
// The font the pages give their texts: "Tahoma" of a height and weight,
// character set 1, quality 5, every other field 0.

#include "platform/Types.h"

inline constexpr const WCHAR* kPageFontFace = u"Tahoma";
inline constexpr BYTE kPageFontCharSet = 1;
inline constexpr BYTE kPageFontQuality = 5;

LOGFONTW MakePageFont(LONG height, LONG weight);
