#pragma once
// Texts that the phone pages take from service blocks and language entries
// picked by a number the service sends.

#include "platform/Types.h"

#include <string>

namespace handsfree {

// The text at `text`, up to its terminating zero or maxUnits units, whichever
// comes first; "" for a null pointer. Never reads past maxUnits units.
std::u16string BoundedText(const WCHAR* text, size_t maxUnits);

// The language entry base + offset, or -1 when the sum is negative or does
// not fit an int (the caller shows an empty text then).
int EntryNumber(int base, long long offset);

// "mm:ss" of a call time in seconds; "" for 0 and for a negative time.
std::u16string CallTimeText(long seconds);

} // namespace handsfree
