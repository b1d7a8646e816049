#pragma once
// The launcher button table: one record per possible grid button, with its
// control, text and key, whether it belongs on the grid, and where it sits in
// the current grid. The records live in the module-wide g_LauncherBtnTable;
// CLauncherBtnTable fills them and answers the look-ups the page makes.

#include "host/CommBlocks.h"
#include "platform/Types.h"

namespace home {

inline constexpr int kLauncherBtnCount = 47;
// m_abyOrder entry for an empty place.
inline constexpr BYTE kOrderEmptyPlace = 47;
// GetTheMediaOrderOfTheKey answers.
inline constexpr int kOrderKeyEmpty = 255;
inline constexpr int kOrderKeyUnknown = 254;
inline constexpr BYTE kOrderKeyEmptyByte = 0xFF;
inline constexpr int kNoPosition = -1;

} // namespace home

struct LAUNCHERBTNINFO {
    int nAvailable;  // non-zero: the button belongs on the grid
    UINT uCtrlId;    // 0: the record has no button
    int nTextId;     // entry of "LauncherLang.lng"
    int nPosition;   // index in the current grid, -1 for none
};

extern LAUNCHERBTNINFO g_LauncherBtnTable[home::kLauncherBtnCount];

class CLauncherBtnTable {
public:
    // Every record back to its start-up values (InitButton).
    static void InitButton();
    // Every record to "no button": available 0, ids 0, position -1.
    static void Clear();
    // The key bound to the control; 0 when no record has that control.
    static UINT KeyOfCtrl(UINT ctrlId);
    // The first record with that control; -1 when none.
    static int RecordOfCtrl(UINT ctrlId);
    // The record whose key the MCU names (records the MCU may order only);
    // 255 for 0xFF, 254 for an unknown key.
    static int GetTheMediaOrderOfTheKey(BYTE key);
    // Sets the available flags from a function block (when its valid byte is
    // set), then turns the fixed layout buttons off.
    static void ApplyFunctionBlock(const stFunctionExInfo& block);
    static void ClearPositions();
};
