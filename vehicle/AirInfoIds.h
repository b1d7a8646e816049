/*
 * Holds the constants from which the climate page turns an MCUAIRINFO block into texts, pictures
 * and shown or hidden controls. The page's own data comes through the two McuLinkSvc codes, so its
 * CarBusSvc query list is empty. Temperatures are tested against special codes before a number
 * format applies, while simple indicators are described by a table of field offsets.
 */
#pragma once
// The climate read-out (sub page 25), fed by McuLinkSvc: files, codes,
// controls, texts and pictures.

#include "host/McuLinkBlocks.h"
#include "vehicle/CHVRCanBusSubPage.h"
#include "vehicle/VehicleIds.h"

#include <cstddef>

namespace vehicle::airinfo {

inline constexpr const WCHAR* kSkin = u"CanBusAirInfo.QSkin";
inline constexpr const WCHAR* kXml = u"AirInfoPage.Xml";
inline constexpr const WCHAR* kTextFile = u"AirSet.lng";
inline constexpr int kTemp1LabelEntry = 11;

// The page asks CarBusSvc for nothing; McuLinkSvc for these, in order.
inline constexpr CarSubPageInfo kInfo = {kBtnAirInfo, {}};
inline constexpr UINT kMcuQueryCodes[] = {kMcuAirInfoCode, kMcuAirUnitCode};

inline constexpr UINT kAcText = 0xC151;
inline constexpr UINT kMaxText = 0xC15C;
inline constexpr UINT kDualText = 0xC15D;
inline constexpr UINT kAutoText = 0xC15E;
inline constexpr UINT kAuto2 = 0xC166;
inline constexpr UINT kAuto3 = 0xC167;
inline constexpr BYTE kAutoState2 = 2;
inline constexpr BYTE kAutoState3 = 3;
inline constexpr const WCHAR* kAc = u"AC";
inline constexpr const WCHAR* kMax = u"MAX";
inline constexpr const WCHAR* kDual = u"DUAL";
inline constexpr const WCHAR* kAuto = u"AUTO";

inline constexpr UINT kTemp1 = 0xC157;
inline constexpr UINT kUnit1 = 0xC158;
inline constexpr UINT kTemp2 = 0xC153;
inline constexpr UINT kUnit2 = 0xC154;
inline constexpr UINT kTemp3 = 0xC155;
inline constexpr UINT kUnit3 = 0xC156;
inline constexpr UINT kUnitLabels[] = {kUnit1, kUnit2, kUnit3};
// Each sign is one code point that already includes the degree mark, so no separate degree
// character goes before it.
inline constexpr const WCHAR* kCelsius = u"\u2103";
inline constexpr const WCHAR* kFahrenheit = u"\u2109";

// Codes of the test value (the doubled temperature on scale 0).
inline constexpr float kTempNone = 255.0f;
// These codes lie above real readings: on scale 0, 22.5 degrees gives a test value of 45, and only
// 126.5 degrees would reach 253.
inline constexpr float kTempLow = 253.0f;
inline constexpr float kTempHigh = 254.0f;
inline constexpr float kScaleFactor = 2.0f;
// The label formats take the label first and then the number; the LOW and HIGH label formats
// further down take the label alone.
inline constexpr const WCHAR* kFormatLabelDecimal = u"%s  %0.1f";
inline constexpr const WCHAR* kFormatLabelWhole = u"%s  %0.0f";
inline constexpr const WCHAR* kFormatDecimal = u"%0.1f";
inline constexpr const WCHAR* kFormatWhole = u"%0.0f";
inline constexpr const WCHAR* kFormatLabelLow = u"%s  LOW";
inline constexpr const WCHAR* kFormatLabelHigh = u"%s  HIGH";
inline constexpr const WCHAR* kTextLow = u"LOW";
inline constexpr const WCHAR* kTextHigh = u"HIGH";
inline constexpr const WCHAR* kTextOff = u"OFF";
inline constexpr const WCHAR* kTextNone = u" ";

inline constexpr UINT kBar1 = 0xC15A;
inline constexpr UINT kBar2 = 0xC15F;
// The on and off sets differ only in their second picture, 26 against 25.
inline constexpr int kBarOnPictures[] = {25, 26};
inline constexpr int kBarOffPictures[] = {25, 25};

inline constexpr UINT kMode = 0xC159;
inline constexpr int kModePicOff = 31;
inline constexpr INT kModeCode2 = 2;
inline constexpr int kModePic2 = 30;
inline constexpr INT kModeCodeNone = 255;
inline constexpr int kModePicNone = 31;
inline constexpr INT kModeCode0 = 0;
inline constexpr int kModePic0 = 24;
inline constexpr INT kMode2Code3 = 3;
inline constexpr int kModePicOther3 = 1000;
inline constexpr int kModePicOther = 2;

// Shown while their field is non-zero and the climate is on.
struct Indicator {
    // The field is found by byte offset, so one loop can serve fields of different types. The
    // width must match the field: a 4-byte value of 0x100 read as one byte on a little-endian
    // machine would look like zero.
    size_t offset;
    size_t width; // 1 or 4 bytes
    UINT ctrl;
};
// offsetof keeps the entries right when MCUAIRINFO is rearranged, but the widths are written by
// hand and must be changed together with a field's type.
inline constexpr Indicator kIndicators[] = {
    {offsetof(MCUAIRINFO, byInd161), 1, 0xC161}, {offsetof(MCUAIRINFO, byInd164), 1, 0xC164},
    {offsetof(MCUAIRINFO, byInd162), 1, 0xC162}, {offsetof(MCUAIRINFO, byInd163), 1, 0xC163},
    {offsetof(MCUAIRINFO, nInd160), 4, 0xC160},  {offsetof(MCUAIRINFO, nInd165), 4, 0xC165},
};

} // namespace vehicle::airinfo
