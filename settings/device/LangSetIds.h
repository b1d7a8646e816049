#pragma once
// The language page: its files, control ids, host command and CommSvc codes.

#include "common/PageBox.h"
#include "platform/Types.h"

namespace settings::lang {

inline constexpr const WCHAR* kSkinFile = u"SettingLang.QSkin";
inline constexpr const WCHAR* kFlagSkinFile = u"guoqi.QSkin";
// The MCU language list: an INI file in the program folder, one section.
inline constexpr const WCHAR* kCountryFile = u"CountryName.lng";
inline constexpr const WCHAR* kCountrySection = u"CountryName";

inline constexpr UINT kSubPageId = 8;
inline constexpr UINT kMenuBtnId = 1543;
inline constexpr int kTitleText = 67;

// Host command sent through IHostCommand at InitPage.
inline constexpr UINT kHostCmdLangList = 1003;

// CommSvc: the language report, and the message that tells the MCU the
// language's number.
inline constexpr UINT kCommLangReport = 16;
inline constexpr UINT kCommMsgLangIndex = 3;

// The switch timer: one second, no window.
inline constexpr UINT kSwitchDelayMs = 1000;

// Text buffers: the current name as the language list gives it, and as
// GetCurLanguage writes it.
inline constexpr int kLangNameChars = 260;
inline constexpr int kCurLangChars = 255;

// Controls.
inline constexpr UINT kPanelId = 1883;
inline constexpr UINT kFirstRowId = 1884;
inline constexpr int kRowCount = 6;
inline constexpr UINT kPrevId = 1651;
inline constexpr UINT kNextId = 1652;
inline constexpr UINT kFlagPictureId = 1649;
inline constexpr UINT kLangPickerId = 1650;
// Flag controls: 1655 + language index; the commands of 1655 to 1704 choose.
inline constexpr UINT kFirstFlagId = 1655;
inline constexpr UINT kLastChoosableFlagId = 1704;

// Languages per screen: six with up to six languages, else four (rows 1 to
// 4, rows 0 and 5 left to the arrows).
inline constexpr int kWideScreen = 6;
inline constexpr int kNarrowScreen = 4;

// Rectangles as x, y, width, height.
using ::Box;
inline constexpr Box kPanelBox = {243, 75, 762, 431};
inline constexpr int kRowX = 246;
inline constexpr int kRowTop = 78;
inline constexpr int kRowPitch = 71;
inline constexpr int kRowWidth = 757;
inline constexpr int kRowHeight = 71;
inline constexpr Box kPrevBox = {246, 78, 757, 71};
inline constexpr Box kNextBox = {246, 433, 757, 71};

// Images and looks.
inline constexpr int kPanelImage = 3;
inline constexpr int kRowImages[] = {2, 0, 2, 1};
inline constexpr int kPrevImages[] = {7, 6};
inline constexpr int kNextImages[] = {5, 4};
inline constexpr COLORREF kRowColours[] = {0xFEFEFE, 0xFFFFFF, 0xFEFEFE, 0xFF8000};
inline constexpr UINT kRowFormat = 37;
inline constexpr LONG kRowFontHeight = 30;
inline constexpr LONG kRowFontWeight = 500;

} // namespace settings::lang
