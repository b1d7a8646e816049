#pragma once
// The host's XML layout format (LayoutFormat.md beside this file), read with
// expat into layout controls.

#include "pagehost/layout/LayoutControl.h"
#include "platform/Types.h"

#include <string_view>
#include <vector>

namespace hvr::host {

class LayoutParser {
public:
    // Every control of a layout document, in document order. On any fault
    // (malformed XML, an unknown element or attribute, a bad value, an unknown
    // kind, a list beyond its limit) writes one debug line "Layout <name>, line
    // <n>: <reason>", leaves controls empty and returns false: a layout is read
    // whole or not at all.
    static bool Parse(std::u16string_view name, std::string_view bytes, std::vector<LayoutControl>& controls);

    // The kind GUID named by a short name ("button", "text", ...; any ASCII
    // case) or by its GUID text (with or without braces). False for anything
    // that is not one of the eleven control kinds.
    static bool ParseKind(std::string_view text, GUID& kind);
};

} // namespace hvr::host
