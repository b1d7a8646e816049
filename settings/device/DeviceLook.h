#pragma once
// What the device setting pages share of their controls' looks: the show
// values of IHVRCtrlBase::ShowCtrl, and the font they give their texts:
// "Tahoma" of a height and weight, character set 1, quality 5, every other
// field 0.

#include "platform/Types.h"
#include "platform/WideText.h"

namespace settings {

inline constexpr int kCtrlHide = 0;
inline constexpr int kCtrlShow = 5;

inline constexpr const WCHAR* kDeviceFontFace = u"Tahoma";
inline constexpr BYTE kDeviceFontCharSet = 1;
inline constexpr BYTE kDeviceFontQuality = 5;

inline LOGFONTW MakeDeviceFont(LONG height, LONG weight)
{
    LOGFONTW font = {};
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfCharSet = kDeviceFontCharSet;
    font.lfQuality = kDeviceFontQuality;
    wcscpy_s(font.lfFaceName, LF_FACESIZE, kDeviceFontFace);
    return font;
}

} // namespace settings
