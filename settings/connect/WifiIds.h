#pragma once
// The Wi-Fi page: its files, controls, text entries, the security and
// signal tables, the keyboard's keys and symbols, and its timer.

#include "host/WifiBlocks.h"
#include "platform/Types.h"

#include <cstddef>

namespace settings::wifi {

inline constexpr UINT kSubPageId = 20;
inline constexpr UINT kMenuBtnId = 1902;

inline constexpr const WCHAR* kSkinFile = u"NetWorkPage.QSkin";
inline constexpr const WCHAR* kLayoutFile = u"WifikSet.xml";
inline constexpr const WCHAR* kLangFile = u"ie.lng";

// Controls.
inline constexpr UINT kCtrl6161 = 6161;
inline constexpr UINT kNetList = 6162;
inline constexpr UINT kCtrl6164 = 6164;
inline constexpr UINT kPageUp = 6165;
inline constexpr UINT kPageDown = 6166;
inline constexpr UINT kRescanBtn = 6168;
inline constexpr UINT kConnectBtn = 6169;
inline constexpr UINT kForgetBtn = 6197;
inline constexpr UINT kNotice = 6198;
inline constexpr UINT kFirstSignal = 6180;
inline constexpr int kSignalIcons = 5;
inline constexpr UINT kFirstSpareIcon = 6180; // 6180-6195 join the enabled set when present
inline constexpr UINT kLastSpareIcon = 6195;

// The keyboard.
inline constexpr UINT kKeyboardPanel = 6237;
inline constexpr UINT kFirstLetterKey = 6238; // 'A' + n
inline constexpr UINT kLastLetterKey = 6263;
inline constexpr UINT kFirstDigitKey = 6264;  // digit d
inline constexpr UINT kLastDigitKey = 6273;
inline constexpr UINT kBackspaceKey = 6274;
inline constexpr UINT kKeyOk = 6275;
inline constexpr UINT kSpaceKey = 6276;
inline constexpr UINT kModeKey = 6277;
inline constexpr UINT kCancelKey = 6278;
inline constexpr UINT kKeyDisplay = 6279;
inline constexpr UINT kFirstExtraKey = 6280;
inline constexpr UINT kLastExtraKey = 6285;
inline constexpr UINT kLastShownExtraKey = 6284; // 6285 stays hidden when the keyboard opens in symbol mode
inline constexpr UINT kLastKeyboardCtrl = 6286;  // the last id that types (6286) or is withdrawn

// Keyboard modes.
inline constexpr int kModeCapitals = 0;
inline constexpr int kModeSmall = 1;
inline constexpr int kModeSymbols = 2;
inline constexpr int kModeCount = 3;

// The key: up to 63 characters of a passphrase, or 64 hex digits.
inline constexpr int kMaxPassphrase = 63;
inline constexpr int kHexKeyLength = 64;
inline constexpr WCHAR kMaskChar = u'*';

// The symbol keys of mode 2: key id and character.
struct SymbolKey {
    UINT keyId;
    WCHAR symbol;
};
inline constexpr SymbolKey kSymbolKeyTable[] = {
    {6280, u'~'}, {6238, u'='}, {6239, u'<'}, {6240, u':'}, {6241, u']'}, {6242, u'^'}, {6243, u'\\'},
    {6244, u';'}, {6245, u'\''}, {6246, u'_'}, {6247, u','}, {6248, u'.'}, {6249, u'/'}, {6250, u'?'},
    {6251, u'>'}, {6252, u'+'}, {6253, u'-'}, {6254, u'$'}, {6255, u'&'}, {6256, u'['}, {6257, u'*'},
    {6258, u')'}, {6259, u'"'}, {6260, u'%'}, {6261, u'|'}, {6262, u'('}, {6263, u'}'}, {6281, u'`'},
    {6282, u'!'}, {6283, u'@'}, {6284, u'{'}, {6285, u'#'},
};
static_assert(sizeof(kSymbolKeyTable) / sizeof(kSymbolKeyTable[0]) == 32);

// "ie.lng" entries.
inline constexpr int kTextRescan = 8;
inline constexpr int kTextConnect = 9;
inline constexpr int kTextConnecting = 13;
inline constexpr int kTextConnectFailed = 14;  // connect state 2
inline constexpr int kTextDisconnectFailed = 15; // disconnect state 2
inline constexpr int kTextDisconnected = 16;
inline constexpr int kTextSaved = 20;
inline constexpr int kTextForget = 21;
inline constexpr int kTextNoCard = 22;

// Connect and disconnect states that disable the buttons.
inline constexpr BYTE kStateBusy = 2;

// The security label of (privacy, authentication mode).
inline constexpr INT kPrivacyWep = 0;
inline constexpr INT kPrivacyOff = 1;
inline constexpr INT kAuthOpen = 0;
struct AuthLabel {
    INT authMode;
    const WCHAR* label;
};
inline constexpr const WCHAR* kLabelWep = u"(WEP)";
inline constexpr const WCHAR* kLabelPublic = u"(PUBLIC)";
inline constexpr const WCHAR* kLabelOther = u"(WPA WPA2)";
inline constexpr AuthLabel kAuthLabels[] = {
    {0, u"(PUBLIC)"}, {1, u"(SHARED)"}, {3, u"(WPA)"},      {4, u"(WPA PSK)"},
    {5, u"(WPA None)"}, {6, u"(WPA2)"}, {7, u"(WPA2 PSK)"},
};

// Signal levels: the level is the number of bounds the strength reaches.
inline constexpr INT kSignalBounds[] = {-90, -81, -71, -67};
// Images by level, for a network that needs a key and for an open one.
inline constexpr int kKeyedImages[] = {0, 0, 1, 2, 2};
inline constexpr int kOpenImages[] = {3, 3, 4, 5, 5};

// The list.
inline constexpr int kNameColumnWidth = 275;
inline constexpr int kSavedColumnWidth = 110;
inline constexpr UINT kColumnFormat = 4;
inline constexpr int kNameColumn = 0;
inline constexpr int kSavedColumn = 1;
inline constexpr WPARAM kRowHeight = 68;

// The card-notice timer on the page window.
inline constexpr UINT_PTR kNoticeTimerId = 10000;
inline constexpr UINT kNoticeTimerMs = 3000;

} // namespace settings::wifi
