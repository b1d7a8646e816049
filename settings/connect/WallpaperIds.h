#pragma once
// The wallpaper page: its files, tiles, controls, keys, registry values and
// the picture checks.

#include "common/PageBox.h"
#include "platform/Types.h"

namespace settings::wallpaper {

inline constexpr UINT kSubPageId = 13;
inline constexpr UINT kMenuBtnId = 1552;
inline constexpr int kTitleText = 67;

inline constexpr const WCHAR* kPageSkin = u"SettingBkground.QSkin";
inline constexpr const WCHAR* kWallpaperSkin = u"Wallpaper.QSkin";
inline constexpr const WCHAR* kThumbSkin = u"WallpaperMini.QSkin";

// Tiles: two rows of three, each a thumbnail of 158 x 110.
inline constexpr int kThumbWidth = 158;
inline constexpr int kThumbHeight = 110;
inline constexpr int kRows = 2;
inline constexpr int kColumns = 3;
inline constexpr int kTiles = kRows * kColumns;
inline constexpr POINT kTileOrigins[kTiles] = {{240, 98}, {420, 98}, {601, 98}, {240, 237}, {420, 237}, {601, 237}};
inline constexpr int kFrameGrow = 3;

// Controls.
inline constexpr UINT kFirstThumb = 1820;
inline constexpr UINT kFrame = 1840;
inline constexpr UINT kPrevBtn = 1816;
inline constexpr UINT kNextBtn = 1817;
inline constexpr UINT kApplyBtn = 1818;
inline constexpr int kNoImage = 10000;
inline constexpr int kFrameImage = 0;
inline constexpr Box kPrevBox = {250, 370, 95, 77};
inline constexpr Box kNextBox = {650, 370, 95, 77};
inline constexpr Box kApplyBox = {450, 370, 95, 77};
inline constexpr int kPrevImages[] = {8, 7};
inline constexpr int kNextImages[] = {5, 4};
inline constexpr int kApplyImages[] = {2, 1};
inline constexpr int kShowThumb = 5;

// The thumbnail image: CreateImage's fixed values and StretchDraw's raster
// operation.
inline constexpr int kThumbBits = 16;
inline constexpr COLORREF kThumbKey = 0xFF00FF;
inline constexpr int kThumbAlphaBits = 32;
inline constexpr DWORD kSrcCopy = 0xCC0020;

// A touch on a tile sends this common key.
inline constexpr UINT kTouchKey = 255;

// The stored choice.
inline constexpr const WCHAR* kPathStoreLibrary = u"PathStoreSvc.dll";
inline constexpr const char* kGetPathExport = "GetPath";
inline constexpr int kGetPathKeyMode = 0;
inline constexpr const WCHAR* kDefaultKey = u"QRNSoftware";
inline constexpr const WCHAR* kWallPaperValue = u"WallPaper";
inline constexpr const WCHAR* kWallPaperIndexValue = u"WallPaperIndex";

// The user's pictures: where the applied one goes.
inline constexpr const WCHAR* kNandFlash = u"\\NANDFlash";
inline constexpr const WCHAR* kHvrFlash = u"\\HVRFlash";
inline constexpr const WCHAR* kHvrFolder = u"\\$HVR$\\";
inline constexpr const WCHAR* kDefineSelf = u"DefineSelf.";
inline constexpr const WCHAR* kDefineSelfShow = u"DefineSelfShow.";
inline constexpr const WCHAR* kExtBmp = u"bmp";
inline constexpr const WCHAR* kExtPng = u"png";

// The search root: the storage card's folder from the first profile that
// names one, else the whole file system.
inline constexpr const WCHAR* kProfileKeys[] = {u"System\\StorageManager\\Profiles\\SDMemory",
                                                u"System\\StorageManager\\Profiles\\SDMMC"};
inline constexpr const WCHAR* kProfileFolderValue = u"Folder";
inline constexpr DWORD kProfileFolderChars = 255;

// How long the destructor waits for the search.
inline constexpr DWORD kSearchWaitMs = 2000;

// WM_HVRSETTINGINFO code the search posts to the host window when it found
// more pictures; the frame hands it to whichever sub page is current.
inline constexpr UINT kPicturesFound = 0x7105;

// A usable wallpaper: 800 x 480, a 16- or 24-bit bottom-up bitmap or a PNG.
inline constexpr int kPictureWidth = 800;
inline constexpr int kPictureHeight = 480;

} // namespace settings::wallpaper
