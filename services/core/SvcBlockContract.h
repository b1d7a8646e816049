#pragma once
// The block sizes that a service's report codes carry by contract. A report
// hands the page only a pointer, so a page reads the contract's size whatever
// the script gave: a shorter scripted block is padded with zeros to that
// size. A plain value passes as it is (a value of 0 is the null block).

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
    // The data as the service delivers it: a block padded to the contract's
    // size.
    static void Conform(std::u16string_view service, DWORD code, SvcData& data);
};

} // namespace hvr
