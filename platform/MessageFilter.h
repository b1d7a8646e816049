#pragma once
// Which messages a GetMessageW or PeekMessageW call takes: those of one window
// (or of any, or only the thread's own), within a range of message numbers.

#include "platform/Window.h"

namespace hvr {

struct MessageFilter {
    HWND window = nullptr; // null: any; HWND_THREAD_MESSAGES: posted with no window
    UINT first = 0;        // first = last = 0: any number
    UINT last = 0;

    bool AcceptsWindow(HWND target) const
    {
        if (!window)
            return true;
        if (window == HWND_THREAD_MESSAGES)
            return target == nullptr;
        return target == window;
    }

    bool AcceptsMessage(UINT message) const
    {
        if (first == 0 && last == 0)
            return true;
        return message >= first && message <= last;
    }

    bool Accepts(HWND target, UINT message) const { return AcceptsWindow(target) && AcceptsMessage(message); }
};

} // namespace hvr
