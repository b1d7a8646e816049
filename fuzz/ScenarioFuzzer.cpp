// The host program's scenario lines on fuzzed text.

#include "pagehost/program/Scenario.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// Only Expect commands go on to DescribeExpect, and its result is dropped: nothing is compared, so
// the run shows only whether parsing and describing get through the text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<hvr::hostprog::ScenarioCommand> commands;
    hvr::hostprog::ScenarioError error;
    // Text that does not parse is an ordinary outcome.
    if (!hvr::hostprog::Scenario::Parse(std::string_view(reinterpret_cast<const char*>(data), size), commands, error))
        return 0;
    for (const hvr::hostprog::ScenarioCommand& command : commands)
        if (command.verb == hvr::hostprog::ScenarioVerb::Expect)
            hvr::hostprog::Scenario::DescribeExpect(command);
    return 0;
}
