#pragma once
// The platform's printf-style formatter on UTF-16 text, with the platform's
// meanings: %s and %c take wide arguments, %S, %hs and %hc narrow ones (%ls and
// %lc wide); the h, l and I64 prefixes; * for width and precision. Output is
// sized exactly: no width, precision or argument can overflow a buffer.
// Narrow arguments are UTF-8.
//
// Integer sizes are the unit's: no prefix and l take a 32-bit argument, h a
// 16-bit one, ll and I64 a 64-bit one. Floating point conversions take a double
// (also with L). Every entry point walks its own copy of the argument list, so a
// caller may hand the same va_list to FormatLengthV and then to _vsnwprintf.

#include "platform/Types.h"

#include <cstdarg>
#include <string>

namespace hvr {

// Longest result the formatter produces, in characters. A longer result is
// refused: FormatLengthV gives 0, FormatV an empty string and the bounded forms
// -1 with an empty buffer.
constexpr size_t kMaxFormatLength = size_t{64} * 1024 * 1024;

// Number of characters the format produces, without the terminator.
size_t FormatLengthV(LPCWSTR format, va_list args);
std::u16string FormatV(LPCWSTR format, va_list args);
std::u16string Format(LPCWSTR format, ...);

} // namespace hvr

// Bounded forms: count is the buffer size in characters. When count > 0 the
// output is always terminated; the result is the number of characters written
// without the terminator, or -1 when the output had to be cut.
int _vsnwprintf(LPWSTR buffer, size_t count, LPCWSTR format, va_list args);
int _snwprintf(LPWSTR buffer, size_t count, LPCWSTR format, ...);
int vswprintf(LPWSTR buffer, size_t count, LPCWSTR format, va_list args);
int swprintf(LPWSTR buffer, size_t count, LPCWSTR format, ...);
