#pragma once
// Data blocks of WM_HVRCANBUSINFO (CarBusSvc) that the vehicle pages read. A report carries only a pointer,
// so each block's size is fixed here: pages copy a block with memcpy and never
// read past that size, and the stand-in services pad a shorter scripted block
// with zeros to it (kCarBusBlockSizes).

#include "host/Messages.h"
#include "platform/Types.h"

#include <cstddef>

// Code 255 (kCanBusFunctionMask): the car's function mask, 128 bits. Bit i
// (byte i / 8, bit i % 8, least significant first) marks vehicle sub page
// i + 2 available.
struct CARFUNSMASK {
    BYTE abyMask[kCanBusFunctionMaskSize];
};
static_assert(sizeof(CARFUNSMASK) == 16);

// The function flags of one tab page (its flags code, e.g. 3 for the
// air-control page): 128 flags, flag n is bit n % 8 of byte n / 8.
inline constexpr UINT kCarFlagsSize = 16;
struct CARSETSUBPAGEFUNS {
    BYTE abyFlags[kCarFlagsSize];
};
static_assert(sizeof(CARSETSUBPAGEFUNS) == 16);

// Code 2: the air-control page's values, byte k the value of item k.
inline constexpr UINT kCarAirCtrlFlagsCode = 3;
inline constexpr UINT kCarAirCtrlValuesCode = 2;
inline constexpr UINT kCarAirCtrlItemCount = 8;
struct CARAIRCTRLVALUES {
    BYTE abyValue[kCarAirCtrlItemCount];
};
static_assert(sizeof(CARAIRCTRLVALUES) == 8);

// The size of each block code, as the services' contract fixes it.
struct CarBlockSize {
    UINT uCode;
    UINT uSize;
};

inline constexpr CarBlockSize kCarBusBlockSizes[] = {
    {kCanBusFunctionMask, sizeof(CARFUNSMASK)},
    {kCarAirCtrlFlagsCode, sizeof(CARSETSUBPAGEFUNS)},
    {kCarAirCtrlValuesCode, sizeof(CARAIRCTRLVALUES)},
};
