#pragma once
// UTF-8 <-> UTF-16 conversion for the Linux edge (file names, library names,
// debug output). The strict forms refuse malformed input; the lossy forms put
// U+FFFD in place of what cannot be converted.

#include <string>
#include <string_view>

namespace hvr {

bool Utf8ToUtf16(std::string_view in, std::u16string& out);
bool Utf16ToUtf8(std::u16string_view in, std::string& out);
std::u16string FromUtf8Lossy(std::string_view in);
std::string ToUtf8Lossy(std::u16string_view in);

// Appends the UTF-8 form of one code point; a surrogate or a value above
// U+10FFFF is written as U+FFFD.
void AppendUtf8(std::string& out, char32_t cp);

} // namespace hvr
