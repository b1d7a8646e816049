// Code-page conversion both ways on fuzzed bytes: sizes asked first, then
// converted into buffers of exactly that size (and of one less).

#include "fuzz/FuzzSupport.h"
#include "platform/CodePage.h"

#include <vector>

namespace {

// Converts fuzzed text in both directions, asking for the size first, then filling a buffer of
// exactly that size, where the count must match. A further call offers one unit less, and its
// result is ignored because only the memory access matters. The entry point runs Widen and Narrow
// over two code pages, then repeats UTF-8 with zero-terminated text.
void Narrow(UINT codePage, DWORD flags, const std::u16string& wide)
{
    const int chars = static_cast<int>(wide.size());
    const int bytes = WideCharToMultiByte(codePage, flags, wide.data(), chars, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0)
        return;
    std::vector<char> out(static_cast<size_t>(bytes));
    BOOL usedDefault = FALSE;
    if (WideCharToMultiByte(codePage, flags, wide.data(), chars, out.data(), bytes, "?", &usedDefault) != bytes)
        hvr::fuzz::Fail("WideCharToMultiByte wrote another size than it asked for");
    // For a one-byte result this passes size 0, which asks for the length again instead of
    // converting.
    WideCharToMultiByte(codePage, flags, wide.data(), chars, out.data(), bytes - 1, nullptr, nullptr);
    WideCharToMultiByte(codePage, flags, wide.data(), -1, nullptr, 0, nullptr, nullptr);
}

void Widen(UINT codePage, DWORD flags, const char* text, int size)
{
    const int chars = MultiByteToWideChar(codePage, flags, text, size, nullptr, 0);
    if (chars <= 0)
        return;
    std::vector<WCHAR> out(static_cast<size_t>(chars));
    if (MultiByteToWideChar(codePage, flags, text, size, out.data(), chars) != chars)
        hvr::fuzz::Fail("MultiByteToWideChar wrote another size than it asked for");
    MultiByteToWideChar(codePage, flags, text, size, out.data(), chars - 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* text = reinterpret_cast<const char*>(data);
    const int length = static_cast<int>(size);
    std::u16string wide = hvr::fuzz::AsUtf16(data, size);
    for (UINT codePage : {CP_ACP, CP_UTF8}) {
        // With MB_ERR_INVALID_CHARS malformed bytes make the size request return 0, and Widen
        // stops there. The flag belongs to widening only, so Narrow gets 0.
        for (DWORD flags : {DWORD{0}, MB_ERR_INVALID_CHARS}) {
            Widen(codePage, flags, text, length);
            Narrow(codePage, 0, wide);
        }
    }
    // The terminated forms (-1) stop at the first zero.
    std::string terminated(text, size);
    Widen(CP_UTF8, 0, terminated.c_str(), -1);
    // Zeros become question marks, so the -1 form inside Narrow reads the text to its end.
    wide = hvr::fuzz::WithoutNul(wide);
    Narrow(CP_UTF8, 0, wide);
    return 0;
}
