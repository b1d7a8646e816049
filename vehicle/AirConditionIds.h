#pragma once
// The climate display (sub page 6): files, codes, controls and the pictures
// its block selects.

#include "host/CarBusBlocks.h"
#include "vehicle/CHVRCanBusSubPage.h"
#include "vehicle/VehicleIds.h"

#include <cstddef>

namespace vehicle::aircond {

inline constexpr const WCHAR* kSkin = u"AirConditionPage.QSkin";
inline constexpr const WCHAR* kXml = u"AirCondition.Xml";
inline constexpr const WCHAR* kLang = u"CarAirCondition.lng";

inline constexpr UINT kQueryCodes[] = {kCarAirCondFlagsCode, kCarAirCondCode};
inline constexpr CarSubPageInfo kInfo = {kBtnAirCondition, kQueryCodes};

inline constexpr UINT kTemp1 = 0xC462;
inline constexpr UINT kTemp2 = 0xC463;
inline constexpr UINT kLevelBar = 0xC472;
inline constexpr UINT kTipOpen = 0xC475;
inline constexpr UINT kTipClose = 0xC479;
inline constexpr UINT kTipCtrls[] = {0xC476, 0xC477, 0xC478, 0xC479};
inline constexpr UINT kTipFirst = 0xC476;

inline constexpr const WCHAR* kCelsius = u"\u2103";
inline constexpr const WCHAR* kFahrenheit = u"\u2109";
inline constexpr const WCHAR* kTempFormat = u"%0.1f %s";
inline constexpr const WCHAR* kTempLow = u"LOW";
inline constexpr const WCHAR* kTempHigh = u"HIGH";
inline constexpr const WCHAR* kTempOff = u"OFF";
inline constexpr const WCHAR* kTempNone = u" ";
// The doubled temperature's codes, and the plain temperature's no-value code.
inline constexpr int kCodeLow = 253;
inline constexpr int kCodeHigh = 254;
inline constexpr int kCodeOff = 252;
inline constexpr int kCodeNone = 255;

// Shown while their byte is non-zero.
struct Indicator {
    size_t offset;
    UINT ctrl;
};
inline constexpr Indicator kIndicators[] = {
    {offsetof(CARAIRCONDINFO, byStateB), 0xC466}, {offsetof(CARAIRCONDINFO, byStateA), 0xC464},
    {offsetof(CARAIRCONDINFO, byStateC), 0xC465}, {offsetof(CARAIRCONDINFO, byInd469), 0xC469},
    {offsetof(CARAIRCONDINFO, byInd467), 0xC467}, {offsetof(CARAIRCONDINFO, byInd468), 0xC468},
};

// Two pictures while the byte is non-zero, two others while it is 0.
struct PicturePair {
    size_t offset;
    UINT ctrl;
    int on[2];
    int off[2];
};
inline constexpr PicturePair kStatePictures[] = {
    {offsetof(CARAIRCONDINFO, byStateB), 0xC46C, {37, 37}, {38, 38}},
    {offsetof(CARAIRCONDINFO, byStateA), 0xC46D, {39, 39}, {40, 40}},
    {offsetof(CARAIRCONDINFO, byStateC), 0xC46E, {41, 41}, {42, 42}},
};
inline constexpr PicturePair kLowerPictures[] = {
    {offsetof(CARAIRCONDINFO, byPic473), 0xC473, {30, 30}, {31, 31}},
    {offsetof(CARAIRCONDINFO, byPic474), 0xC474, {34, 34}, {35, 35}},
    {offsetof(CARAIRCONDINFO, byPic477), 0xC477, {28, 28}, {29, 29}},
    {offsetof(CARAIRCONDINFO, byPic478), 0xC478, {28, 28}, {29, 29}},
};

// Mode 0 to 3: one picture for 0xC46A and 0xC46B (10000: none), two for
// 0xC46F; another mode changes nothing.
inline constexpr UINT kModeA = 0xC46A;
inline constexpr UINT kModeB = 0xC46B;
inline constexpr UINT kModeC = 0xC46F;
struct ModePictures {
    int single;
    int pair[2];
};
inline constexpr ModePictures kModes[] = {{10000, {9, 8}}, {17, {11, 10}}, {18, {13, 12}}, {19, {15, 14}}};

} // namespace vehicle::aircond
