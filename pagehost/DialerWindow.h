#pragma once
// The dial-up program's window, as the unit has it: a window titled
// "HvrDialer" that pages find by its title and tell that the dial-up
// settings changed. The stand-in records every message it is sent, as texts
// such as "WM_HVRDIALERCMD(0,0)" (other messages "Message(N,wParam,lParam)"),
// in order. Open and Close on the window thread.

#include "pagehost/HostCallLog.h"
#include "platform/Types.h"

namespace hvr::host {

class DialerWindow {
public:
    DialerWindow() = default;
    ~DialerWindow() { Close(); }
    DialerWindow(const DialerWindow&) = delete;
    DialerWindow& operator=(const DialerWindow&) = delete;

    // Makes the window (again); false when it cannot be made.
    bool Open();
    // Destroys it; a page then finds no dial-up program.
    void Close();
    bool IsOpen() const { return m_window != nullptr; }

    HostCallLog& Messages() { return m_messages; }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_window = nullptr;
    HostCallLog m_messages;
};

} // namespace hvr::host
