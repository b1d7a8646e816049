#pragma once
// The shortcut keys' blocks of CommSvc: the function flags (report 160) as
// far as the shortcut page reads them, and the key record (report 249, and
// what the page hands back with SendCommMsg 13). Byte-packed; pages copy a
// block with memcpy and never read past these sizes.

#include "platform/Types.h"

#include <cstddef>

inline constexpr UINT kCommShotCupFlags = 160;
inline constexpr UINT kCommShotCupKeys = 249;
// SendCommMsg (13, pointer to the key record, 0): stores the record.
inline constexpr UINT kCommMsgShotCupKeys = 13;

inline constexpr size_t kShotCupFlagBytes = 4;
struct stShotCupFlags {
    BYTE abyWord[4];  // little-endian 32-bit word of flag bits
    BYTE abyFlags[kShotCupFlagBytes]; // bytes 4 to 7, one byte of flag bits each
    BYTE byValid;     // non-zero: the flags are valid
};
static_assert(sizeof(stShotCupFlags) == 9);
static_assert(offsetof(stShotCupFlags, abyFlags) == 4);
static_assert(offsetof(stShotCupFlags, byValid) == 8);

inline constexpr size_t kShotCupMaxKeys = 30;
struct stShotCupKeys {
    BYTE byCount;                  // number of keys n (at most 30)
    BYTE abyCodes[kShotCupMaxKeys]; // function code of key 1 to n
};
static_assert(sizeof(stShotCupKeys) == 31);
static_assert(offsetof(stShotCupKeys, abyCodes) == 1);
