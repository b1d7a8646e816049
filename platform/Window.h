#pragma once
// Windows and messages of the platform, under their usual names and meanings.
//
// A window belongs to the thread that creates it (its window thread); its
// procedure runs only there. Each thread that uses messages gets its own
// queue on its first such call. Posting is safe from any thread; a message
// sent from another thread runs on the window thread while that thread is
// pumping (GetMessageW, PeekMessageW) or itself waiting in SendMessageW, and
// the sender gets the procedure's result. While a sender waits it runs the
// messages sent to its own thread, so two window threads that send to each
// other do not deadlock.
//
// HWND is an opaque id, never a pointer: an unknown or destroyed window is
// refused (FALSE or 0, last error ERROR_INVALID_WINDOW_HANDLE). Messages still
// queued for a window when it is destroyed are dropped; so are a thread's
// windows, timers and queue when the thread ends (a sender still waiting on
// such a thread gets 0).
//
// GetMessageW and PeekMessageW take, in this order: messages sent from other
// threads (run at once, never returned), posted messages in posting order,
// WM_QUIT once the posted ones are gone, WM_PAINT for a window marked invalid
// (one WM_PAINT however often it was invalidated; taking it clears the mark),
// and WM_TIMER for a due timer (platform/Timer.h). UpdateWindow sends WM_PAINT at once when the
// window is marked invalid.

#include "platform/Types.h"

using ATOM = WORD;
struct HICON__;
using HICON = HICON__*;
using HCURSOR = HICON;
struct HBRUSH__;
using HBRUSH = HBRUSH__*;
struct HMENU__;
using HMENU = HMENU__*;

using WNDPROC = LRESULT(CALLBACK*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

struct WNDCLASSW {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCWSTR lpszMenuName;
    LPCWSTR lpszClassName;
};

// What WM_CREATE carries in lParam.
struct CREATESTRUCTW {
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCWSTR lpszName;
    LPCWSTR lpszClass;
    DWORD dwExStyle;
};

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};
using LPMSG = MSG*;

constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_HSCROLL = 0x0114;
constexpr UINT WM_VSCROLL = 0x0115;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_USER = 0x0400;
constexpr UINT WM_APP = 0x8000;

constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;
constexpr UINT PM_NOYIELD = 0x0002;

constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000);

constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;

// A message filter's window that selects the thread's own messages (those
// posted with no window).
#define HWND_THREAD_MESSAGES (reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1)))

constexpr DWORD ERROR_CANNOT_FIND_WND_CLASS = 1407;
constexpr DWORD ERROR_CLASS_ALREADY_EXISTS = 1410;
constexpr DWORD ERROR_INVALID_THREAD_ID = 1444;

// A class name given as an atom instead of a text.
inline LPCWSTR MAKEINTATOM(ATOM atom) { return reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(atom)); }

// Class names compare without ASCII case. Only lpfnWndProc and lpszClassName
// are used; a class name already registered is refused.
ATOM RegisterClassW(const WNDCLASSW* windowClass);

// The window gets its class's procedure, the title and the rectangle given
// (CW_USEDEFAULT: the whole screen); WM_CREATE is sent before the call returns
// and a result of -1 from it fails the creation. Parent, menu and styles are
// kept by no one.
HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
inline HWND CreateWindowW(LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width, int height,
                          HWND parent, HMENU menu, HINSTANCE instance, LPVOID param)
{
    return CreateWindowExW(0, className, windowName, style, x, y, width, height, parent, menu, instance, param);
}
// Only the window thread may destroy its window: WM_DESTROY is sent, then the
// window, its timers and its queued messages go.
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);
// The first window created whose title (and class, when given) match, without
// ASCII case; a null title matches any.
HWND FindWindowW(LPCWSTR className, LPCWSTR windowName);
LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// A null window posts a thread message to the calling thread's queue.
BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The thread must have a queue (have called a message function) already.
BOOL PostThreadMessageW(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);

// Waits for a message; 0 for WM_QUIT, -1 on a bad argument.
BOOL GetMessageW(LPMSG message, HWND window, UINT filterMin, UINT filterMax);
BOOL PeekMessageW(LPMSG message, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags);
BOOL TranslateMessage(const MSG* message);
// Calls the window procedure, or the TIMERPROC of a WM_TIMER whose timer is
// still set with that TIMERPROC on this thread; a message for a window of
// another thread is refused.
LRESULT DispatchMessageW(const MSG* message);

// The rectangle is not kept: the window is marked invalid as a whole. A null
// window marks every window.
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
BOOL UpdateWindow(HWND window);
BOOL GetClientRect(HWND window, LPRECT rect);
int GetWindowTextW(HWND window, LPWSTR text, int maxCount);
BOOL SetWindowTextW(HWND window, LPCWSTR text);
int GetSystemMetrics(int index);

namespace hvr {

// The window layer's settings and read-outs for the host program and tests.
class Window {
public:
    static constexpr int kDefaultScreenWidth = 1024;
    static constexpr int kDefaultScreenHeight = 600;

    // The screen size that GetSystemMetrics reports; sizes below 1 are refused.
    static bool SetScreenSize(int width, int height);
    // How often InvalidateRect reached the window (0 for an unknown window).
    static UINT InvalidationCount(HWND window);
    // Whether the window is marked invalid and waits for its WM_PAINT.
    static bool IsInvalid(HWND window);
};

} // namespace hvr
