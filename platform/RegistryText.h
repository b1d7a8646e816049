#pragma once
// The registry's text form, as platform/Registry.h describes it: read into a
// fresh set of roots, or written from one.

#include "platform/RegistryKey.h"

#include <string>
#include <string_view>

namespace hvr {

class RegistryText {
public:
    struct Error {
        size_t line = 0; // 1-based
        std::string reason;
    };

    // Fills roots (fresh ones are made first) from the text. On a malformed
    // line: false, with the line and the reason in error.
    static bool Parse(std::string_view text, RegistryRoots& roots, Error& error);
    static std::string Write(const RegistryRoots& roots);
};

} // namespace hvr
