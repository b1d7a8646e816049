#include "platform/WideFormat.h"

// Placeholder until the formatter lands: copies the format text unformatted.
namespace hvr {
std::u16string FormatV(LPCWSTR format, va_list) { return format ? std::u16string(format) : std::u16string(); }
} // namespace hvr
