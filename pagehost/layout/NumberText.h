#pragma once
// Numbers as the host's own text files write them. The whole text must be the
// number: no sign where none is allowed, no spaces, no trailing characters.

#include "platform/Types.h"

#include <span>
#include <string_view>
#include <vector>

namespace hvr::host {

// Decimal digits, or "0x"/"0X" and hex digits; 0 to 0xFFFFFFFF.
bool ParseUnsigned(std::string_view text, UINT& value);
// An optional '-', then decimal digits or "0x" and hex digits; within the
// range of a 32-bit signed value.
bool ParseSigned(std::string_view text, LONG& value);
// Any 32-bit value: a negative one is kept as its two's complement.
bool ParseValue32(std::string_view text, DWORD& value);
// Decimal digits only; 0 to 0x7FFFFFFF.
bool ParseDecimal(std::string_view text, int& value);
bool ParseDecimal(std::u16string_view text, int& value);

// The items of a comma-separated list, each without the blanks around it.
// An empty or blank text is an empty list; "1,,2" has an empty middle item.
std::vector<std::string_view> SplitList(std::string_view text);

// The same items written into `items` without allocating: the first
// items.size() are stored, and the number of items in the text (which may be
// more) is returned.
std::size_t SplitList(std::string_view text, std::span<std::string_view> items);

} // namespace hvr::host
