/*
 * Gives a thread a queue of posted and sent messages, quit, paint and timers. Other threads add
 * work under the queue's mutex and raise its wake count; the owner runs sent messages in
 * ServeSent, takes the rest through Take and sleeps in WaitForWake. A sleeper notes the wake count
 * before it looks for work, so a wake between the look and the sleep is not lost. A registry finds
 * queues by thread id, and a thread-local holder unregisters and closes the queue when its thread
 * ends.
 */
#include "platform/MessageQueue.h"

#include "platform/Clock.h"
#include "platform/Debug.h"
#include "platform/Sync.h"
#include "platform/Unicode.h"
#include "platform/WindowTable.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <unordered_map>

namespace hvr {
namespace {

struct Registry {
    std::mutex mutex;
    std::unordered_map<DWORD, std::shared_ptr<MessageQueue>> queues;
};

Registry& TheRegistry()
{
    static Registry* registry = new Registry; // lives until exit; threads end after main
    return *registry;
}

void Unregister(DWORD threadId)
{
    std::shared_ptr<MessageQueue> doomed; // released outside the lock
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    auto it = r.queues.find(threadId);
    if (it == r.queues.end())
        return;
    doomed = std::move(it->second);
    r.queues.erase(it);
}

// Ends the thread's queue and windows when the thread ends.
struct QueueHolder {
    std::shared_ptr<MessageQueue> queue;

    // The order matters: first no new caller can find the queue, then the windows and what was
    // queued for them go, and Close comes last to answer senders still waiting. A thread that
    // still holds the queue is refused by Post and Deliver from then on.
    ~QueueHolder()
    {
        if (!queue)
            return;
        const DWORD threadId = queue->ThreadId();
        Unregister(threadId);
        const std::vector<HWND> windows = WindowTable::RemoveThreadWindows(threadId);
        for (HWND window : windows)
            queue->DropWindow(window);
        if (!windows.empty())
            OutputDebugStringW((u"MessageQueue: " + FromUtf8Lossy(std::to_string(windows.size())) +
                                u" window(s) went with their ending thread\n")
                                   .c_str());
        queue->Close();
    }
};

thread_local QueueHolder t_holder;

// A null window counts as alive, since messages posted to the thread itself have none.
bool WindowAlive(HWND window) { return !window || WindowTable::Find(window) != nullptr; }

MSG MakeMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    MSG msg{};
    msg.hwnd = window;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = Clock::Now();
    return msg;
}

// The result is written before done is set, so a thread that sees done also sees the result. The
// wake follows, because the sender may be asleep in WaitUntil testing done.
void Finish(const std::shared_ptr<SentMessage>& sent, LRESULT result)
{
    sent->result = result;
    sent->done.store(true);
    if (sent->sender)
        sent->sender->Wake();
}

} // namespace

MessageQueue::MessageQueue(DWORD threadId) : m_threadId(threadId) {}

std::shared_ptr<MessageQueue> MessageQueue::Current()
{
    // t_holder belongs to the calling thread, so the usual case needs no lock.
    if (t_holder.queue)
        return t_holder.queue;
    auto queue = std::make_shared<MessageQueue>(GetCurrentThreadId());
    {
        Registry& r = TheRegistry();
        std::lock_guard lock(r.mutex);
        r.queues[queue->ThreadId()] = queue;
    }
    t_holder.queue = queue;
    return queue;
}

std::shared_ptr<MessageQueue> MessageQueue::CurrentIfAny() { return t_holder.queue; }

