#pragma once
// The shortcut-key page: its files, the function button table, the flag bits
// of report 160, the grid, the key slots and the controls.

#include "common/PageBox.h"
#include "host/ShotCupBlocks.h"
#include "platform/Types.h"

#include <cstddef>

namespace settings::shotcup {

inline constexpr UINT kSubPageId = 17;
inline constexpr UINT kMenuBtnAtCreate = 1546;
inline constexpr UINT kMenuBtn = 1891;
inline constexpr const WCHAR* kSkinFile = u"ShotCupSet.qskin";
inline constexpr const WCHAR* kLangFile = u"ShotCupLang.lng";

inline constexpr int kNoImage = 10000;

// Where a button's shown flag comes from in report 160: a bit of the word,
// or bit `bit` of byte 4 to 7.
enum class FlagSource { Word, Byte4, Byte5, Byte6, Byte7 };

// One function button: control id (0: an empty entry, never made), function
// code, text entry, images, shown before the first report 160, flag bit.
struct ShotCupEntry {
    UINT ctrlId;
    BYTE code;
    int text;
    int images[4];
    bool shownAtStart;
    FlagSource source;
    int bit;
};

inline constexpr int N = kNoImage;
inline constexpr ShotCupEntry kEntries[] = {
    {1940, 15, 0, {17, 16, 17, 16}, true, FlagSource::Word, 12},
    {1942, 14, 13, {7, 6, 7, 7}, true, FlagSource::Word, 13},
    {1943, 3, 7, {25, 24, 25, 25}, true, FlagSource::Word, 7},
    {1945, 5, 2, {13, 12, 13, 13}, true, FlagSource::Word, 6},
    {1946, 7, 3, {31, 30, 31, 31}, true, FlagSource::Word, 5},
    {1947, 6, 4, {39, 38, 39, 39}, true, FlagSource::Word, 4},
    {1977, 142, 30, {31, 30, 31, 31}, false, FlagSource::Byte6, 0},
    {1978, 143, 31, {39, 38, 39, 39}, false, FlagSource::Byte6, 1},
    {1959, 20, 11, {35, 34, 35, 35}, true, FlagSource::Word, 21},
    {1961, 13, 17, {29, 28, 29, 28}, false, FlagSource::Word, 11},
    {1948, 10, 6, {42, 41, 42, 42}, true, FlagSource::Word, 1},
    {1949, 9, 8, {9, 8, 9, 9}, true, FlagSource::Word, 10},
    {1944, 11, 1, {3, 2, 5, 4}, true, FlagSource::Word, 3},
    {1952, 8, 5, {9, 8, 9, 9}, true, FlagSource::Word, 8},
    {0, 0, 0, {N, N, N, N}, false, FlagSource::Word, 15},
    {1955, 12, 12, {11, 10, 11, 11}, true, FlagSource::Word, 9},
    {1967, 63, 18, {N, N, N, N}, false, FlagSource::Word, 14},
    {1962, 16, 16, {29, 28, 29, 28}, false, FlagSource::Word, 16},
    {1966, 90, 15, {5, 4, 5, 5}, true, FlagSource::Word, 17},
    {1963, 18, 228, {N, N, N, N}, false, FlagSource::Word, 18},
    {1965, 17, 14, {N, N, N, N}, true, FlagSource::Word, 19},
    {1964, 19, 25, {37, 36, 37, 37}, true, FlagSource::Word, 20},
    {1960, 21, 10, {1, 0, 1, 1}, true, FlagSource::Word, 0},
    {1950, 4, 9, {1, 0, 1, 1}, true, FlagSource::Word, 2},
    {0, 0, 0, {N, N, N, N}, false, FlagSource::Word, 22},
    {1972, 104, 24, {15, 14, 15, 14}, false, FlagSource::Byte6, 3},
    {1968, 169, 20, {19, 18, 19, 18}, false, FlagSource::Byte6, 2},
    {1973, 111, 26, {44, 43, 44, 43}, false, FlagSource::Byte6, 6},
    {0, 0, 0, {N, N, N, N}, false, FlagSource::Byte4, 6},
    {0, 0, 0, {N, N, N, N}, false, FlagSource::Byte4, 7},
    {0, 0, 0, {N, N, N, N}, false, FlagSource::Byte5, 4},
    {1971, 166, 23, {21, 20, 21, 20}, false, FlagSource::Byte5, 5},
    {0, 0, 0, {N, N, N, N}, false, FlagSource::Byte5, 3},
    {1970, 165, 22, {23, 22, 23, 22}, false, FlagSource::Byte5, 0},
    {0, 0, 0, {N, N, N, N}, false, FlagSource::Byte5, 1},
    {0, 0, 0, {N, N, N, N}, false, FlagSource::Byte5, 2},
    {0, 0, 0, {N, N, N, N}, false, FlagSource::Byte5, 6},
    {1969, 159, 21, {35, 34, 35, 35}, false, FlagSource::Byte5, 7},
    {1974, 112, 27, {27, 26, 27, 26}, false, FlagSource::Byte6, 7},
    {1975, 113, 28, {51, 50, 51, 50}, false, FlagSource::Byte7, 0},
    {1976, 150, 29, {33, 32, 33, 32}, false, FlagSource::Byte7, 1},
    {1979, 118, 32, {51, 50, 51, 50}, false, FlagSource::Byte7, 3},
    {1980, 119, 33, {49, 48, 49, 48}, false, FlagSource::Byte7, 4},
};
inline constexpr size_t kEntryCount = sizeof(kEntries) / sizeof(kEntries[0]);
static_assert(kEntryCount == 43);
// Entries never shown, whatever the flags say.
inline constexpr size_t kAlwaysHidden[] = {14, 24};

// The key record before report 249.
inline constexpr BYTE kDefaultKeys[] = {15, 3, 5, 4, 6, 11, 14};

// The grid of shown buttons: seven to a row.
inline constexpr int kGridColumns = 7;
inline constexpr int kGridX = 253;
inline constexpr int kGridY = 86;
inline constexpr int kGridStepX = 104;
inline constexpr int kGridStepY = 103;
inline constexpr int kBtnWidth = 86;
inline constexpr int kBtnHeight = 83;
inline constexpr int kBtnTextDrop = 59;
inline constexpr int kBtnTextWidth = 83;
inline constexpr int kBtnTextHeight = 20;

// The key slots along the bottom edge: at most seven.
inline constexpr int kMaxSlots = 7;
inline constexpr int kScreenWidth = 1024;
inline constexpr int kSlotTop = 534;
inline constexpr int kSlotHeight = 66;

// The other controls.
inline constexpr UINT kFrameImage = 1936;
inline constexpr Box kFrameBox = {244, 76, 760, 340};
inline constexpr int kFrameImageIndex = 40;
inline constexpr UINT kNoteText = 1938;
inline constexpr Box kNoteBox = {192, 342, 590, 66};
inline constexpr UINT kCarried = 1939;
// The carried picture follows the pen, centred on it.
inline constexpr int kCarryDx = 43;
inline constexpr int kCarryDy = 41;
inline constexpr int kCarryTextDy = 17;
inline constexpr int kCarryTextHeight = 20;

inline constexpr LONG kFontHeight = 16;
inline constexpr LONG kFontWeight = 400;
inline constexpr COLORREF kTextColour = 0xE5E5E5;
inline constexpr COLORREF kPickedColour = 0xFF8000;
inline constexpr UINT kTextFormat = 37;
inline constexpr int kShowCarried = 5;

inline constexpr UINT kRefreshMs = 200;

} // namespace settings::shotcup
