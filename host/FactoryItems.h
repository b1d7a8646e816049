#pragma once
// The blocks of FactorySettingSvc: what GetFactoryData fills for each data
// code, and the item record that both the item list (data code 2) and the
// item report (WM_HVRFSETTINGINFO code 3) carry. Every text is held inside its
// record, zero-terminated within kFactoryItemTextChars characters; a block
// holds values only, no addresses. Pages copy a block with memcpy and never
// read past the size given here.
//
// A service script gives the list as one data block: the count, then each
// record's six words, its text and zero bytes up to 88 bytes, e.g.
//   data FactorySettingSvc 2 block i32:1 i32:0 i32:101 i32:0 i32:0 i32:0 i32:0 text:"Radio" zero:52
//   data FactorySettingSvc 1 block i32:1
// A shorter block leaves the rest of the reader's zeroed record as it was.

#include "host/Messages.h"
#include "platform/Types.h"

#include <cstddef>

// GetFactoryData codes.
inline constexpr UINT kFactoryDataStates = 0; // stFactoryStates
inline constexpr UINT kFactoryDataCount = 1;  // INT: the number of items in use
inline constexpr UINT kFactoryDataItems = 2;  // stFactoryItemList

// WM_HVRFSETTINGINFO codes (lParam as given).
inline constexpr UINT kFactoryInfoStates = 1; // stFactoryStates*
inline constexpr UINT kFactoryInfoCount = 2;  // INT*: the number of items in use
inline constexpr UINT kFactoryInfoItem = 3;   // stFactoryItem*
inline constexpr UINT kFactoryInfoMode = 4;   // the factory mode value (0 off)

// The most items a unit has, and the room for an item's text.
inline constexpr UINT kFactoryItemMax = 32;
inline constexpr UINT kFactoryItemTextChars = 32;

// The on/off state of every item, item 0 first (non-zero: on).
struct stFactoryStates {
    INT anState[kFactoryItemMax];
};
static_assert(sizeof(stFactoryStates) == 128);

// One factory item. Only the low byte of each colour word counts.
struct stFactoryItem {
    INT nIndex;  // the item (read in the item report; the list is positional)
    INT nKeyId;  // the key id its check control sends
    INT nRed;    // text colour
    INT nGreen;
    INT nBlue;
    INT nReserved; // not read
    WCHAR szText[kFactoryItemTextChars]; // zero-terminated within the record
};
static_assert(sizeof(stFactoryItem) == 88);
static_assert(offsetof(stFactoryItem, nIndex) == 0);
static_assert(offsetof(stFactoryItem, nKeyId) == 4);
static_assert(offsetof(stFactoryItem, nRed) == 8);
static_assert(offsetof(stFactoryItem, nGreen) == 12);
static_assert(offsetof(stFactoryItem, nBlue) == 16);
static_assert(offsetof(stFactoryItem, nReserved) == 20);
static_assert(offsetof(stFactoryItem, szText) == 24);

// The item list: record i describes item i, for i below nCount (at most
// kFactoryItemMax records count).
struct stFactoryItemList {
    INT nCount;
    stFactoryItem aItems[kFactoryItemMax];
};
static_assert(sizeof(stFactoryItemList) == 4 + 32 * 88);
static_assert(offsetof(stFactoryItemList, nCount) == 0);
static_assert(offsetof(stFactoryItemList, aItems) == 4);
