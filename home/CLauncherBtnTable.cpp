/*
 * Keeps two parallel arrays indexed by record number: constant defaults with the keys and function
 * bits, and the mutable g_LauncherBtnTable with control, text, availability and position.
 * InitButton copies the defaults across, then ApplyFunctionBlock overwrites availability alone;
 * positions are only reset here. Look-ups by control search the mutable table, so they find
 * nothing until InitButton has run, while look-ups by key search the defaults and work at any
 * time. None of these methods takes a lock.
 */
#include "home/CLauncherBtnTable.h"

#include <cstring>

// Zero-initialisation alone would leave every nPosition at 0, a real grid index; g_tableCleared
// below runs Clear during start-up to make it -1.
LAUNCHERBTNINFO g_LauncherBtnTable[home::kLauncherBtnCount] = {};

namespace {
// Before the page exists no record has a button or a place.
[[maybe_unused]] const bool g_tableCleared = (CLauncherBtnTable::Clear(), true);
} // namespace

namespace {

using namespace home;

// Where a record's available flag comes from in the function block.
enum class FuncSource { Forced, Word, Byte };

// byteIndex counts from the start of the whole block, not from abyMask, and is ignored for Word.
struct FuncBit {
    FuncSource source;
    int byteIndex; // Byte: offset in the block
    int bit;
};

constexpr FuncBit kForced = {FuncSource::Forced, 0, 0};
constexpr FuncBit Word(int bit) { return {FuncSource::Word, 0, bit}; }
constexpr FuncBit Byte(int byteIndex, int bit) { return {FuncSource::Byte, byteIndex, bit}; }

// A row's array index is its record number, which kAlwaysOff and the result of
// GetTheMediaOrderOfTheKey also use, so rows must not be reordered alone.
struct BtnDefault {
    UINT uCtrlId;
    int nTextId;
    UINT uKey;
    int nAvailable;
    bool bMcuOrder;
    FuncBit funcBit;
};

// Rows of zeros keep the later record numbers in place. Their false bMcuOrder also stops a key
// byte of 0 from matching them.
constexpr BtnDefault kDefaults[kLauncherBtnCount] = {
    {257, 1, 15, 1, true, kForced},       // 0
    {264, 78, 14, 1, true, kForced},      // 1
    {265, 112, 3, 1, true, kForced},      // 2
    {267, 111, 5, 1, true, Word(6)},      // 3
    {268, 126, 7, 1, true, Word(5)},      // 4
    {269, 127, 6, 1, true, Word(4)},      // 5
    {322, 248, 142, 1, true, Byte(6, 0)}, // 6
    {323, 249, 143, 1, true, Byte(6, 1)}, // 7
    {295, 10, 20, 1, true, kForced},      // 8
    {297, 226, 13, 0, true, Word(11)},    // 9
    {270, 128, 10, 1, true, Word(1)},     // 10
    {271, 129, 9, 1, true, Word(10)},     // 11
    {266, 114, 11, 1, true, Word(3)},     // 12
    {274, 205, 8, 1, true, Word(8)},      // 13
    {263, 114, 65, 0, true, kForced},     // 14
    {278, 219, 12, 1, true, Word(9)},     // 15
    {303, 227, 63, 0, true, Word(14)},    // 16
    {298, 225, 16, 0, true, Word(16)},    // 17
    {302, 224, 90, 1, true, Word(17)},    // 18
    {299, 228, 18, 0, true, Word(18)},    // 19
    {301, 223, 17, 1, true, Word(19)},    // 20
    {300, 175, 19, 1, true, Word(20)},    // 21
    {325, 251, 119, 1, true, Byte(7, 4)}, // 22
    {329, 255, 213, 1, false, Byte(8, 6)}, // 23
    {296, 144, 21, 1, true, Word(0)},     // 24
    {272, 130, 4, 1, true, Word(2)},      // 25
    {307, 231, 66, 1, true, kForced},     // 26
    {292, 192, 104, 0, true, Byte(6, 3)}, // 27
    {308, 235, 169, 0, true, Byte(6, 2)}, // 28
    {313, 243, 111, 1, true, Byte(6, 6)}, // 29
    {0, 0, 0, 0, false, Byte(4, 6)},      // 30
    {0, 0, 0, 0, false, Byte(4, 7)},      // 31
    {0, 0, 0, 0, false, Byte(5, 4)},      // 32
    {311, 241, 166, 1, true, Byte(5, 5)}, // 33
    {0, 0, 0, 0, false, Byte(5, 3)},      // 34
    {310, 240, 165, 1, true, Byte(5, 0)}, // 35
    {0, 0, 0, 0, false, Byte(5, 1)},      // 36
    {0, 0, 0, 0, false, Byte(5, 2)},      // 37
    {0, 0, 0, 0, false, Byte(5, 6)},      // 38
    {309, 236, 159, 0, true, Byte(5, 7)}, // 39
    {320, 244, 112, 0, true, Byte(6, 7)}, // 40
    {321, 246, 113, 0, true, Byte(7, 0)}, // 41
    {314, 247, 150, 0, true, Byte(7, 1)}, // 42
    {324, 250, 118, 1, true, Byte(7, 3)}, // 43
    {326, 252, 122, 0, true, Byte(7, 5)}, // 44
    {327, 253, 123, 0, true, Byte(7, 6)}, // 45
    {328, 254, 124, 0, true, Byte(7, 7)}, // 46
};

// The records the function block always turns off: the fixed buttons of the
// layout and two records the grid never shows.
constexpr int kAlwaysOff[] = {14, 26, 0, 2, 1, 8};

// Word(6) tests 0x40 in the first four mask bytes; Byte(6, 3) tests 0x08 in the block's byte 6.
// Forced answers false, and the Forced records are exactly those listed in kAlwaysOff.
bool BitSet(const stFunctionExInfo& block, const FuncBit& bit)
{
    switch (bit.source) {
    case FuncSource::Word: {
        DWORD word = 0;
        std::memcpy(&word, block.abyMask, sizeof(word));
        return (word >> bit.bit) & 1u;
    }
    case FuncSource::Byte: {
        BYTE value = 0;
        std::memcpy(&value, reinterpret_cast<const BYTE*>(&block) + bit.byteIndex, sizeof(value));
        return (value >> bit.bit) & 1u;
    }
    case FuncSource::Forced:
    default:
        return false;
    }
}

} // namespace

