#pragma once
// The host window and its message loop. The window lives on its own thread
// (the host program) or on the thread that opens it (tests, which pump it
// themselves). Every call of a page's WindowProc or DefWindowProcW that the
// host makes comes from this window's procedure:
//
// - control events (ControlEvents) and Deliver() reach DefWindowProcW or
//   WindowProc through the host's delivery message;
// - WM_TIMER without a timer procedure, WM_COMMAND, WM_HSCROLL and
//   WM_VSCROLL that reach the window go to the current page's DefWindowProcW;
// - private messages (from WM_APP on) that pages send or post to the host
//   window itself (WM_HVRTIPUPDATE, WM_HVRWALLPAPERCHANGED) are the host's:
//   they are noted in HostFrameState and the window is drawn anew;
// - the pen messages go to the current page's OnLButtonDown, OnLButtonUp and
//   OnMouseMove.

#include "platform/Types.h"
#include "platform/Window.h"

#include <atomic>
#include <functional>
#include <thread>

class CHVRPage;

namespace hvr::host {

class WindowThread {
public:
    // Private messages of the host window (below WM_APP, so they never meet
    // the pages' own).
    static constexpr UINT kDeliverMessage = WM_USER + 0x120; // wParam: Delivery*
    static constexpr UINT kCallMessage = WM_USER + 0x121;    // wParam: std::function<void()>*

    WindowThread() = default;
    ~WindowThread();
    WindowThread(const WindowThread&) = delete;
    WindowThread& operator=(const WindowThread&) = delete;

    // Opens the window on a thread of its own and runs its loop there; false
    // when a window is open already or cannot be made.
    bool Start();
    // Opens the window on the calling thread; the caller pumps it (Pump).
    bool OpenHere();
    // Closes the window and, when it has one, ends its thread. Must be called
    // on the opening thread for OpenHere.
    void Stop();

    HWND Window() const { return m_window.load(); }
    bool OnOwnThread() const { return m_thread.joinable(); }
    // Runs the messages waiting on the calling thread (OpenHere); returns
    // how many ran.
    int Pump();
    // Runs fn on the window thread and waits for it.
    void Call(const std::function<void()>& fn);

    // The page that messages to the window itself are handed to (null: none).
    void SetCurrentPage(CHVRPage* page) { m_currentPage.store(page); }
    CHVRPage* CurrentPage() const { return m_currentPage.load(); }
    // The page shown above every page (the notice overlay; null: none). It
    // gets the pen events of the whole screen first; an event it keeps
    // (answers 0) does not reach the current page.
    void SetOverlayPage(CHVRPage* page) { m_overlayPage.store(page); }
    CHVRPage* OverlayPage() const { return m_overlayPage.load(); }

    // Hands a message to the page's DefWindowProcW (toWindowProc false) or
    // WindowProc through the page's host window, or at once when the page has
    // no host window. 0 for a page that is not alive.
    static LRESULT Deliver(CHVRPage* page, UINT message, WPARAM wParam, LPARAM lParam, bool toWindowProc);

private:
    struct Delivery {
        CHVRPage* page;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        bool toWindowProc;
    };

    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT RunDelivery(const Delivery& delivery);
    static bool RegisterWindowClass();
    static WindowThread* FromWindow(HWND window);
    LRESULT HandleOwnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT PenToPage(CHVRPage* page, UINT message, WPARAM wParam, LPARAM lParam);
    bool CreateHostWindow();
    void ThreadMain(std::atomic<int>* ready);

    std::atomic<HWND> m_window{nullptr};
    std::atomic<CHVRPage*> m_currentPage{nullptr};
    std::atomic<CHVRPage*> m_overlayPage{nullptr};
    std::thread m_thread;
};

} // namespace hvr::host
