#pragma once
// Data blocks of WM_HVRCOMMINFO that pages of more than one plug-in read.
// Pages copy a block with memcpy and never read past the size fixed here.

#include "host/Messages.h"
#include "platform/Types.h"

#include <cstddef>

// Code 6: the date and time, five signed 32-bit fields.
inline constexpr UINT kCommDateTime = 6;

struct stCommDateTime {
    INT nYear;   // four digits
    INT nMonth;  // 1 to 12
    INT nDay;    // 1 to 31
    INT nHour;   // 0 to 23
    INT nMinute; // 0 to 59
};
static_assert(sizeof(stCommDateTime) == 20);
static_assert(offsetof(stCommDateTime, nYear) == 0);
static_assert(offsetof(stCommDateTime, nMonth) == 4);
static_assert(offsetof(stCommDateTime, nDay) == 8);
static_assert(offsetof(stCommDateTime, nHour) == 12);
static_assert(offsetof(stCommDateTime, nMinute) == 16);

// Code 163 (WPARAM_COMM_FUCNTIONEX): the function flags. The mask is a
// little-endian 32-bit word kept as bytes, so the block has no padding; bits
// 0 to 26 tell which source and function buttons exist. The meaning of each
// flag bit is given by the pages that read it.
inline constexpr UINT kFunctionExFlagCount = 5;
inline constexpr UINT kFunctionExReservedSize = 7;

struct stFunctionExInfo {
    BYTE abyMask[4];                         // 32-bit mask, little-endian
    BYTE abyFlags[kFunctionExFlagCount];     // flag bytes 4 to 8
    BYTE abyReserved[kFunctionExReservedSize]; // not read
    BYTE byValid;                            // the flags are meaningful only when non-zero
};
static_assert(sizeof(stFunctionExInfo) == 17);
static_assert(offsetof(stFunctionExInfo, abyMask) == 0);
static_assert(offsetof(stFunctionExInfo, abyFlags) == 4);
static_assert(offsetof(stFunctionExInfo, abyReserved) == 9);
static_assert(offsetof(stFunctionExInfo, byValid) == 16);
