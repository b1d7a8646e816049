/*
 * Holds the search keyboard's control ids and the character tables of its three non-Latin layouts.
 * LayoutChar picks a table by layout and searches it for the key, while the id list is assembled
 * once from ranges and single ids. One key id can occur in several tables with different
 * characters, so a key means something only together with its layout.
 */
#include "handsfree/BtSearchKeys.h"

#include "handsfree/HandsfreeIds.h"

#include <array>
#include <iterator>

namespace handsfree {
namespace {

constexpr SearchKeyChar kArabic[] = {
    {5251, 0x0636}, {5252, 0x0635}, {5253, 0x0642}, {5254, 0x0641}, {5255, 0x063A}, {5256, 0x0639},
    {5257, 0x0647}, {5258, 0x062E}, {5259, 0x062D}, {5260, 0x062C}, {5261, 0x0634}, {5262, 0x0633},
    {5263, 0x064A}, {5264, 0x0628}, {5265, 0x0644}, {5266, 0x0627}, {5267, 0x062A}, {5268, 0x0646},
    {5269, 0x0645}, {5270, 0x0643}, {5271, 0x0638}, {5272, 0x0637}, {5273, 0x0630}, {5274, 0x062F},
    {5275, 0x0632}, {5276, 0x0631}, {5299, 0x0629}, {5298, 0x0648},
};

// Covers the 33 lower-case Russian letters, each once: 0x0430 to 0x044F and 0x0451. That is more
// than the Arabic table needs, hence the extra keys 5294 to 5297 and 5370.
constexpr SearchKeyChar kRussian[] = {
    {5294, 0x0451}, {5295, 0x0439}, {5296, 0x0446}, {5297, 0x0443}, {5370, 0x043A}, {5267, 0x0435},
    {5273, 0x043D}, {5255, 0x0433}, {5268, 0x0448}, {5270, 0x0449}, {5275, 0x0437}, {5271, 0x0445},
    {5259, 0x044A}, {5265, 0x0444}, {5266, 0x044B}, {5251, 0x0432}, {5269, 0x0430}, {5254, 0x043F},
    {5256, 0x0440}, {5257, 0x043E}, {5258, 0x043B}, {5260, 0x0434}, {5261, 0x0436}, {5262, 0x044D},
    {5298, 0x044F}, {5276, 0x0447}, {5274, 0x0441}, {5253, 0x043C}, {5272, 0x0438}, {5252, 0x0442},
    {5264, 0x044C}, {5263, 0x0431}, {5299, 0x044E},
};

// Has the 27 Hebrew letters, final forms included, plus slash, apostrophe and full stop.
constexpr SearchKeyChar kHebrew[] = {
    {5267, 0x002F}, {5273, 0x0027}, {5255, 0x05E7}, {5268, 0x05E8}, {5270, 0x05D0}, {5275, 0x05D8},
    {5271, 0x05D5}, {5259, 0x05DF}, {5265, 0x05DD}, {5266, 0x05E4}, {5290, 0x05E9}, {5251, 0x05D3},
    {5269, 0x05D2}, {5254, 0x05DB}, {5256, 0x05E2}, {5257, 0x05D9}, {5258, 0x05D7}, {5260, 0x05DC},
    {5261, 0x05DA}, {5262, 0x05E3}, {5289, 0x05D6}, {5276, 0x05E1}, {5274, 0x05D1}, {5253, 0x05D4},
    {5272, 0x05E0}, {5252, 0x05DE}, {5264, 0x05E6}, {5263, 0x05EA}, {5294, 0x05E5}, {5295, 0x002E},
};

// These stop the build when a row is lost or added, but do not notice a key listed twice.
static_assert(std::size(kArabic) == 28);
static_assert(std::size(kRussian) == 33);
static_assert(std::size(kHebrew) == 30);

std::array<UINT, 48> BuildKeyboard()
{
    std::array<UINT, 48> ids{};
    size_t at = 0;
    ids[at++] = kCtrlSearchBack;
    ids[at++] = kCtrlSearchText;
    // Both ends are included. The other ids take 2 + 1 + 6 + 1 = 10 places, so this range must
    // hold exactly 38 to fill the 48; a longer one would write past the array.
    for (UINT id = kCtrlSearchLetterA; id <= kCtrlSearchLayout; ++id)
        ids[at++] = id;
    ids[at++] = kCtrlSearchRun;
    for (UINT id = 5294; id <= 5299; ++id)
        ids[at++] = id;
    ids[at++] = 5370;
    return ids;
}

} // namespace

const UINT* SearchKeyboardCtrls(size_t& count)
{
    static const std::array<UINT, 48> ids = BuildKeyboard();
    count = ids.size();
    return ids.data();
}

const SearchKeyChar* ArabicKeys(size_t& count)
{
    count = std::size(kArabic);
    return kArabic;
}

const SearchKeyChar* RussianKeys(size_t& count)
{
    count = std::size(kRussian);
    return kRussian;
}

const SearchKeyChar* HebrewKeys(size_t& count)
{
    count = std::size(kHebrew);
    return kHebrew;
}

// Key 5267, for example, gives 0x062A in Arabic, 0x0435 in Russian and 0x002F in Hebrew, while
// 5370 gives 0 except in Russian. An unknown layout also gives 0, so callers must test for 0
// before using the character.
WCHAR LayoutChar(UINT layout, UINT keyId)
{
    size_t count = 0;
    const SearchKeyChar* keys = nullptr;
    switch (layout) {
    case kKeyArabic: keys = ArabicKeys(count); break;
    case kKeyRussian: keys = RussianKeys(count); break;
    case kKeyHebrew: keys = HebrewKeys(count); break;
    default: return 0;
    }
    for (size_t i = 0; i < count; ++i)
        if (keys[i].keyId == keyId)
            return keys[i].ch;
    return 0;
}

} // namespace handsfree
