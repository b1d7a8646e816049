#pragma once
// Data blocks of WM_HVRSETAUDIOINFO that the settings pages read: the audio
// item block (code 224) and the sound processor's info block (codes 0xE002
// and 0xE003). Little-endian, without padding; pages copy a block with memcpy
// and never read past the size fixed here.

#include "platform/Types.h"

#include <cstddef>

// Code 224: which audio items the unit has, their maximum values and the
// balance grid's step count.
inline constexpr UINT kAudioItemBlock = 224;

struct STAUDIOATBU {
    BYTE byMaxRear;         // 0: maximum of items 6-11
    BYTE byMaxFront;        // 1: maximum of items 0-2
    BYTE abyUnused2[2];
    BYTE byBalanceSteps;    // 4: grid steps per axis; 0 keeps the grid
    BYTE byMaxItem3;        // 5: maximum of item 3
    BYTE abyUnused6[2];
    BYTE abyPresent[9][4];  // 8..43: items 0, 1, 2, 3, 4, 17, 5, 6, 7 present (int32 each)
    BYTE abyBalanceMode[4]; // 44: grid mode
    BYTE abyTabSwitch[4];   // 48: the tab switch is kept
    BYTE abyUnused52[4];
};
static_assert(sizeof(STAUDIOATBU) == 56);
static_assert(offsetof(STAUDIOATBU, byBalanceSteps) == 4);
static_assert(offsetof(STAUDIOATBU, byMaxItem3) == 5);
static_assert(offsetof(STAUDIOATBU, abyPresent) == 8);
static_assert(offsetof(STAUDIOATBU, abyBalanceMode) == 44);
static_assert(offsetof(STAUDIOATBU, abyTabSwitch) == 48);

// Codes 0xE002 (a report about one item or all) and 0xE003 (grid set-up).
inline constexpr UINT kDspReport = 0xE002;
inline constexpr UINT kDspGridSetup = 0xE003;
inline constexpr size_t kDspBands = 9;
inline constexpr size_t kDspLabelChars = 260;
inline constexpr size_t kDspReadOuts = 5;

struct stDspInfo {
    BYTE abyCheck[3][4];      // 0, 4, 8: states of the check boxes of items 0-2 (int32)
    BYTE abyUnused12[32];
    BYTE byItem;              // 44: the item reported, 0-18, or 255 for all
    BYTE byUnused45;
    BYTE abyReadOut[2 * kDspReadOuts - 1]; // 46..54: item 3 + i at [2i]
    BYTE abyBand[2 * kDspBands];           // 55..72: band k maximum at [2k], value at [2k + 1]
    BYTE byUnused73;
    BYTE byGridRow;           // 74
    BYTE byGridSteps;         // 75
    BYTE byGridColumn;        // 76
    BYTE byEffect;            // 77
    BYTE abyUnused78[8];
    WCHAR aszBandLabel[kDspBands][kDspLabelChars]; // 86 + 520k
};
static_assert(sizeof(stDspInfo) == 4766);
static_assert(offsetof(stDspInfo, byItem) == 44);
static_assert(offsetof(stDspInfo, abyReadOut) == 46);
static_assert(offsetof(stDspInfo, abyBand) == 55);
static_assert(offsetof(stDspInfo, byGridRow) == 74);
static_assert(offsetof(stDspInfo, byGridSteps) == 75);
static_assert(offsetof(stDspInfo, byGridColumn) == 76);
static_assert(offsetof(stDspInfo, byEffect) == 77);
static_assert(offsetof(stDspInfo, aszBandLabel) == 86);
