#pragma once
// The navigation setup page and its file browser: files, control ids, text
// entries, service codes, timers, read-out formats and the unit's path block.

#include "common/PageBox.h"
#include "platform/Types.h"

#include <cstddef>

namespace settings::navi {

inline constexpr const WCHAR* kSkinFile = u"SettingNavi.QSkin";
inline constexpr const WCHAR* kLayoutFile = u"SettingNavi.xml";
inline constexpr UINT kSubPageId = 3;
inline constexpr UINT kMenuBtnId = 1540;

// Text entries of "SettingLang.lng".
inline constexpr int kTitleText = 67;
inline constexpr int kHeadingText = 8;
inline constexpr int kLabelText = 9;
inline constexpr int kPromptNoCardText = 48;
inline constexpr int kPromptSearchingText = 49;
inline constexpr int kPromptCardText = 50;

// Controls.
inline constexpr UINT kHeadingId = 1608;
inline constexpr UINT kPathBtnId = 1609;
inline constexpr UINT kBrowseBtnId = 1610;
inline constexpr UINT kLabelId = 1611;
inline constexpr UINT kIdLineId = 1613;
inline constexpr UINT kVersionLineId = 1614;
inline constexpr UINT kSerialLineId = 1874;
inline constexpr UINT kMcuLineId = 1615;
inline constexpr UINT kBluetoothLineId = 1873;
inline constexpr UINT kTconLineId = 1875;
inline constexpr UINT kMediaLineId = 1876;
inline constexpr UINT kRamLineId = 1616;
inline constexpr UINT kFlashLineId = 1617;
inline constexpr UINT kPromptId = 1619;
inline constexpr UINT kListId = 1618;
inline constexpr UINT kCloseBtnId = 1620;
inline constexpr UINT kPageUpId = 1621;
inline constexpr UINT kPageDownId = 1622;
inline constexpr UINT kScrollBarId = 1623;
inline constexpr UINT kBrowseExtra1Id = 1892;
inline constexpr UINT kBrowseExtra2Id = 1893;

// The code-built controls: place and skin images.
inline constexpr Box kHeadingBox = {229, 81, 496, 50};
inline constexpr Box kPathBtnBox = {219, 138, 403, 65};
inline constexpr Box kPathTextBox = {232, 138, 371, 65};
inline constexpr Box kBrowseBtnBox = {640, 131, 85, 75};
inline constexpr Box kIdLineBox = {219, 220, 506, 30};
inline constexpr Box kVersionLineBox = {219, 250, 506, 30};
inline constexpr Box kSerialLineBox = {219, 280, 506, 30};
inline constexpr Box kMcuLineBox = {219, 310, 506, 30};
inline constexpr Box kBluetoothLineBox = {219, 340, 560, 30};
inline constexpr Box kTconLineBox = {219, 370, 560, 30};
inline constexpr Box kMediaLineBox = {219, 400, 560, 30};
inline constexpr Box kEmptyBox = {0, 0, 0, 0};
inline constexpr Box kPromptBox = {247, 194, 439, 213};
inline constexpr Box kPromptTextBox = {362, 194, 324, 213};
inline constexpr Box kListBox = {212, 81, 521, 324};
inline constexpr Box kCloseBtnBox = {450, 406, 103, 63};
inline constexpr Box kPageUpBox = {735, 81, 49, 49};
inline constexpr Box kPageDownBox = {735, 358, 49, 49};
inline constexpr Box kScrollBarBox = {735, 132, 49, 226};

inline constexpr int kPathBtnImages[] = {9, 9};
inline constexpr int kBrowseBtnImages[] = {3, 2};
inline constexpr int kPromptImages[] = {0, 0};
inline constexpr int kListImages[] = {10000, 8, 7, 10000, 10000, 17, 21, 14};
inline constexpr int kCloseBtnImages[] = {6, 5};
inline constexpr int kPageUpImages[] = {12, 11};
inline constexpr int kPageDownImages[] = {19, 18};
inline constexpr int kScrollBarImages[] = {15, 15, 15, 16, 16, 16};

// Fonts and text formats.
inline constexpr LONG kFontHeight = 22;
inline constexpr LONG kPromptFontHeight = 30;
inline constexpr LONG kFontWeight = 800;
inline constexpr UINT kLeftFormat = 36;
inline constexpr UINT kCentreFormat = 37;
inline constexpr WPARAM kPathTextSetup = 2;

// The browser list's columns (code 257 records) and set-ups.
struct ColumnSpec {
    int index;
    int width;
    UINT format;
};
inline constexpr ColumnSpec kListColumns[] = {{0, 548, 36}, {1, 0, 36}, {2, 0, 36}};
inline constexpr WPARAM kListMode = 1;
inline constexpr WPARAM kScrollSetup = 1;

// The list pages up and down (code 269).
inline constexpr WPARAM kScrollUp = 0;
inline constexpr WPARAM kScrollDown = 1;

// The card, the card profiles and the filter of the navigation program.
inline constexpr const WCHAR* kCardFolder = u"\\Storagecard";
inline constexpr const WCHAR* kProgramFilter = u"exe|";
inline constexpr const WCHAR* kProfileKeys[] = {u"System\\StorageManager\\Profiles\\SDMemory",
                                                u"System\\StorageManager\\Profiles\\SDMMC"};
inline constexpr const WCHAR* kProfileFolderValue = u"Folder";
inline constexpr DWORD kProfileFolderChars = 255;

// Timers (no window; one-shot by killing them on their tick).
inline constexpr UINT kPromptMs = 3000;
inline constexpr UINT kCardWaitMs = 3500;

// Services: PhoneLinkSvc's Bluetooth version, CommSvc's version texts and
// the unit's path report.
inline constexpr UINT kBtVersion = 30;
inline constexpr UINT kCommMcuVersion = 2;
inline constexpr UINT kCommSerial = 251;
inline constexpr UINT kCommTconVersion = 50;
inline constexpr UINT kCommMediaVersion = 51;
inline constexpr UINT kCommUnitPath = 253;
inline constexpr UINT kCommVersionQueries[] = {kCommMcuVersion, kCommSerial, kCommTconVersion, kCommMediaVersion};

// Read-outs.
inline constexpr const WCHAR* kIdPrefix = u"ID: ";
inline constexpr const WCHAR* kVersionPrefix = u"VER: ";
inline constexpr const WCHAR* kSerialPrefix = u"SN: ";
inline constexpr const WCHAR* kMcuPrefix = u"MCUVER: ";
inline constexpr const WCHAR* kTconPrefix = u"TCONVER: ";
inline constexpr const WCHAR* kMediaPrefix = u"MEDIAVER: ";
inline constexpr const WCHAR* kBluetoothFormat = u"BLUETOOTH: %s";
inline constexpr const WCHAR* kRamFormat = u"RAM: %d MB/%d MB";
inline constexpr const WCHAR* kFlashPrefix = u"FLASH: ";
inline constexpr const WCHAR* kUnknown = u"UNKNOWN";
inline constexpr int kKilobytesPerMegabyte = 1024;

// The system information list: the entries the page reads.
inline constexpr size_t kInfoDeviceId = 0;
inline constexpr size_t kInfoSoftware = 1;
inline constexpr size_t kInfoRamTotal = 2;
inline constexpr size_t kInfoRamFree = 3;
inline constexpr size_t kInfoFlash1 = 4;
inline constexpr size_t kInfoFlash2 = 5;
inline constexpr size_t kInfoFullCount = 6;

// GetNaviPath's buffers.
inline constexpr size_t kNaviPathChars = 260;
inline constexpr size_t kNaviTextChars = 256;

// Code 253: the unit's path report. A type word, then data this page does
// not read, then the path text at byte 534 (up to 260 characters, ended by
// its terminator or the block's end).
inline constexpr UINT kUnitPathType = 6;
inline constexpr size_t kUnitPathTextOffset = 534;
inline constexpr size_t kUnitPathTextChars = 260;

struct stUnitPathBlock {
    BYTE abyType[4]; // 32-bit type, little-endian
    BYTE abyData[kUnitPathTextOffset - 4];
    WCHAR szPath[kUnitPathTextChars];
};
static_assert(sizeof(stUnitPathBlock) == 1054);
static_assert(offsetof(stUnitPathBlock, abyType) == 0);
static_assert(offsetof(stUnitPathBlock, szPath) == kUnitPathTextOffset);

// The indexer list's items (exported operations).
inline constexpr int kItemFolder = 1;
inline constexpr int kItemFile = 2;
inline constexpr int kItemParent = 3;
inline constexpr int kParentNumber = -2;
inline constexpr const WCHAR* kParentSuffix = u"\\..";
inline constexpr const WCHAR* kNumberedItem = u"%d:%s";
inline constexpr const WCHAR* kNumberText = u"%d";
inline constexpr int kItemTextChars = 260;
inline constexpr const WCHAR* kProgramEnding = u".exe";

} // namespace settings::navi

namespace settings::browser {

inline constexpr const WCHAR* kRoot = u"\\Storagecard";
inline constexpr const WCHAR* kAllPattern = u"\\*.*";
inline constexpr const WCHAR* kAllFiles = u"*.*";
inline constexpr const WCHAR* kParentText = u"[..]";
inline constexpr WCHAR kFilterBar = u'|';
// Filter entries hold at most this many characters.
inline constexpr int kFilterEntryChars = 19;
// A folder that is exactly directory, hidden and system is not listed.
inline constexpr DWORD kHiddenSystemFolder = 0x16;
inline constexpr UINT kCardPollMs = 1000;
// More items than this show the page buttons and the scroll bar.
inline constexpr int kItemsPerPage = 6;

// Item kinds (the list items' data).
inline constexpr int kKindParent = 0;
inline constexpr int kKindFolder = 1;
inline constexpr int kKindFile = 2;

// Callback codes.
inline constexpr UINT kCardChanged = 1;
inline constexpr UINT kFilePicked = 2;

} // namespace settings::browser
