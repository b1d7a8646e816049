#pragma once
// The data blocks that PhoneLinkSvc hands to the phone pages with
// WM_HVRBLUETOOTHINFO, as the service and the pages share them. Every block
// belongs to the service and is read in place during the callback; pages copy
// what they keep with memcpy and never read past the sizes fixed here.

#include "platform/Types.h"

#include <cstddef>
#include <vector>

// Code 59: the current calls (the phone pages keep the last one as
// CallInfoTable). 7368 bytes, little-endian.
struct CallInfo {
    static constexpr int kTextChars = 260;
    INT m_nIndex;  // record number 1..7
    INT m_nState;  // -1 until the service fills it
    INT m_bValid;
    WCHAR m_szName[kTextChars];   // zero-terminated when the service is well-behaved
    WCHAR m_szNumber[kTextChars];
};
static_assert(sizeof(CallInfo) == 1052);
static_assert(offsetof(CallInfo, m_nState) == 4);
static_assert(offsetof(CallInfo, m_bValid) == 8);
static_assert(offsetof(CallInfo, m_szName) == 12);
static_assert(offsetof(CallInfo, m_szNumber) == 532);

struct CallInfoBlock {
    static constexpr int kRecords = 7;
    INT m_nCount;
    CallInfo m_Calls[kRecords];
};
static_assert(sizeof(CallInfoBlock) == 7368);
static_assert(offsetof(CallInfoBlock, m_Calls) == 4);

// Code 57: the paired devices (kept as PairRecordTable). 4512 bytes.
struct PairStruct {
    static constexpr int kNameChars = 260;
    INT m_bUsed;
    INT m_nIndex; // record number 1..8
    INT m_nReserved1;
    INT m_nReserved2; // 6 initially
    WCHAR m_szName[kNameChars];
    INT m_bConnected;
    INT m_nReserved3[4];
    BYTE m_byReserved[8];
};
static_assert(sizeof(PairStruct) == 564);
static_assert(offsetof(PairStruct, m_szName) == 16);
static_assert(offsetof(PairStruct, m_bConnected) == 536);

struct PairRecordBlock {
    static constexpr int kRecords = 8;
    PairStruct m_Pairs[kRecords];
};
static_assert(sizeof(PairRecordBlock) == 4512);

// Codes 60 and 9 (and the head of the device search results): one list item.
// The name at byte 416 has no size of its own in the record; the stand-in
// service's contract gives it 260 units, which fixes the block at 936 bytes.
struct BTLISTITEMINFO {
    static constexpr int kDeviceNameChars = 66;
    static constexpr int kNumberChars = 132;
    static constexpr int kNameChars = 260;
    INT m_CurList;
    INT m_nReserved1;
    INT m_uIndex; // 1-based
    INT m_nState; // 4: the record carries an entry
    INT m_nReserved2;
    WCHAR m_szDeviceName[kDeviceNameChars];
    WCHAR m_szNumber[kNumberChars];
    WCHAR m_szName[kNameChars];
};
static_assert(offsetof(BTLISTITEMINFO, m_uIndex) == 8);
static_assert(offsetof(BTLISTITEMINFO, m_nState) == 12);
static_assert(offsetof(BTLISTITEMINFO, m_szDeviceName) == 20);
static_assert(offsetof(BTLISTITEMINFO, m_szNumber) == 152);
static_assert(offsetof(BTLISTITEMINFO, m_szName) == 416);
static_assert(sizeof(BTLISTITEMINFO) == 936);

// Code 51: the pairing request: a 32-bit kind, then the device's text at byte
// 8 (260 units in the stand-in's contract).
struct BtPairRequestBlock {
    static constexpr int kTextChars = 260;
    UINT m_uKind;
    INT m_nReserved;
    WCHAR m_szText[kTextChars];
};
static_assert(offsetof(BtPairRequestBlock, m_szText) == 8);
static_assert(sizeof(BtPairRequestBlock) == 528);

// Code 58: the streaming device: its pair record number at byte 0, a kind
// byte at byte 8. 12 bytes in the stand-in's contract.
struct BtA2dpDeviceBlock {
    INT m_nDevice;
    INT m_nReserved;
    BYTE m_byKind;
    BYTE m_byReserved[3];
};
static_assert(offsetof(BtA2dpDeviceBlock, m_byKind) == 8);
static_assert(sizeof(BtA2dpDeviceBlock) == 12);

// Code 128 (WPARAM_BT_PLAYERINFO): the player's three texts at bytes 524,
// 1044 and 1564, 260 units each; 2084 bytes.
struct BtPlayerInfoBlock {
    static constexpr int kTextChars = 260;
    static constexpr int kTexts = 3;
    BYTE m_byHead[524];
    WCHAR m_szTexts[kTexts][kTextChars];
};
static_assert(offsetof(BtPlayerInfoBlock, m_szTexts) == 524);
static_assert(offsetof(BtPlayerInfoBlock, m_szTexts[1]) == 1044);
static_assert(offsetof(BtPlayerInfoBlock, m_szTexts[2]) == 1564);
static_assert(sizeof(BtPlayerInfoBlock) == 2084);

// Code 61 (WPARAM_BT_PAIROTALLPBINFO): the phone books of every pairing at
// once. The contacts are a standard vector shared in process with the
// service (both sides use this type); the block holds a pointer, so only its
// field order is the contract's, not its byte size.
struct BTPBCONTACT {
    static constexpr int kNameChars = 128;
    static constexpr int kNumberChars = 64;
    static constexpr int kNumbers = 4;
    BYTE m_byHead[12];
    WCHAR m_szName[kNameChars];
    WCHAR m_szNumbers[kNumbers][kNumberChars]; // at bytes 268, 396, 524, 652
};
static_assert(offsetof(BTPBCONTACT, m_szName) == 12);
static_assert(offsetof(BTPBCONTACT, m_szNumbers) == 268);
static_assert(sizeof(BTPBCONTACT) == 780);

struct BTPBALLINFO {
    INT m_nCount;
    INT m_nReserved1;
    INT m_nReserved2;
    std::vector<BTPBCONTACT> m_vtContacts;
};
