#pragma once
// The stand-in services that the core keeps state for: each one's name (as
// it appears in the call log and in scripts), the message it reports with,
// and, for the COM services, the library it is built as, its class id and
// its ProgID. The two plain export libraries report nothing (message 0) and
// have no class.

#include "platform/Types.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace hvr {

// The unit's logo store is found through its ProgID only; this stand-in's
// own class id. {8CE7647F-144B-4BB6-A19D-2F9E8DB19C3A}
inline constexpr GUID CLSID_LogoStoreSvcStandIn = {
    0x8CE7647F, 0x144B, 0x4BB6, {0xA1, 0x9D, 0x2F, 0x9E, 0x8D, 0xB1, 0x9C, 0x3A}};

struct SvcServiceInfo {
    std::u16string_view name;
    UINT message;
    LPCWSTR library;
    const CLSID* clsid; // null for the plain export libraries
    LPCWSTR progId;     // null when the service has none
};

class SvcServiceTable {
public:
    static std::span<const SvcServiceInfo> All();
    // The service's position in All(); nothing for an unknown name (names
    // compare exactly).
    static std::optional<size_t> IndexOf(std::u16string_view name);
    // Null for an unknown name.
    static const SvcServiceInfo* Find(std::u16string_view name);
};

} // namespace hvr
