#pragma once
// The process's registered window classes and live windows, by id. Every
// call takes the table's lock only for the look-up itself and never calls out
// while holding it; a record handed out stays usable after its window goes.

#include "platform/Window.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace hvr {

class MessageQueue;

struct WindowRecord {
    HWND hwnd = nullptr;
    std::u16string className;
    WNDPROC proc = nullptr;
    DWORD ownerThread = 0;
    std::shared_ptr<MessageQueue> queue; // the window thread's queue
    RECT rect{};
    std::atomic<UINT> invalidations{0};
    std::atomic<bool> destroying{false};
};

class WindowTable {
public:
    // The class's atom, or 0 when the name is taken or empty.
    static ATOM RegisterClass(std::u16string_view name, WNDPROC proc);
    // Looks a class up by name or atom (MAKEINTATOM); false when unknown.
    static bool FindClass(LPCWSTR nameOrAtom, std::u16string& name, WNDPROC& proc);

    // Gives the record its id and makes it visible to look-ups.
    static HWND Insert(std::shared_ptr<WindowRecord> record, std::u16string_view title);
    static std::shared_ptr<WindowRecord> Find(HWND window);
    // Removes the window; false when it was not there.
    static bool Remove(HWND window);
    // Removes every window of the thread and answers their ids.
    static std::vector<HWND> RemoveThreadWindows(DWORD threadId);
    static std::vector<std::shared_ptr<WindowRecord>> All();

    static bool Title(HWND window, std::u16string& title);
    static bool SetTitle(HWND window, std::u16string_view title);
    // The first window in creation order whose title and class (when not
    // null) match without ASCII case.
    static HWND FindByTitle(const std::u16string* className, const std::u16string* title);
};

} // namespace hvr
