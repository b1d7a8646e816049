#pragma once
// The network record that WlanSvc fills and owns and hands to pages by
// pointer (WM_HVRWIFIINFO reports 2 and 16, commands 1 and 5). A page reads
// the fields below and writes tchKey before a connect; the record stays valid
// until WlanSvc reports its removal (code 17).

#include "platform/Types.h"

#include <cstddef>

inline constexpr size_t kWifiTextChars = 260;

struct LISTWIFIITEMINFO {
    INT nIndex;                    // the network's row
    WCHAR tchSSID[kWifiTextChars]; // network name, NUL-terminated
    WCHAR tchKey[kWifiTextChars];  // network key, written by the page
    INT bSaved;                    // non-zero: saved on the unit
    INT nAuthMode;                 // 802.11 authentication mode, 0 open .. 7 WPA2-PSK
    INT nPrivacy;                  // 802.11 WEP status, 0 enabled, 1 disabled
    INT nRssi;                     // signal strength in dBm
};
static_assert(sizeof(LISTWIFIITEMINFO) == 1060);
static_assert(offsetof(LISTWIFIITEMINFO, nIndex) == 0);
static_assert(offsetof(LISTWIFIITEMINFO, tchSSID) == 4);
static_assert(offsetof(LISTWIFIITEMINFO, tchKey) == 524);
static_assert(offsetof(LISTWIFIITEMINFO, bSaved) == 1044);
static_assert(offsetof(LISTWIFIITEMINFO, nAuthMode) == 1048);
static_assert(offsetof(LISTWIFIITEMINFO, nPrivacy) == 1052);
static_assert(offsetof(LISTWIFIITEMINFO, nRssi) == 1056);

// WM_HVRWIFIINFO commands (PostWifiCmd) and reports (wParam).
inline constexpr UINT kWifiCmdConnect = 1;  // lParam: the record
inline constexpr UINT kWifiCmdRescan = 2;   // lParam: 0
inline constexpr UINT kWifiCmdForget = 5;   // lParam: the record
inline constexpr UINT kWifiCmdShown = 6;    // lParam: 1 shown, 0 hidden or gone

inline constexpr UINT kWifiCardState = 1;   // lParam: card present
inline constexpr UINT kWifiConnected = 2;   // lParam: the connected record, or 0
inline constexpr UINT kWifiInfo3 = 3;       // requested; changes nothing
inline constexpr UINT kWifiInfo4 = 4;       // requested; changes nothing
inline constexpr UINT kWifiCurRow = 5;      // lParam: a row
inline constexpr UINT kWifiConnectState = 6;    // lParam: state (1 connected)
inline constexpr UINT kWifiDisconnectState = 7; // lParam: state (1 disconnected)
inline constexpr UINT kWifiListItem = 16;   // lParam: a record to add or refresh
inline constexpr UINT kWifiDelList = 17;    // lParam: a record to remove, 0 all
