#pragma once
// The platform clock behind GetTickCount and the timers: the real monotonic
// clock by default, or a virtual clock that only moves when a test advances it.

#include "platform/Types.h"

namespace hvr {

class Clock {
public:
    // Milliseconds since an arbitrary start, wrapping like a 32-bit tick count.
    static DWORD Now();
    static bool IsVirtual();
    // Switches to the virtual clock, starting at the given tick.
    static void UseVirtual(DWORD start = 0);
    static void UseReal();
    // Moves the virtual clock on (no effect on the real clock).
    static void AdvanceVirtual(DWORD milliseconds);
};

} // namespace hvr

DWORD GetTickCount();