std::shared_ptr<MessageQueue> MessageQueue::ForThread(DWORD threadId)
{
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    auto it = r.queues.find(threadId);
    return it == r.queues.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<MessageQueue>> MessageQueue::All()
{
    // Returns owners, not references, so WakeAll can lock the queues one by one after the
    // registry's lock is released.
    std::vector<std::shared_ptr<MessageQueue>> all;
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    for (const auto& [id, queue] : r.queues)
        all.push_back(queue);
    return all;
}

void MessageQueue::WakeAll()
{
    for (const auto& queue : All())
        queue->Wake();
}

bool MessageQueue::Post(const MSG& message)
{
    std::lock_guard lock(m_mutex);
    if (m_closed)
        return false;
    m_posted.push_back(message);
    WakeLocked();
    return true;
}

void MessageQueue::PostQuit(int exitCode)
{
    std::lock_guard lock(m_mutex);
    // Quit is a flag, not a queued message: posted messages that pass the filter come out before
    // it, and a second call only replaces the exit code.
    m_quit = true;
    m_exitCode = exitCode;
    WakeLocked();
}

// On false nobody will finish the message, so the sender must not wait for done.
bool MessageQueue::Deliver(std::shared_ptr<SentMessage> sent)
{
    if (!sent)
        return false;
    std::lock_guard lock(m_mutex);
    if (m_closed)
        return false;
    m_sent.push_back(std::move(sent));
    WakeLocked();
    return true;
}

void MessageQueue::MarkInvalid(HWND window)
{
    std::lock_guard lock(m_mutex);
    // A window is listed at most once, so several invalidations before the next paint lead to one
    // WM_PAINT.
    if (m_closed || std::find(m_invalid.begin(), m_invalid.end(), window) != m_invalid.end())
        return;
    m_invalid.push_back(window);
    WakeLocked();
}

bool MessageQueue::TakeInvalid(HWND window)
{
    std::lock_guard lock(m_mutex);
    return std::erase(m_invalid, window) > 0;
}

bool MessageQueue::IsInvalid(HWND window) const
{
    std::lock_guard lock(m_mutex);
    return std::find(m_invalid.begin(), m_invalid.end(), window) != m_invalid.end();
}

void MessageQueue::DropWindow(HWND window)
{
    std::lock_guard lock(m_mutex);
    // Sent messages for the window stay queued, as their senders wait for an answer; ServeSent
    // gives them 0 once the window is gone.
    std::erase_if(m_posted, [window](const MSG& m) { return m.hwnd == window; });
    std::erase(m_invalid, window);
    m_timers.KillWindow(window);
}

bool MessageQueue::SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC proc)
{
    std::lock_guard lock(m_mutex);
    if (m_closed)
        return false;
    m_timers.Set(window, id, elapse, proc, Clock::Now64());
    // A sleeping owner has to work out its waiting time again, as the new timer may be due sooner.
    WakeLocked();
    return true;
}

bool MessageQueue::KillTimer(HWND window, UINT_PTR id)
{
    std::lock_guard lock(m_mutex);
    return m_timers.Kill(window, id);
}

bool MessageQueue::HasTimer(HWND window, UINT_PTR id, TIMERPROC proc) const
{
    std::lock_guard lock(m_mutex);
    return m_timers.Has(window, id, proc);
}

bool MessageQueue::NextTimerDueAfter(ULONGLONG after, ULONGLONG& due) const
{
    std::lock_guard lock(m_mutex);
    return m_timers.NextDueAfter(after, due);
}

void MessageQueue::Wake()
{
    std::lock_guard lock(m_mutex);
    WakeLocked();
}

// The caller holds m_mutex. The count remembers a wake that comes while nobody waits, which
// notify_all alone would lose.
void MessageQueue::WakeLocked()
{
    ++m_wakeCount;
    m_wake.notify_all();
}

ULONGLONG MessageQueue::WakeCount() const
{
    std::lock_guard lock(m_mutex);
    return m_wakeCount;
}

void MessageQueue::ServeSent()
{
    // Window procedures run on the thread that owns the queue; a call from another thread does
    // nothing.
    if (GetCurrentThreadId() != m_threadId)
        return;
    for (;;) {
        std::shared_ptr<SentMessage> sent;
        {
            std::lock_guard lock(m_mutex);
            if (m_sent.empty())
                return;
            // Taken one at a time with the lock released before the procedure runs, since that may
            // post to this queue or serve the next sent message itself.
            sent = std::move(m_sent.front());
            m_sent.pop_front();
        }
        LRESULT result = 0;
        auto record = WindowTable::Find(sent->window);
        if (record && record->ownerThread == m_threadId && record->proc)
            result = record->proc(sent->window, sent->message, sent->wParam, sent->lParam);
        // Reached also when the window is gone or has no procedure: the sender then gets 0 instead
        // of waiting on.
        Finish(sent, result);
    }
}

bool MessageQueue::Take(MSG& message, const MessageFilter& filter, bool remove)
{
    std::lock_guard lock(m_mutex);
    if (m_closed)
        return false;
    // The order is the priority: a posted message, then quit, paint and timers, each asked only
    // when those before it had nothing.
    return TakePosted(message, filter, remove) || TakeQuit(message, remove) || TakePaint(message, filter, remove) ||
           TakeTimer(message, filter, remove);
}

