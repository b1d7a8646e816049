#pragma once
// The block sizes that a service's report codes carry by contract. A report
// hands the page only a pointer, so a page reads the contract's size whatever
// the script gave: a shorter scripted block is padded with zeros to that
// size, and a plain value other than 0 (0 stands for a null pointer) is
// refused for a code that carries a block.

#include "platform/Types.h"
#include "services/core/SvcData.h"

#include <optional>
#include <string_view>

namespace hvr {

class SvcBlockContract {
public:
    // The contract's size of the code's block; nothing when the service
    // fixes none for the code.
    static std::optional<UINT> SizeOf(std::u16string_view service, DWORD code);
    // The data as the service delivers it: padded to the contract's size;
    // false (with a debug line) for a value that cannot stand for a block.
    static bool Conform(std::u16string_view service, DWORD code, SvcData& data);
};

} // namespace hvr
