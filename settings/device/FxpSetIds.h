#pragma once
// The FXP switch page: its files, controls, keys, text entries, SettingSvc
// codes and records.

#include "platform/Types.h"

#include <cstddef>

namespace settings::fxp {

inline constexpr const WCHAR* kSkinFile = u"SettingFXP.QSkin";
inline constexpr const WCHAR* kLayoutFile = u"SettingFXP.xml";
inline constexpr UINT kSubPageId = 9;
inline constexpr UINT kMenuBtnId = 1544;
inline constexpr int kTitleText = 67;

// SettingSvc: the switch states (read with code 5, reported with code 4),
// the action state (read with code 8, reported with code 5) and the status
// banner (reported with code 239, a status byte).
inline constexpr UINT kDataStates = 5;
inline constexpr UINT kInfoStates = 4;
inline constexpr UINT kDataAction = 8;
inline constexpr UINT kInfoAction = 5;
inline constexpr UINT kInfoBanner = 239;

// stFXPBtnsStatus: eleven int32.
inline constexpr size_t kStatusWords = 11;
struct stFXPBtnsStatus {
    INT anState[kStatusWords];
};
static_assert(sizeof(stFXPBtnsStatus) == 44);
// Which word each state button shows; word 5 is not read, word 10 is the
// check state of 1716.
struct StateWord {
    size_t word;
    UINT ctrlId;
};
inline constexpr StateWord kStateWords[] = {
    {0, 1708}, {1, 1711}, {2, 1714}, {3, 1707}, {4, 1710}, {6, 1715}, {7, 1713}, {8, 1709}, {9, 1712},
};
inline constexpr size_t kCheckWord = 10;
inline constexpr UINT kCheckId = 1716;

// The action record: 32 bytes, the state an int32 at offset 28.
inline constexpr size_t kActionBytes = 32;
inline constexpr size_t kActionStateOffset = 28;
inline constexpr INT kActionUnknown = -1;
struct ActionState {
    INT state;
    int text;  // entry on 1717
    UINT key;  // 0: the key stays
};
inline constexpr ActionState kActionStates[] = {{0, 2, 22}, {1, 1, 23}, {2, 3, 0}};

inline constexpr UINT kModeBtnId = 1715;
inline constexpr const WCHAR* kModeText = u"MODE";
inline constexpr UINT kActionId = 1717;
inline constexpr UINT kBannerBackId = 1719;
inline constexpr UINT kBannerTextId = 1720;
inline constexpr int kBannerFirstText = 55; // + status, 1 to 10
inline constexpr BYTE kBannerLast = 10;
inline constexpr BYTE kBannerQuiet = 5;     // text without showing the banner
inline constexpr int kCheckText = 54;

// The code-built set.
enum class FxpKind { State, Button, Text };
enum class FxpLook { None, Mode, Check, Action, Banner };
struct FxpCtrl {
    UINT id;
    FxpKind kind;
    RECT rect; // x, y, width, height
    int images[5];
    UINT imageCount;
    UINT key; // 0: none
    FxpLook look;
};
inline constexpr FxpCtrl kCtrls[] = {
    {1707, FxpKind::State, {262, 193, 151, 91}, {44, 43, 43, 46, 45}, 5, 27, FxpLook::None},
    {1708, FxpKind::State, {429, 193, 151, 91}, {21, 20, 20, 23, 22}, 5, 24, FxpLook::None},
    {1709, FxpKind::State, {596, 193, 151, 91}, {29, 28, 28, 31, 30}, 5, 32, FxpLook::None},
    {1710, FxpKind::State, {262, 299, 151, 91}, {52, 51, 51, 54, 53}, 5, 28, FxpLook::None},
    {1711, FxpKind::State, {429, 299, 151, 91}, {25, 24, 24, 27, 26}, 5, 25, FxpLook::None},
    {1712, FxpKind::State, {596, 299, 151, 91}, {17, 16, 16, 19, 18}, 5, 33, FxpLook::None},
    {1713, FxpKind::State, {262, 405, 151, 91}, {13, 12, 12, 15, 14}, 5, 31, FxpLook::None},
    {1714, FxpKind::State, {429, 405, 151, 91}, {9, 8, 8, 11, 10}, 5, 26, FxpLook::None},
    {1715, FxpKind::State, {596, 405, 151, 91}, {37, 36, 36, 39, 38}, 5, 30, FxpLook::Mode},
    {1716, FxpKind::State, {789, 193, 192, 117}, {6, 5}, 2, 45, FxpLook::Check},
    {1717, FxpKind::Button, {789, 379, 192, 117}, {41, 40}, 2, 22, FxpLook::Action},
    {1718, FxpKind::Text, {273, 348, 299, 36}, {}, 0, 0, FxpLook::None},
    {1719, FxpKind::Button, {265, 84, 714, 81}, {50, 50}, 2, 0, FxpLook::None},
    {1720, FxpKind::Text, {265, 84, 714, 81}, {}, 0, 0, FxpLook::Banner},
};
inline constexpr COLORREF kDark = 0x080808;
inline constexpr COLORREF kLight = 0xE5E5E5;
inline constexpr UINT kCentredFormat = 37;
inline constexpr UINT kBannerFormat = 5;
// Fonts A (the banner), B (MODE), C (1716, 1717): height and weight.
inline constexpr LONG kFontAHeight = 30, kFontAWeight = 400;
inline constexpr LONG kFontBHeight = 28, kFontBWeight = 400;
inline constexpr LONG kFontCHeight = 25, kFontCWeight = 800;

} // namespace settings::fxp