bool MessageQueue::TakePosted(MSG& message, const MessageFilter& filter, bool remove)
{
    for (auto it = m_posted.begin(); it != m_posted.end();) {
        if (!filter.Accepts(it->hwnd, it->message)) {
            ++it;
            continue;
        }
        if (!WindowAlive(it->hwnd)) { // posted just as its window went
            // Dropped even when the caller only peeks, since no window can receive it any more.
            it = m_posted.erase(it);
            continue;
        }
        message = *it;
        if (remove)
            m_posted.erase(it);
        return true;
    }
    return false;
}

// Takes no filter: quit comes through whatever window or range of numbers the caller asked for.
bool MessageQueue::TakeQuit(MSG& message, bool remove)
{
    if (!m_quit)
        return false;
    message = MakeMessage(nullptr, WM_QUIT, static_cast<WPARAM>(m_exitCode), 0);
    if (remove)
        m_quit = false;
    return true;
}

bool MessageQueue::TakePaint(MSG& message, const MessageFilter& filter, bool remove)
{
    if (!filter.AcceptsMessage(WM_PAINT))
        return false;
    for (auto it = m_invalid.begin(); it != m_invalid.end();) {
        if (!filter.AcceptsWindow(*it)) {
            ++it;
            continue;
        }
        if (!WindowAlive(*it)) {
            it = m_invalid.erase(it);
            continue;
        }
        message = MakeMessage(*it, WM_PAINT, 0, 0);
        // With remove the mark goes as the message is handed out; a peek leaves it, so the same
        // paint is found again.
        if (remove)
            m_invalid.erase(it);
        return true;
    }
    return false;
}

bool MessageQueue::TakeTimer(MSG& message, const MessageFilter& filter, bool remove)
{
    if (!filter.AcceptsMessage(WM_TIMER))
        return false;
    const ULONGLONG now = Clock::Now64();
    WindowTimers::Timer timer;
    while (m_timers.TakeDue(now, filter, remove, timer)) {
        if (!WindowAlive(timer.window)) { // set just as its window went
            // Without this the next round could be offered the same dead timer again.
            m_timers.Kill(timer.window, timer.id);
            continue;
        }
        message = MakeMessage(timer.window, WM_TIMER, timer.id, reinterpret_cast<LPARAM>(timer.proc));
        return true;
    }
    return false;
}

// May return with no matching message, as any wake ends the sleep; the caller has to look again.
void MessageQueue::WaitForMessage(const MessageFilter& filter)
{
    const ULONGLONG seen = WakeCount();
    MSG peeked;
    if (Take(peeked, filter, false))
        return;
    WaitForWake(seen, &filter);
}

void MessageQueue::WaitUntil(const std::function<bool()>& done)
{
    for (;;) {
        // Read before sent messages are served and done is tested, so a change after either test
        // ends the sleep at once. If seen is 7 and a message is then posted, the count is 8 and
        // the wait returns immediately.
        const ULONGLONG seen = WakeCount();
        ServeSent();
        if (done())
            return;
        WaitForWake(seen, nullptr);
    }
}

void MessageQueue::WaitForWake(ULONGLONG seen, const MessageFilter* timersFor)
{
    std::unique_lock lock(m_mutex);
    // A waiting sent message ends the sleep even if it arrived before seen was read.
    auto woken = [&] { return m_wakeCount != seen || !m_sent.empty(); };
    ULONGLONG due = 0;
    // Sleeps with no time limit when timers do not matter, none passes the filter, or the clock is
    // virtual and its times are not real time to sleep.
    if (!timersFor || Clock::IsVirtual() || !m_timers.EarliestFor(*timersFor, due)) {
        m_wake.wait(lock, woken);
        return;
    }
    const ULONGLONG now = Clock::Now64();
    // Also keeps the unsigned difference below from wrapping. With due 1050 and now 1000 the sleep
    // lasts at most 50 ms.
    if (due <= now)
        return;
    m_wake.wait_for(lock, std::chrono::milliseconds(due - now), woken);
}

void MessageQueue::Close()
{
    std::deque<std::shared_ptr<SentMessage>> waiting;
    {
        std::lock_guard lock(m_mutex);
        // Set under the same lock as the swap, so Deliver either gets its message into waiting or
        // is refused.
        m_closed = true;
        waiting.swap(m_sent);
        m_posted.clear();
        m_invalid.clear();
        m_timers.Clear();
        m_quit = false;
    }
    // Outside the lock because Finish locks the sender's queue, which may be this one.
    for (const auto& sent : waiting)
        Finish(sent, 0);
}

} // namespace hvr
