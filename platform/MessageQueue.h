#pragma once
// One thread's message queue: posted messages, messages sent from other
// threads, the quit request, the windows waiting for WM_PAINT and the
// thread's timers. Other threads post, send and wake; only the owning thread
// takes messages and runs sent ones. The queue goes with its thread.

#include "platform/MessageFilter.h"
#include "platform/WindowTimers.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace hvr {

class MessageQueue;

// A message sent across threads; the sender waits until `done`.
struct SentMessage {
    HWND window = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    std::shared_ptr<MessageQueue> sender;
    LRESULT result = 0; // written before `done` is set
    std::atomic<bool> done{false};
};

class MessageQueue {
public:
    explicit MessageQueue(DWORD threadId);

    // The calling thread's queue, made on first use.
    static std::shared_ptr<MessageQueue> Current();
    // The calling thread's queue when it has one.
    static std::shared_ptr<MessageQueue> CurrentIfAny();
    static std::shared_ptr<MessageQueue> ForThread(DWORD threadId);
    static std::vector<std::shared_ptr<MessageQueue>> All();
    // Every queue looks at its timers again (the clock moved).
    static void WakeAll();

    DWORD ThreadId() const { return m_threadId; }

    // From any thread. False once the queue's thread has ended.
    bool Post(const MSG& message);
    void PostQuit(int exitCode);
    bool Deliver(std::shared_ptr<SentMessage> sent);
    void MarkInvalid(HWND window);
    // Clears the window's invalid mark; true when it was set.
    bool TakeInvalid(HWND window);
    bool IsInvalid(HWND window) const;
    // Drops the window's queued messages, invalid mark and timers.
    void DropWindow(HWND window);
    bool SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC proc);
    bool KillTimer(HWND window, UINT_PTR id);
    bool HasTimer(HWND window, UINT_PTR id, TIMERPROC proc) const;
    bool NextTimerDueAfter(ULONGLONG after, ULONGLONG& due) const;
    void Wake();

    // On the owning thread only.
    // Runs every message sent from other threads that is waiting.
    void ServeSent();
    // Takes the next message for the filter (in the order that Window.h
    // tells); false when there is none. With `remove` unset it stays.
    bool Take(MSG& message, const MessageFilter& filter, bool remove);
    // Waits until a message may have come for the filter.
    void WaitForMessage(const MessageFilter& filter);
    // Runs sent messages until `done` answers true. Whoever makes it true
    // must Wake this queue afterwards.
    void WaitUntil(const std::function<bool()>& done);
    // The thread ends: senders still waiting get 0, nothing more is taken.
    void Close();

private:
    ULONGLONG WakeCount() const;
    void WaitForWake(ULONGLONG seen, const MessageFilter* timersFor);
    bool TakePosted(MSG& message, const MessageFilter& filter, bool remove);
    bool TakeQuit(MSG& message, bool remove);
    bool TakePaint(MSG& message, const MessageFilter& filter, bool remove);
    bool TakeTimer(MSG& message, const MessageFilter& filter, bool remove);
    void WakeLocked();

    const DWORD m_threadId;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    ULONGLONG m_wakeCount = 0;
    bool m_closed = false;
    std::deque<MSG> m_posted;
    std::deque<std::shared_ptr<SentMessage>> m_sent;
    bool m_quit = false;
    int m_exitCode = 0;
    std::vector<HWND> m_invalid; // in the order they were marked
    WindowTimers m_timers;
};

} // namespace hvr
