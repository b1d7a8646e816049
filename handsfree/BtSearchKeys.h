#pragma once
// The phone book's search keyboard: the keys that show and hide together and
// the characters of the Arabic, Russian and Hebrew layouts, by key id.

#include "platform/Types.h"

#include <cstddef>

namespace handsfree {

struct SearchKeyChar {
    UINT keyId;
    WCHAR ch;
};

// The 48 controls that showing and hiding the keyboard acts on.
const UINT* SearchKeyboardCtrls(size_t& count);
// Arabic: keys 5251 + i (i 0..25), then 5299 and 5298.
const SearchKeyChar* ArabicKeys(size_t& count);
const SearchKeyChar* RussianKeys(size_t& count);
const SearchKeyChar* HebrewKeys(size_t& count);
// The character of a key in a layout (1 Arabic, 2 Russian, 3 Hebrew); 0 when
// the key has none there.
WCHAR LayoutChar(UINT layout, UINT keyId);

} // namespace handsfree
