/*
 * Keeps one thread's timers in an unsorted vector, with no two sharing a window and id, and finds
 * the one to fire by scanning it. Lookups that take a message filter share one selection, which
 * ranks the accepted timers by due time and then by setting order. Callers pass in the current
 * tick, so no clock is read here.
 */
#include "platform/WindowTimers.h"

#include <algorithm>

namespace hvr {
namespace {

bool Before(const WindowTimers::Timer& a, const WindowTimers::Timer& b)
{
    return a.due != b.due ? a.due < b.due : a.order < b.order;
}

} // namespace

void WindowTimers::Set(HWND window, UINT_PTR id, UINT elapse, TIMERPROC proc, ULONGLONG now)
{
    // A replaced timer also gets a new order number, so setting it again moves it behind others
    // due on the same tick.
    Timer timer{window, id, elapse, proc, now + elapse, m_nextOrder++};
    auto it = FindTimer(window, id);
    if (it != m_timers.end())
        *it = timer;
    else
        m_timers.push_back(timer);
}

bool WindowTimers::Kill(HWND window, UINT_PTR id)
{
    auto it = FindTimer(window, id);
    if (it == m_timers.end())
        return false;
    m_timers.erase(it);
    return true;
}

void WindowTimers::KillWindow(HWND window)
{
    std::erase_if(m_timers, [window](const Timer& t) { return t.window == window; });
}

void WindowTimers::Clear() { m_timers.clear(); }

bool WindowTimers::Has(HWND window, UINT_PTR id, TIMERPROC proc) const
{
    return std::any_of(m_timers.begin(), m_timers.end(),
                       [&](const Timer& t) { return t.window == window && t.id == id && t.proc == proc; });
}

bool WindowTimers::NextDueAfter(ULONGLONG after, ULONGLONG& due) const
{
    bool found = false;
    for (const Timer& t : m_timers) {
        // The found flag guards the read of due, so the caller's starting value does not matter.
        // The bound is strict: with timers due at 10, 20 and 30, after = 10 gives 20.
        if (t.due <= after || (found && t.due >= due))
            continue;
        due = t.due;
        found = true;
    }
    return found;
}

bool WindowTimers::EarliestFor(const MessageFilter& filter, ULONGLONG& due) const
{
    auto it = FirstFor(filter);
    if (it == m_timers.end())
        return false;
    due = it->due;
    return true;
}

bool WindowTimers::TakeDue(ULONGLONG now, const MessageFilter& filter, bool restart, Timer& taken)
{
    auto first = FirstFor(filter);
    if (first == m_timers.end() || first->due > now)
        return false;
    auto it = m_timers.begin() + (first - m_timers.cbegin());
    // Copied before the restart, so the caller sees the due time that fired: with elapse 50, due
    // 100 and now 130, taken.due is 100 and the next due time is 180.
    taken = *it;
    if (restart)
        it->due = now + it->elapse;
    return true;
}

std::vector<WindowTimers::Timer>::iterator WindowTimers::FindTimer(HWND window, UINT_PTR id)
{
    return std::find_if(m_timers.begin(), m_timers.end(),
                        [&](const Timer& t) { return t.window == window && t.id == id; });
}

std::vector<WindowTimers::Timer>::const_iterator WindowTimers::FirstFor(const MessageFilter& filter) const
{
    auto best = m_timers.end();
    for (auto it = m_timers.begin(); it != m_timers.end(); ++it) {
        if (!filter.Accepts(it->window, WM_TIMER))
            continue;
        if (best == m_timers.end() || Before(*it, *best))
            best = it;
    }
    return best;
}

} // namespace hvr
