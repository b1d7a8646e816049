#pragma once
// The rule that every report of a stand-in service keeps its code's contract
// (SvcBlockTable.h): a page reads the size the contract fixes from the
// pointer it is handed, so a block is never shorter than that size, and a
// text never lacks its terminating zero. A longer block passes as it is, and
// so does a plain value (0 stands for the null block).
//
// The script refuses such a line when it is parsed; the core refuses it again
// when a test or a tool hands it over directly.

#include "platform/Types.h"
#include "services/core/SvcBlockTable.h"
#include "services/core/SvcData.h"

#include <optional>
#include <string>
#include <string_view>

namespace hvr {

class SvcBlockContract {
public:
    // The block of the report that `service` makes of `code`, under its own
    // message or `message` when one is given; nothing when the contract fixes
    // none (or the service is unknown).
    static std::optional<SvcBlockSize> Find(std::u16string_view service, DWORD code,
                                            std::optional<UINT> message = std::nullopt);
    // Why `data` cannot go out as that report, e.g. "CommSvc report 6: a
    // block of 5 bytes, shorter than the 20 bytes its contract fixes";
    // nothing when it can.
    static std::optional<std::string> Refusal(std::u16string_view service, DWORD code, const SvcData& data,
                                              std::optional<UINT> message = std::nullopt);
};

} // namespace hvr
