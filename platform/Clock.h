#pragma once
// The platform clock behind GetTickCount and the timers: the real monotonic
// clock by default, or a virtual clock that only moves when a test advances it.
//
// How a test uses the virtual clock:
//
//     hvr::Clock::UseVirtual();           // first, before any timer is set
//     HWND w = CreateWindowW(...);        // this thread is the window thread
//     SetTimer(w, 7, 100, nullptr);       // due at tick 100
//     UINT mm = timeSetEvent(250, 1, OnTick, 0, TIME_PERIODIC);
//     hvr::Clock::Advance(1000);          // called on the window thread
//     // ... read what the procedures and callbacks recorded ...
//     timeKillEvent(mm);
//     DestroyWindow(w);
//     hvr::Clock::UseReal();              // last
//
// Advance(N) walks the clock from now to now + N, stopping at each tick where
// a timer falls due, in order of due time, and at each stop:
//   - pumps the calling thread's message queue (PeekMessageW with PM_REMOVE,
//     TranslateMessage, DispatchMessageW until the queue is empty), so that the
//     window and thread timers of the calling thread fire as WM_TIMER through
//     their window procedure or TIMERPROC, and posted messages run too; a
//     WM_QUIT met on the way stops the pumping and is posted again;
//   - lets the multimedia timer thread run every multimedia timer due by then
//     and waits until each of those callbacks has returned (while waiting it
//     still runs messages sent to the calling thread, so a callback may
//     SendMessageW to the advancing thread's windows).
// A periodic timer thus fires as often as it falls due within the N ms. When
// two timers fall due on the same tick, window timers fire before multimedia
// ones, and timers of one kind in the order they were set. Window timers of
// other threads are not pumped: their threads see the clock move and fire
// each due timer once (as the platform coalesces WM_TIMER) when their loop next
// runs. Only one thread advances at a time.
//
// AdvanceVirtual(N) only moves the clock on: nothing is pumped or waited for;
// due timers fire when their loop or the multimedia timer thread next looks.
// Advance on the real clock does nothing but leave a debug line.

#include "platform/Types.h"

namespace hvr {

// Something that keeps timers on this clock (the window timers, the
// multimedia timers). The clock asks it while it advances, and tells it when
// the clock moves so that its waiting threads look again.
class ClockClient {
public:
    virtual ~ClockClient() = default;
    // The earliest tick after `after` at which one of the timers that Advance
    // on the calling thread can fire falls due; false when there is none.
    virtual bool NextDueAfter(ULONGLONG after, ULONGLONG& due) = 0;
    // Fires every such timer due by the clock's current tick, in order, and
    // returns when they have run.
    virtual void RunDue() = 0;
    // The clock moved or changed between real and virtual; after Advance has
    // run the clients at a stop, or after any other change.
    virtual void ClockChanged() = 0;
};

class Clock {
public:
    // Milliseconds since an arbitrary start, wrapping like a 32-bit tick count.
    static DWORD Now();
    // The same tick without the wrap, for due times.
    static ULONGLONG Now64();
    static bool IsVirtual();
    // Switches to the virtual clock, starting at the given tick.
    static void UseVirtual(DWORD start = 0);
    static void UseReal();
    // Moves the virtual clock on without firing anything (no effect on the
    // real clock).
    static void AdvanceVirtual(DWORD milliseconds);
    // Moves the virtual clock on, firing due timers in order on the way (see
    // the top of this file).
    static void Advance(DWORD milliseconds);

    // Registers a keeper of timers; it stays registered for the process. At
    // each stop of Advance the clients fire their timers in rank order, lower
    // first.
    static void AddClient(ClockClient* client, int rank);
};

} // namespace hvr

DWORD GetTickCount();
