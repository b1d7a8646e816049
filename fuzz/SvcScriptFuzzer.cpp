// The stand-in services' script on fuzzed text: every block it yields stays
// within the block limit and is never empty.

#include "fuzz/FuzzSupport.h"
#include "services/core/SvcScript.h"

#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<hvr::SvcScriptLine> lines;
    hvr::SvcScriptError error;
    if (!hvr::SvcScript::Parse(std::string_view(reinterpret_cast<const char*>(data), size), lines, error)) {
        error.Describe();
        return 0;
    }
    for (const hvr::SvcScriptLine& line : lines) {
        if (!line.data.IsBlock())
            continue;
        if (line.data.Bytes().empty())
            hvr::fuzz::Fail("a script block is empty");
        if (line.data.Bytes().size() > hvr::SvcScript::kMaxBlockBytes)
            hvr::fuzz::Fail("a script block is beyond the block limit");
    }
    return 0;
}
