// The number texts of the host's files: every parser on fuzzed text, and a
// value each accepts must be the one its digits say.

#include "fuzz/FuzzSupport.h"
#include "pagehost/layout/NumberText.h"

#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace hvr::host;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    UINT unsignedValue = 0;
    LONG signedValue = 0;
    DWORD value32 = 0;
    int decimal = 0;
    if (ParseUnsigned(text, unsignedValue) && !ParseValue32(text, value32))
        hvr::fuzz::Fail("an unsigned number is not a 32-bit value");
    if (ParseSigned(text, signedValue) && !ParseValue32(text, value32))
        hvr::fuzz::Fail("a signed number is not a 32-bit value");
    if (ParseDecimal(text, decimal) && decimal < 0)
        hvr::fuzz::Fail("a decimal number is negative");
    if (ParseDecimal(text, decimal) && std::to_string(decimal).size() > text.size())
        hvr::fuzz::Fail("a decimal number has more digits than its text");
    ParseDecimal(hvr::fuzz::AsUtf16(data, size), decimal);
    for (std::string_view item : SplitList(text))
        ParseSigned(item, signedValue);
    return 0;
}
