// The host's XML layout reader on fuzzed documents.

#include "pagehost/layout/LayoutParser.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// Passes the raw bytes to the layout parser and ignores the resulting controls, so only a crash or
// sanitizer report counts as failure.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<hvr::host::LayoutControl> controls;
    hvr::host::LayoutParser::Parse(u"Fuzz.xml", std::string_view(reinterpret_cast<const char*>(data), size),
                                   controls);
    return 0;
}