// Drops any availability taken from a function block and any grid positions, so both must be
// applied again afterwards.
void CLauncherBtnTable::InitButton()
{
    for (int r = 0; r < kLauncherBtnCount; ++r) {
        g_LauncherBtnTable[r].nAvailable = kDefaults[r].nAvailable;
        g_LauncherBtnTable[r].uCtrlId = kDefaults[r].uCtrlId;
        g_LauncherBtnTable[r].nTextId = kDefaults[r].nTextId;
        g_LauncherBtnTable[r].nPosition = kNoPosition;
    }
}

void CLauncherBtnTable::Clear()
{
    for (LAUNCHERBTNINFO& record : g_LauncherBtnTable)
        record = {0, 0, 0, kNoPosition};
}

// Finds the record in the live table but reads the key from the defaults at the same index:
// control 265 is record 2, key 3.
UINT CLauncherBtnTable::KeyOfCtrl(UINT ctrlId)
{
    const int record = RecordOfCtrl(ctrlId);
    return record < 0 ? 0 : kDefaults[record].uKey;
}

int CLauncherBtnTable::RecordOfCtrl(UINT ctrlId)
{
    // Id 0 marks records without a button; without this test it would match the first of them.
    if (ctrlId == 0)
        return -1;
    for (int r = 0; r < kLauncherBtnCount; ++r)
        if (g_LauncherBtnTable[r].uCtrlId == ctrlId)
            return r;
    return -1;
}

// Both special answers lie above the last record, 46, so they cannot be mistaken for one. Key 15
// gives record 0; key 213 gives 254, because record 23 has bMcuOrder false.
int CLauncherBtnTable::GetTheMediaOrderOfTheKey(BYTE key)
{
    if (key == kOrderKeyEmptyByte)
        return kOrderKeyEmpty;
    for (int r = 0; r < kLauncherBtnCount; ++r)
        if (kDefaults[r].bMcuOrder && kDefaults[r].uKey == key)
            return r;
    return kOrderKeyUnknown;
}

void CLauncherBtnTable::ApplyFunctionBlock(const stFunctionExInfo& block)
{
    if (block.byValid != 0)
        for (int r = 0; r < kLauncherBtnCount; ++r)
            g_LauncherBtnTable[r].nAvailable = BitSet(block, kDefaults[r].funcBit) ? 1 : 0;
    // Runs even when the block is not valid: records such as 0 and 1 start as available and would
    // otherwise stay on the grid.
    for (int r : kAlwaysOff)
        g_LauncherBtnTable[r].nAvailable = 0;
}

void CLauncherBtnTable::ClearPositions()
{
    for (LAUNCHERBTNINFO& record : g_LauncherBtnTable)
        record.nPosition = kNoPosition;
}
