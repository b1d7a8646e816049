#pragma once
// The boot logo page: its files, tiles, controls, codes and the logo store.

#include "common/PageBox.h"
#include "platform/Types.h"

namespace settings::logo {

inline constexpr UINT kSubPageId = 12;
inline constexpr UINT kMenuBtnId = 1551;
inline constexpr int kTitleText = 67;
inline constexpr int kDoneText = 47;

inline constexpr const WCHAR* kPageSkin = u"SettingLogo.QSkin";
inline constexpr const WCHAR* kLogoSkin = u"CarLogos.qskin";
inline constexpr const WCHAR* kLogoStoreLibrary = u"LogoStoreSvc.dll";

// Availability block of SettingSvc (QuerySettingInfo 14): 108 flags.
inline constexpr UINT kSettingLogoFlags = 14;
inline constexpr size_t kLogoIds = 108;
// "Logo.cfg" holds this for the user's own bitmap.
inline constexpr int kUserLogoValue = 104;
// CommSvc: told after each write of "Logo.cfg" (14, value, value).
inline constexpr UINT kCommMsgLogo = 14;
inline constexpr UINT kTouchKey = 255;

// Tiles: three rows of five, 120 x 72 each.
inline constexpr int kTiles = 15;
inline constexpr int kTileColumns = 5;
inline constexpr int kThumbWidth = 120;
inline constexpr int kThumbHeight = 72;
inline constexpr int kTileLefts[kTileColumns] = {254, 388, 522, 656, 790};
inline constexpr int kTileTops[] = {95, 216, 334};
inline constexpr int kFrameGrow = 3;

// Controls.
inline constexpr UINT kPanel = 1792;
inline constexpr Box kPanelBox = {244, 75, 761, 356};
inline constexpr int kPanelImage = 0;
inline constexpr UINT kFirstThumb = 1794;
inline constexpr UINT kFrame = 1814;
inline constexpr int kFrameImage = 4;
inline constexpr UINT kPrevBtn = 1789;
inline constexpr Box kPrevBox = {923, 79, 78, 77};
inline constexpr int kPrevImages[] = {12, 11};
inline constexpr UINT kNextBtn = 1790;
inline constexpr Box kNextBox = {923, 351, 78, 77};
inline constexpr int kNextImages[] = {9, 8};
inline constexpr UINT kBar = 1890;
inline constexpr Box kBarBox = {954, 163, 16, 185};
inline constexpr int kBarImages[] = {5, 5, 5, 6, 6, 6};
inline constexpr UINT kApplyBtn = 1791;
inline constexpr Box kApplyBox = {509, 435, 151, 80};
inline constexpr int kApplyImages[] = {2, 1};
inline constexpr const WCHAR* kApplyText = u"OK";
inline constexpr COLORREF kApplyColours[] = {0x101010, 0xFFFFFF};
inline constexpr LONG kApplyFontHeight = 28;
inline constexpr UINT kDoneMsg = 1793;
inline constexpr Box kDoneBox = {398, 133, 439, 213};
inline constexpr RECT kDoneTextRect = {498, 133, 837, 346};
inline constexpr int kDoneImages[] = {7, 7};
inline constexpr LONG kDoneFontHeight = 38;
inline constexpr LONG kFontWeight = 400;
inline constexpr UINT kCentred = 37;
inline constexpr int kShowThumb = 5;

// Bar codes: range and position.
inline constexpr UINT kBarSetup = 8;
inline constexpr UINT kBarRange = 6;
inline constexpr UINT kBarPos = 171;

// The thumbnail image of a user bitmap.
inline constexpr int kThumbBits = 16;
inline constexpr COLORREF kThumbKey = 0xFF00FF;
inline constexpr int kThumbAlphaBits = 32;
inline constexpr DWORD kSrcCopy = 0xCC0020;

// The done message stays this long.
inline constexpr UINT kDoneMs = 3000;

// Where the logo data goes: the logo folder under $HVR$ and its file.
inline constexpr const WCHAR* kLogoFolderTail = u"\\$HVR$\\Logo";
inline constexpr const WCHAR* kStoreFolderTail = u"\\logo";
inline constexpr const WCHAR* kLogoFile = u"\\Logo.bmp";
inline constexpr int kGetPathLogoMode = 1;
inline constexpr const WCHAR* kDefineLogo = u"DefineLogo.bmp";
inline constexpr const WCHAR* kDefineLogoShow = u"DefineLogoShow.";
inline constexpr const WCHAR* kLogoCfg = u"Logo.cfg";
inline constexpr const WCHAR* kCarLogosFolder = u"CarLogos\\";

// WM_HVRSETTINGINFO code the logo search posts when it found more bitmaps.
inline constexpr UINT kLogosFound = 0x7106;

inline constexpr DWORD kSearchWaitMs = 2000;

} // namespace settings::logo
