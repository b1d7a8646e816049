/*
 * Constants for a code-placed picture, OK button and notice text: each control has an id and a
 * rectangle, and the OK button also has its images, key, format and two colours.
 */
#pragma once
// The touch-panel page: its skin, controls, key and texts.

#include "platform/Types.h"

namespace settings::tp {

inline constexpr const WCHAR* kSkinFile = u"SettingTP.QSkin";
inline constexpr UINT kSubPageId = 14;
inline constexpr UINT kMenuBtnId = 1545;
inline constexpr int kTitleText = 67;

inline constexpr UINT kPictureId = 1558;
// Edges are left, top, right, bottom, written as origin plus size: 250 + 754 = 1004 and 76 + 430 =
// 506. The OK and notice rectangles lie inside this one.
inline constexpr RECT kPictureRect = {250, 76, 250 + 754, 76 + 430};
inline constexpr int kPictureImage = 0;

inline constexpr UINT kOkId = 1554;
inline constexpr RECT kOkRect = {552, 403, 552 + 151, 403 + 80};
inline constexpr int kOkImages[] = {2, 1};
inline constexpr UINT kOkKey = 22; // a common key: CommSvc
inline constexpr UINT kOkFormat = 37;
inline constexpr COLORREF kOkColours[] = {0x101010, 0xFF9000};
inline constexpr const WCHAR* kOkText = u"OK";

inline constexpr UINT kNoticeId = 1557;
inline constexpr RECT kNoticeRect = {374, 228, 374 + 425, 228 + 117};
inline constexpr COLORREF kNoticeColour = 0xE5E5E5;
inline constexpr UINT kNoticeFormat = 5;
inline constexpr int kNoticeText = 51;

inline constexpr LONG kFontHeight = 30;
inline constexpr LONG kFontWeight = 400;

} // namespace settings::tp
