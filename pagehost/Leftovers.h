#pragma once
// The end-of-run check that the host program and the page tests share: once
// the pages are closed and the services let go, nothing of the run may be
// left behind.

#include <cstddef>
#include <string>

namespace hvr::host {

// What the run left behind, joined with "; ": service leftovers, window and
// multimedia timers still set, kernel objects opened since handleBaseline (the
// open count when the run began), live pages and host images; "" when nothing.
std::string RunLeftovers(std::size_t handleBaseline);

} // namespace hvr::host
