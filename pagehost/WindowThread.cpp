/*
 * Runs a host window and turns its messages into calls on pages. Call and Deliver send a pointer
 * to their work through SendMessageW, so it runs on the window's thread while the sender waits.
 * WindowProcedure handles those two messages itself; for the rest it finds the WindowThread in a
 * shared map, and HandleOwnMessage chooses the overlay, the current page or the system default.
 * Pages are checked with IsLive before a message is handed to them, because their pointers can
 * outlast them.
 */
#include "pagehost/WindowThread.h"

#include "host/CHVRPage.h"
#include "host/Messages.h"
#include "pagehost/HostFrameState.h"
#include "pagehost/PageAccess.h"
#include "platform/Debug.h"

#include <map>
#include <mutex>

namespace hvr::host {

namespace {

constexpr const WCHAR* kClassName = u"HvrPageHostWindow";
constexpr const WCHAR* kWindowTitle = u"PageHost";
constexpr int kReadyWaiting = 0;
constexpr int kReadyOpen = 1;
constexpr int kReadyFailed = 2;

// Guards the map below, which window threads change and which Deliver reads from whatever thread
// calls it.
std::mutex g_windowsMutex;
std::map<HWND, WindowThread*>& Windows()
{
    static std::map<HWND, WindowThread*> windows;
    return windows;
}

// The window being made on this thread, so that messages sent during its
// creation find their host.
thread_local WindowThread* t_creating = nullptr;

bool IsPenMessage(UINT message)
{
    return message == WM_LBUTTONDOWN || message == WM_LBUTTONUP || message == WM_MOUSEMOVE;
}

bool GoesToDefWindowProc(UINT message)
{
    return message == WM_TIMER || message == WM_COMMAND || message == WM_HSCROLL || message == WM_VSCROLL;
}

POINT PointOf(LPARAM lParam)
{
    // The SHORT casts keep the sign, as positions left of or above the window are negative: lParam
    // 0x0005FFFF gives x = -1 and y = 5, not x = 65535.
    return POINT{static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lParam))),
                 static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(lParam)))};
}

} // namespace

WindowThread::~WindowThread()
{
    Stop();
}

bool WindowThread::RegisterWindowClass()
{
    static std::once_flag once;
    static bool registered = false;
    // A class name can be registered only once per process, so later windows reuse the first
    // outcome, a failure included.
    std::call_once(once, [] {
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = &WindowThread::WindowProcedure;
        windowClass.lpszClassName = kClassName;
        registered = RegisterClassW(&windowClass) != 0;
    });
    return registered;
}

WindowThread* WindowThread::FromWindow(HWND window)
{
    std::lock_guard<std::mutex> lock(g_windowsMutex);
    const auto found = Windows().find(window);
    // CreateWindowW sends messages before the window is in the map; t_creating answers for those.
    // Otherwise it is null, and so is the result for a foreign window.
    return found == Windows().end() ? t_creating : found->second;
}

bool WindowThread::CreateHostWindow()
{
    if (!RegisterWindowClass())
        return false;
    t_creating = this;
    HWND window = CreateWindowW(kClassName, kWindowTitle, WS_POPUP | WS_VISIBLE, 0, 0, CW_USEDEFAULT, CW_USEDEFAULT,
                                nullptr, nullptr, nullptr, nullptr);
    t_creating = nullptr;
    if (!window) {
        NKDbgPrintfW(u"PageHost: the host window cannot be made\n");
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(g_windowsMutex);
        Windows()[window] = this;
    }
    m_window.store(window);
    return true;
}

bool WindowThread::OpenHere()
{
    if (Window() || m_thread.joinable())
        return false;
    return CreateHostWindow();
}

void WindowThread::ThreadMain(std::atomic<int>* ready)
{
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE); // the thread's queue
    if (!CreateHostWindow()) {
        ready->store(kReadyFailed);
        ready->notify_one();
        return;
    }
    ready->store(kReadyOpen);
    ready->notify_one();
    // Ends on WM_QUIT (0) and also on an error (-1).
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // With m_window null, Call runs its work directly in the caller. The map entry goes before
    // DestroyWindow, so messages sent during destruction get the system default and reach no page.
    HWND window = m_window.exchange(nullptr);
    {
        std::lock_guard<std::mutex> lock(g_windowsMutex);
        Windows().erase(window);
    }
    DestroyWindow(window);
}

bool WindowThread::Start()
{
    if (Window() || m_thread.joinable())
        return false;
    std::atomic<int> ready{kReadyWaiting};
    m_thread = std::thread(&WindowThread::ThreadMain, this, &ready);
    ready.wait(kReadyWaiting);
    if (ready.load() == kReadyOpen)
        return true;
    // ThreadMain has returned by itself after a failure; joining leaves m_thread empty, so Start
    // can be tried again.
    m_thread.join();
    return false;
}

void WindowThread::Stop()
{
    if (m_thread.joinable()) {
        // PostQuitMessage acts on the calling thread's queue, hence the detour through Call.
        // ThreadMain then destroys the window itself, as only the thread that made a window can.
        Call([] { PostQuitMessage(0); });
        m_thread.join();
        return;
    }
    HWND window = m_window.exchange(nullptr);
    if (!window)
        return;
    {
        std::lock_guard<std::mutex> lock(g_windowsMutex);
        Windows().erase(window);
    }
    DestroyWindow(window);
}

