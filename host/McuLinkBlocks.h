#pragma once
// Data blocks of WM_HVRMCUCOMMINFO (McuLinkSvc) that the vehicle pages read.
// A report carries only a pointer: pages copy a block with memcpy and never
// read past the size fixed here, and the stand-in services never hand out a
// shorter block.

#include "platform/Types.h"

#include <cstddef>

// Code 2: the climate read-out (fields not listed are not read). Its size is
// one past the last byte read.
inline constexpr UINT kMcuAirInfoCode = 2;
// Code 5: the temperature unit, a value in lParam (non-zero: Fahrenheit).
inline constexpr UINT kMcuAirUnitCode = 5;

struct MCUAIRINFO {
    INT nOn;
    INT nAc;
    INT nMax;
    INT nMode;
    INT nMode2;
    float fTemp1;
    float fTemp2;
    float fTemp3;
    INT nBar1Range; // level bar 1: code 6
    INT nBar1Level; // level bar 1: code 0
    BYTE byBar2Range; // level bar 2: code 6
    BYTE byBar2Level; // level bar 2: code 0
    BYTE abyReserved42[10];
    INT nScale;     // 0: one decimal, codes tested on the doubled value
    INT nInd165;
    INT nInd160;
    BYTE byReserved64;
    BYTE byAuto;      // non-zero AUTO; 2 and 3 extra indicators
    BYTE byReserved66;
    BYTE byInd161;
    BYTE byInd162;
    BYTE byInd163;
    BYTE byInd164;
    BYTE abyReserved71[3];
    BYTE byDual;
};
inline constexpr UINT kMcuAirInfoSize = 75;
static_assert(offsetof(MCUAIRINFO, fTemp1) == 20);
static_assert(offsetof(MCUAIRINFO, nBar1Range) == 32);
static_assert(offsetof(MCUAIRINFO, byBar2Range) == 40);
static_assert(offsetof(MCUAIRINFO, nScale) == 52);
static_assert(offsetof(MCUAIRINFO, nInd160) == 60);
static_assert(offsetof(MCUAIRINFO, byAuto) == 65);
static_assert(offsetof(MCUAIRINFO, byInd161) == 67);
static_assert(offsetof(MCUAIRINFO, byInd164) == 70);
static_assert(offsetof(MCUAIRINFO, byDual) == kMcuAirInfoSize - 1);
static_assert(sizeof(MCUAIRINFO) >= kMcuAirInfoSize);
