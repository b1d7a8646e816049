#pragma once
// Window timers and multimedia timers of the platform, under their usual
// names and meanings.
//
// Window timers (SetTimer) fire on the thread that owns them, from its
// message loop: GetMessageW and PeekMessageW make a WM_TIMER when one is due
// and nothing else is waiting, and the timer is due again its elapse later.
// DispatchMessageW hands WM_TIMER to the TIMERPROC when the timer has one,
// otherwise to the window procedure (wParam = the timer id). With a window,
// the timer belongs to the window's thread and the id given names it: setting
// the same (window, id) again replaces the timer, and the id is returned.
// Without a window, the timer belongs to the calling thread, each call makes a
// new timer with a fresh non-zero id (the id given is not used), and the
// TIMERPROC runs with a null window. A timer killed, even inside its own
// callback, does not fire again; destroying a window kills its timers.
//
// Multimedia timers (timeSetEvent) call back on the platform's one multimedia
// timer thread, never on the caller's. timeKillEvent waits until a running
// callback of that timer has returned, unless it is called on the timer
// thread itself (inside a callback); it does not run messages while it waits.
//
// All timers run on hvr::Clock; platform/Clock.h tells how tests drive them
// on the virtual clock.

#include "platform/Types.h"

using TIMERPROC = void(CALLBACK*)(HWND window, UINT message, UINT_PTR timerId, DWORD tickCount);

constexpr UINT USER_TIMER_MINIMUM = 0x0000000A;
constexpr UINT USER_TIMER_MAXIMUM = 0x7FFFFFFF;

// Elapse times are held to USER_TIMER_MINIMUM .. USER_TIMER_MAXIMUM. Returns
// the timer id, or 0 on failure (an unknown window; id 0 with a window, since
// that id could not be told from the failure).
UINT_PTR SetTimer(HWND window, UINT_PTR timerId, UINT elapse, TIMERPROC timerProc);
BOOL KillTimer(HWND window, UINT_PTR timerId);

using MMRESULT = UINT;
using LPTIMECALLBACK = void(CALLBACK*)(UINT timerId, UINT message, DWORD_PTR user, DWORD_PTR reserved1,
                                       DWORD_PTR reserved2);

constexpr UINT TIME_ONESHOT = 0x0000;
constexpr UINT TIME_PERIODIC = 0x0001;
constexpr UINT TIME_CALLBACK_FUNCTION = 0x0000;
constexpr UINT TIME_CALLBACK_EVENT_SET = 0x0010;
constexpr UINT TIME_CALLBACK_EVENT_PULSE = 0x0020;
constexpr UINT TIME_KILL_SYNCHRONOUS = 0x0100;

constexpr MMRESULT TIMERR_NOERROR = 0;
constexpr MMRESULT MMSYSERR_INVALPARAM = 11;

// Returns the timer id, or 0 when refused: no callback, a delay of 0, or an
// event instead of a callback function (not supported here). The resolution
// is not used. The callback gets (id, 0, user, 0, 0).
MMRESULT timeSetEvent(UINT delay, UINT resolution, LPTIMECALLBACK callback, DWORD_PTR user, UINT flags);
// TIMERR_NOERROR, or MMSYSERR_INVALPARAM for an id that names no timer (a
// one-shot timer is gone once its callback has returned).
MMRESULT timeKillEvent(UINT timerId);