int WindowThread::Pump()
{
    int count = 0;
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        // The quit message ends the pump and is not counted.
        if (message.message == WM_QUIT)
            break;
        TranslateMessage(&message);
        DispatchMessageW(&message);
        ++count;
    }
    return count;
}

void WindowThread::Call(const std::function<void()>& fn)
{
    HWND window = Window();
    if (!window) {
        fn();
        return;
    }
    // The address of fn stays good because SendMessageW returns only once the message is handled.
    // On the window's own thread it calls the procedure directly, so nested calls do not block.
    SendMessageW(window, kCallMessage, reinterpret_cast<WPARAM>(&fn), 0);
}

LRESULT WindowThread::RunDelivery(const Delivery& delivery)
{
    // Asked again although Deliver has checked: the page may have gone before the window thread
    // got to the message.
    if (!CHVRPageAccess::IsLive(delivery.page)) {
        NKDbgPrintfW(u"PageHost: message 0x%X for a page that is gone\n", delivery.message);
        return 0;
    }
    if (delivery.toWindowProc)
        return delivery.page->WindowProc(delivery.message, delivery.wParam, delivery.lParam);
    return delivery.page->DefWindowProcW(delivery.message, delivery.wParam, delivery.lParam);
}

LRESULT WindowThread::Deliver(CHVRPage* page, UINT message, WPARAM wParam, LPARAM lParam, bool toWindowProc)
{
    const Delivery delivery{page, message, wParam, lParam, toWindowProc};
    if (!CHVRPageAccess::IsLive(page)) {
        NKDbgPrintfW(u"PageHost: message 0x%X for a page that is gone\n", message);
        return 0;
    }
    HWND window = page->m_hWnd;
    // A page whose window is none of the host's gets the message at once, on the calling thread.
    if (!window || !FromWindow(window))
        return RunDelivery(delivery);
    return SendMessageW(window, kDeliverMessage, reinterpret_cast<WPARAM>(&delivery), 0);
}

LRESULT WindowThread::HandleOwnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    CHVRPage* page = CurrentPage();
    const bool live = page && CHVRPageAccess::IsLive(page);
    // Messages from WM_APP on end here and never reach the pen, command or default handling below.
    if (message >= WM_APP) {
        HostFrameState::Instance().NoteHostMessage(message);
        InvalidateRect(window, nullptr, FALSE);
        // SettingSvc's message sent to the host window (the host processor's
        // GPS records) reaches the page shown as a service report does.
        if (message == WM_HVRSETTINGINFO && live)
            return page->WindowProc(message, wParam, lParam);
        return 0;
    }
    if (IsPenMessage(message)) {
        CHVRPage* overlay = OverlayPage();
        // When the overlay is also the current page it is skipped here, so it does not get the
        // same event twice.
        if (overlay && overlay != page && CHVRPageAccess::IsLive(overlay) &&
            PenToPage(overlay, message, wParam, lParam) == 0)
            return 0;
    }
    // Checked anew instead of using live, since the overlay's pen handler may have closed the
    // current page.
    if (!page || !CHVRPageAccess::IsLive(page))
        return ::DefWindowProcW(window, message, wParam, lParam);
    if (IsPenMessage(message)) {
        const LRESULT result = PenToPage(page, message, wParam, lParam);
        // The pen-up also reaches DefWindowProcW, where some pages act on it.
        if (message == WM_LBUTTONUP && CHVRPageAccess::IsLive(page))
            page->DefWindowProcW(message, wParam, lParam);
        return result;
    }
    if (GoesToDefWindowProc(message))
        return page->DefWindowProcW(message, wParam, lParam);
    return ::DefWindowProcW(window, message, wParam, lParam);
}

LRESULT WindowThread::PenToPage(CHVRPage* page, UINT message, WPARAM wParam, LPARAM lParam)
{
    const POINT point = PointOf(lParam);
    const UINT flags = static_cast<UINT>(wParam);
    if (message == WM_LBUTTONDOWN)
        return page->OnLButtonDown(flags, point);
    if (message == WM_LBUTTONUP)
        return page->OnLButtonUp(flags, point);
    // Whatever is not a button message counts as a move; callers let in only what IsPenMessage
    // accepts.
    return page->OnMouseMove(flags, point);
}

LRESULT CALLBACK WindowThread::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kCallMessage) {
        const auto* fn = reinterpret_cast<const std::function<void()>*>(wParam);
        if (fn && *fn)
            (*fn)();
        return 0;
    }
    if (message == kDeliverMessage) {
        const auto* delivery = reinterpret_cast<const Delivery*>(wParam);
        return delivery ? RunDelivery(*delivery) : 0;
    }
    WindowThread* host = FromWindow(window);
    if (!host)
        return ::DefWindowProcW(window, message, wParam, lParam);
    return host->HandleOwnMessage(window, message, wParam, lParam);
}

} // namespace hvr::host
