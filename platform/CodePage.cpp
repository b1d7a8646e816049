#include "platform/CodePage.h"

#include "platform/Unicode.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// Source length that means "up to and including the terminator".
constexpr int kTerminated = -1;

bool IsUtf8CodePage(UINT codePage) { return codePage == CP_ACP || codePage == CP_UTF8; }

// Checks the arguments every conversion shares; sets the last error and returns
// false when one of them is unusable.
bool ArgumentsValid(UINT codePage, const void* source, int sourceLength, int targetLength)
{
    if (!IsUtf8CodePage(codePage) || !source || sourceLength == 0 || sourceLength < kTerminated || targetLength < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    return true;
}

// Hands the converted text to the caller: its size for a size query, else a
// copy when the target holds all of it.
template <typename Char>
int Deliver(const std::basic_string<Char>& converted, Char* target, int targetLength)
{
    const auto size = static_cast<int>(converted.size());
    if (!target || targetLength == 0)
        return size;
    if (size > targetLength) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::copy(converted.begin(), converted.end(), target);
    return size;
}

} // namespace

int MultiByteToWideChar(UINT codePage, DWORD, LPCSTR source, int sourceBytes, LPWSTR target, int targetChars)
{
    if (!ArgumentsValid(codePage, source, sourceBytes, targetChars))
        return 0;
    const size_t length = sourceBytes == kTerminated ? std::strlen(source) + 1 : static_cast<size_t>(sourceBytes);
    std::u16string converted;
    if (!hvr::Utf8ToUtf16(std::string_view(source, length), converted)) {
        SetLastError(ERROR_NO_UNICODE_TRANSLATION);
        return 0;
    }
    return Deliver(converted, target, targetChars);
}

int WideCharToMultiByte(UINT codePage, DWORD, LPCWSTR source, int sourceChars, LPSTR target, int targetBytes,
                        LPCSTR, BOOL* usedDefault)
{
    if (usedDefault)
        *usedDefault = FALSE; // invalid input is refused, never replaced by the default character
    if (!ArgumentsValid(codePage, source, sourceChars, targetBytes))
        return 0;
    const size_t length =
        sourceChars == kTerminated ? std::char_traits<char16_t>::length(source) + 1 : static_cast<size_t>(sourceChars);
    std::string converted;
    if (!hvr::Utf16ToUtf8(std::u16string_view(source, length), converted)) {
        SetLastError(ERROR_NO_UNICODE_TRANSLATION);
        return 0;
    }
    if (converted.size() > static_cast<size_t>(INT32_MAX)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    return Deliver(converted, target, targetBytes);
}
