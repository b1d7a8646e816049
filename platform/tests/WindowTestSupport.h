#pragma once
// What the window and timer tests share: one window class whose procedure
// records every message in a journal (with the thread it ran on and the
// tick), a few messages with fixed answers, and a thread that owns a window
// and pumps its messages until it is told to quit.

#include "platform/Clock.h"
#include "platform/Sync.h"
#include "platform/Timer.h"
#include "platform/Window.h"

#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace hvr::test {

constexpr UINT kNoteMessage = WM_APP + 1;   // recorded, answers 0
constexpr UINT kEchoMessage = WM_APP + 2;   // answers wParam + kEchoOffset
constexpr UINT kBounceMessage = WM_APP + 3; // sends kEchoMessage(wParam) to the window in lParam, answers that + 1
constexpr UINT kActionMessage = WM_APP + 4; // runs the action handed over in lParam
constexpr LRESULT kEchoOffset = 1000;
constexpr LPCWSTR kClassName = u"HvrTestWindow";

struct Event {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD thread;
    DWORD tick;
};

class Journal {
public:
    static void Add(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        State& s = TheState();
        std::lock_guard lock(s.mutex);
        s.events.push_back({window, message, wParam, lParam, GetCurrentThreadId(), GetTickCount()});
    }

    static std::vector<Event> All()
    {
        State& s = TheState();
        std::lock_guard lock(s.mutex);
        return s.events;
    }

    // The recorded events of one message number, in order.
    static std::vector<Event> Of(UINT message)
    {
        std::vector<Event> found;
        for (const Event& e : All())
            if (e.message == message)
                found.push_back(e);
        return found;
    }

    static void Clear()
    {
        State& s = TheState();
        std::lock_guard lock(s.mutex);
        s.events.clear();
    }

private:
    struct State {
        std::mutex mutex;
        std::vector<Event> events;
    };
    static State& TheState()
    {
        static State state;
        return state;
    }
};

using Action = std::function<void()>;

inline LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Journal::Add(window, message, wParam, lParam);
    switch (message) {
    case kEchoMessage: return static_cast<LRESULT>(wParam) + kEchoOffset;
    case kBounceMessage:
        return SendMessageW(reinterpret_cast<HWND>(lParam), kEchoMessage, wParam, 0) + 1;
    case kActionMessage:
        if (auto* action = reinterpret_cast<Action*>(lParam))
            (*action)();
        return 0;
    default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

inline void EnsureTestClass()
{
    static const ATOM atom = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = RecordingProc;
        wc.lpszClassName = kClassName;
        return RegisterClassW(&wc);
    }();
    (void)atom;
}

inline HWND MakeWindow(LPCWSTR title, LPVOID param = nullptr)
{
    EnsureTestClass();
    return CreateWindowW(kClassName, title, WS_POPUP, 0, 0, 100, 50, nullptr, nullptr, nullptr, param);
}

// Runs a message loop on the calling thread until WM_QUIT; true when it came.
inline bool PumpUntilQuit()
{
    MSG msg;
    BOOL got;
    while ((got = GetMessageW(&msg, nullptr, 0, 0)) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return got == 0;
}

// A thread that owns one window and pumps its messages until destroyed.
class WindowThread {
public:
    explicit WindowThread(LPCWSTR title)
    {
        std::promise<std::pair<HWND, DWORD>> ready;
        auto started = ready.get_future();
        m_thread = std::thread([title, &ready] {
            HWND window = MakeWindow(title);
            ready.set_value({window, GetCurrentThreadId()});
            PumpUntilQuit();
            DestroyWindow(window);
        });
        std::tie(m_window, m_threadId) = started.get();
    }

    ~WindowThread()
    {
        PostThreadMessageW(m_threadId, WM_QUIT, 0, 0);
        m_thread.join();
    }

    WindowThread(const WindowThread&) = delete;
    WindowThread& operator=(const WindowThread&) = delete;

    HWND Window() const { return m_window; }
    DWORD ThreadId() const { return m_threadId; }

private:
    std::thread m_thread;
    HWND m_window = nullptr;
    DWORD m_threadId = 0;
};

} // namespace hvr::test
