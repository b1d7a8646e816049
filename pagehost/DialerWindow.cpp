/*
 * Keeps one window alive for the pages to find and writes the application messages it gets into
 * the object's log. The window procedure is static and reaches the object through g_dialer, which
 * Open sets and Close clears.
 */
#include "pagehost/DialerWindow.h"

#include "host/Messages.h"
#include "platform/Window.h"

#include <atomic>
#include <string>

namespace hvr::host {
namespace {

constexpr const WCHAR* kClassName = u"HvrDialerStandIn";
constexpr const WCHAR* kTitle = u"HvrDialer";

// The window's object; one dialer window per process.
std::atomic<DialerWindow*> g_dialer{nullptr};

bool RegisterOnce(WNDPROC procedure)
{
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = procedure;
    windowClass.lpszClassName = kClassName;
    // A second Open finds the class still registered, which counts as success.
    return RegisterClassW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

} // namespace

bool DialerWindow::Open()
{
    Close();
    if (!RegisterOnce(&DialerWindow::WindowProc))
        return false;
    // Set before the window exists, so that the procedure has its object from the first message
    // on.
    g_dialer = this;
    m_window = CreateWindowW(kClassName, kTitle, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    if (!m_window)
        g_dialer = nullptr;
    return m_window != nullptr;
}

void DialerWindow::Close()
{
    if (m_window)
        DestroyWindow(m_window);
    m_window = nullptr;
    DialerWindow* self = this;
    // Clears the pointer only if it still names this object; one opened later stays reachable.
    g_dialer.compare_exchange_strong(self, nullptr);
}

LRESULT CALLBACK DialerWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    DialerWindow* dialer = g_dialer;
    // Messages below WM_APP, such as those of creation and destruction, get the default handling
    // unlogged.
    if (dialer && message >= WM_APP) {
        const std::string arguments = std::to_string(wParam) + "," + std::to_string(lParam) + ")";
        if (message == WM_HVRDIALERCMD)
            dialer->m_messages.Add("WM_HVRDIALERCMD(" + arguments);
        else
            dialer->m_messages.Add("Message(" + std::to_string(message) + "," + arguments);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace hvr::host
