/*
 * Gives the platform its window calls: classes and live windows are looked up in WindowTable, and
 * messages travel through the MessageQueue that each window record points to. A call usually turns
 * its handle into a shared record first, then either runs the window procedure directly, when the
 * caller is the owning thread, or hands the message to the owner's queue. Creation puts the window
 * in the table before WM_CREATE runs; destruction runs WM_DESTROY first, then takes the window out
 * of the table and clears its queue entries. The screen size is the only state kept here, and it
 * feeds both GetSystemMetrics and windows created with default sizes.
 */
#include "platform/Window.h"

#include "platform/Clock.h"
#include "platform/Debug.h"
#include "platform/MessageQueue.h"
#include "platform/Sync.h"
#include "platform/Unicode.h"
#include "platform/WindowTable.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>

namespace {

using hvr::MessageQueue;
using hvr::WindowRecord;
using hvr::WindowTable;

constexpr LRESULT kCreateRefused = -1;
constexpr BOOL kGetMessageFailed = -1;

std::atomic<int> g_screenWidth{hvr::Window::kDefaultScreenWidth};
std::atomic<int> g_screenHeight{hvr::Window::kDefaultScreenHeight};

void Debug(const std::string& line) { OutputDebugStringW(hvr::FromUtf8Lossy(line + "\n").c_str()); }

// Formats a handle for the debug log. The buffer holds "0x", two digits per pointer byte and the
// terminator, which is 19 characters with 8-byte pointers.
std::string HexOf(const void* value)
{
    char text[2 + 2 * sizeof(void*) + 1];
    std::snprintf(text, sizeof text, "%#zx", reinterpret_cast<size_t>(value));
    return text;
}

// The live window, or null with ERROR_INVALID_WINDOW_HANDLE.
std::shared_ptr<WindowRecord> Lookup(HWND window)
{
    auto record = window ? WindowTable::Find(window) : nullptr;
    if (!record)
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return record;
}

bool OnWindowThread(const WindowRecord& record) { return record.ownerThread == GetCurrentThreadId(); }

// Null means no window restriction. HWND_THREAD_MESSAGES is a marker with no table entry, so it
// has to be accepted before the look-up.
bool ValidFilterWindow(HWND window) { return !window || window == HWND_THREAD_MESSAGES || WindowTable::Find(window); }

// CW_USEDEFAULT in x settles y as well, and in width settles height as well, whatever the second
// value holds. For example x = 10, y = 20, width = 300, height = 200 gives {10, 20, 310, 220}.
RECT InitialRect(int x, int y, int width, int height)
{
    if (x == CW_USEDEFAULT) {
        x = 0;
        y = 0;
    }
    if (width == CW_USEDEFAULT) {
        width = g_screenWidth.load();
        height = g_screenHeight.load();
    }
    // The clamp has to follow the default test, because CW_USEDEFAULT is itself negative and would
    // become 0. A width of -5 ends as an empty rectangle with right equal to left.
    width = std::max(width, 0);
    height = std::max(height, 0);
    return RECT{x, y, x + width, y + height};
}

// Runs a message on the window's own thread and blocks for the answer. The message is shared, so
// it stays valid for both threads whichever lets go of it first.
LRESULT SendAcrossThreads(const WindowRecord& record, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto self = MessageQueue::Current();
    auto sent = std::make_shared<hvr::SentMessage>();
    sent->window = record.hwnd;
    sent->message = message;
    sent->wParam = wParam;
    sent->lParam = lParam;
    sent->sender = self;
    // A refused delivery has to return here, since nothing would then set done and the wait below
    // would not end by it.
    if (!record.queue || !record.queue->Deliver(sent)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    // The result is read only after done is seen set.
    self->WaitUntil([&sent] { return sent->done.load(); });
    return sent->result;
}

// A WM_TIMER's lParam is just a number that any PostMessageW caller can fill in, and the timer may
// have been stopped while the message was queued. It is therefore called as a function only if
// this thread's queue still holds a timer with the same window, id and procedure.
LRESULT DispatchTimer(const MSG& message)
{
    auto proc = reinterpret_cast<TIMERPROC>(message.lParam);
    // CurrentIfAny is enough here: a thread without a queue can have no timer to match.
    auto queue = MessageQueue::CurrentIfAny();
    if (!queue || !queue->HasTimer(message.hwnd, message.wParam, proc)) {
        Debug("DispatchMessageW: WM_TIMER " + std::to_string(message.wParam) + " names no timer of this thread");
        return 0;
    }
    proc(message.hwnd, WM_TIMER, message.wParam, GetTickCount());
    return 0;
}

} // namespace

ATOM RegisterClassW(const WNDCLASSW* windowClass)
{
    // A name pointer below 0x10000 is an atom from MAKEINTATOM, not text, so it is refused before
    // anything tries to read characters from it.
    if (!windowClass || !windowClass->lpfnWndProc || !windowClass->lpszClassName ||
        reinterpret_cast<ULONG_PTR>(windowClass->lpszClassName) < 0x10000) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const ATOM atom = WindowTable::RegisterClass(windowClass->lpszClassName, windowClass->lpfnWndProc);
    // Zero stands for a taken name, an empty name or no atoms left; the caller sees the same error
    // for each.
    if (!atom) {
        Debug("RegisterClassW: class " + hvr::ToUtf8Lossy(windowClass->lpszClassName) + " exists or is empty");
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    }
    return atom;
}

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param)
{
    auto record = std::make_shared<WindowRecord>();
    // Fills in the record's class name and procedure, so a class given by atom still ends up with
    // its registered name.
    if (!WindowTable::FindClass(className, record->className, record->proc)) {
        Debug("CreateWindowExW: unknown window class");
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    record->ownerThread = GetCurrentThreadId();
    record->queue = MessageQueue::Current();
    record->rect = InitialRect(x, y, width, height);
    // From here other threads can find the window, so owner, queue and rectangle are set
    // beforehand. It also has to precede WM_CREATE, so that the procedure can already use its
    // handle.
    const HWND window = WindowTable::Insert(record, windowName ? std::u16string_view(windowName) : u"");

    // The fields run in the order of CREATESTRUCTW, height before width and y before x. Sizes come
    // from the finished rectangle, so the procedure sees real numbers in place of CW_USEDEFAULT.
    CREATESTRUCTW create{param,
                         instance,
                         menu,
                         parent,
                         record->rect.bottom - record->rect.top,
                         record->rect.right - record->rect.left,
                         record->rect.top,
                         record->rect.left,
                         static_cast<LONG>(style),
                         windowName,
                         className,
                         exStyle};
    if (record->proc(window, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == kCreateRefused) {
        // A refused window gets no WM_DESTROY. It leaves the table first, so new look-ups fail
        // before its queued messages are dropped.
        WindowTable::Remove(window);
        record->queue->DropWindow(window);
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return window;
}

BOOL DestroyWindow(HWND window)
{
    auto record = Lookup(window);
    if (!record)
        return FALSE;
    if (!OnWindowThread(*record)) {
        Debug("DestroyWindow: " + HexOf(window) + " belongs to another thread");
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    // The exchange lets just the first call through, so WM_DESTROY runs once even if the procedure
    // calls DestroyWindow again.
    if (record->destroying.exchange(true))
        return TRUE; // already on its way out (DestroyWindow inside WM_DESTROY)
    // The window is still in the table while WM_DESTROY runs, so the procedure can go on using its
    // handle, for instance to read the title.
    record->proc(window, WM_DESTROY, 0, 0);
    WindowTable::Remove(window);
    record->queue->DropWindow(window);
    return TRUE;
}

BOOL IsWindow(HWND window) { return window && WindowTable::Find(window) ? TRUE : FALSE; }

// The class is first resolved to its registered name, which lets an atom work as a filter; an
// unknown class ends the search at once. A null title matches any window, while an empty one
// matches only windows with an empty title.
HWND FindWindowW(LPCWSTR className, LPCWSTR windowName)
{
    std::u16string classText;
    const std::u16string* classFilter = nullptr;
    if (className) {
        WNDPROC proc = nullptr;
        if (!WindowTable::FindClass(className, classText, proc))
            return nullptr;
        classFilter = &classText;
    }
    const std::u16string titleText = windowName ? std::u16string(windowName) : std::u16string();
    return WindowTable::FindByTitle(classFilter, windowName ? &titleText : nullptr);
}

// Answers 0 to everything, which lets WM_CREATE succeed. It takes no action of its own, so a
// WM_CLOSE passed on to here leaves the window in place.
LRESULT DefWindowProcW(HWND, UINT, WPARAM, LPARAM) { return 0; }

LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto record = Lookup(window);
    if (!record)
        return 0;
    // On the owning thread this is a plain nested call that bypasses the queue, so it overtakes
    // messages already posted.
    if (OnWindowThread(*record))
        return record->proc(window, message, wParam, lParam);
    return SendAcrossThreads(*record, message, wParam, lParam);
}

BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The time is stamped at posting, not when the message is taken out.
    MSG msg{window, message, wParam, lParam, GetTickCount(), {}};
    if (!window)
        return MessageQueue::Current()->Post(msg) ? TRUE : FALSE;
    auto record = Lookup(window);
    if (!record)
        return FALSE;
    if (!record->queue || !record->queue->Post(msg)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    return TRUE;
}

BOOL PostThreadMessageW(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam)
{
    // ForThread only looks for a queue of that thread. The message carries a null window, so
    // DispatchMessageW will call no procedure for it; the receiving loop has to handle it itself.
    auto queue = MessageQueue::ForThread(threadId);
    if (!queue || !queue->Post(MSG{nullptr, message, wParam, lParam, GetTickCount(), {}})) {
        SetLastError(ERROR_INVALID_THREAD_ID);
        return FALSE;
    }
    return TRUE;
}

void PostQuitMessage(int exitCode) { MessageQueue::Current()->PostQuit(exitCode); }

BOOL GetMessageW(LPMSG message, HWND window, UINT filterMin, UINT filterMax)
{
    if (!message) {
        SetLastError(ERROR_INVALID_PARAMETER);
        // This is -1, not FALSE, so a loop that tests only for nonzero would carry on after a bad
        // argument.
        return kGetMessageFailed;
    }
    if (!ValidFilterWindow(window)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return kGetMessageFailed;
    }
    auto queue = MessageQueue::Current();
    const hvr::MessageFilter filter{window, filterMin, filterMax};
    // Sent messages are served before each attempt to take one, which puts them ahead of posted
    // ones. Waking up does not by itself yield a message, so both steps are repeated after each
    // wait.
    for (;;) {
        queue->ServeSent();
        if (queue->Take(*message, filter, true))
            return message->message == WM_QUIT ? FALSE : TRUE;
        queue->WaitForMessage(filter);
    }
}

BOOL PeekMessageW(LPMSG message, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags)
{
    if (!message) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (!ValidFilterWindow(window)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    auto queue = MessageQueue::Current();
    // Sent messages run here even if nothing matches the filter or PM_REMOVE is absent, so a peek
    // can re-enter the caller's window procedures.
    queue->ServeSent();
    const hvr::MessageFilter filter{window, filterMin, filterMax};
    // WM_QUIT counts as a found message and gives TRUE here, unlike in GetMessageW, so a peeking
    // loop has to check for it.
    return queue->Take(*message, filter, (removeFlags & PM_REMOVE) != 0) ? TRUE : FALSE;
}

BOOL TranslateMessage(const MSG*) { return FALSE; } // no keyboard, nothing to translate

LRESULT DispatchMessageW(const MSG* message)
{
    if (!message)
        return 0;
    // A WM_TIMER without a procedure in lParam falls through and goes to the window procedure like
    // other messages.
    if (message->message == WM_TIMER && message->lParam)
        return DispatchTimer(*message);
    if (!message->hwnd)
        return 0; // a thread message: no procedure to call
    auto record = Lookup(message->hwnd);
    if (!record)
        return 0;
    if (!OnWindowThread(*record)) {
        Debug("DispatchMessageW: " + HexOf(message->hwnd) + " belongs to another thread");
        return 0;
    }
    return record->proc(message->hwnd, message->message, message->wParam, message->lParam);
}

BOOL InvalidateRect(HWND window, const RECT*, BOOL)
{
    if (!window) {
        // All() hands back a copied list, so the queues are marked without holding the table's
        // lock, and a window destroyed meanwhile still has a usable record.
        for (const auto& record : WindowTable::All()) {
            ++record->invalidations;
            record->queue->MarkInvalid(record->hwnd);
        }
        return TRUE;
    }
    auto record = Lookup(window);
    if (!record)
        return FALSE;
    // The count rises on each call, even when the window is already marked: three calls before a
    // paint add 3 but leave one WM_PAINT.
    ++record->invalidations;
    record->queue->MarkInvalid(window);
    return TRUE;
}

BOOL UpdateWindow(HWND window)
{
    auto record = Lookup(window);
    if (!record)
        return FALSE;
    // Taking the mark before sending keeps the message loop from painting the same change again,
    // and an InvalidateRect made during WM_PAINT sets a fresh mark that survives.
    if (record->queue->TakeInvalid(window))
        SendMessageW(window, WM_PAINT, 0, 0);
    return TRUE;
}

// The client area is the whole window moved to the origin: {10, 20, 310, 220} gives {0, 0, 300,
// 200}.
BOOL GetClientRect(HWND window, LPRECT rect)
{
    auto record = Lookup(window);
    if (!record)
        return FALSE;
    if (!rect) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *rect = RECT{0, 0, record->rect.right - record->rect.left, record->rect.bottom - record->rect.top};
    return TRUE;
}

// maxCount includes the terminator, so the title "Settings" with maxCount 4 gives "Set" and
// returns 3. A return of 0 can also mean an empty title; only an unknown window sets the last
// error.
int GetWindowTextW(HWND window, LPWSTR text, int maxCount)
{
    if (!text || maxCount <= 0)
        return 0;
    // Done before the look-up, so the caller holds a valid empty text on failure too.
    text[0] = u'\0';
    std::u16string title;
    if (!WindowTable::Title(window, title)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    const size_t count = std::min(title.size(), static_cast<size_t>(maxCount - 1));
    std::copy_n(title.begin(), count, text);
    text[count] = u'\0';
    return static_cast<int>(count);
}

// A null text clears the title. The table is changed directly, with no message to the window, so
// this works from any thread.
BOOL SetWindowTextW(HWND window, LPCWSTR text)
{
    if (!WindowTable::SetTitle(window, text ? std::u16string_view(text) : u"")) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    return TRUE;
}

int GetSystemMetrics(int index)
{
    switch (index) {
    case SM_CXSCREEN: return g_screenWidth.load();
    case SM_CYSCREEN: return g_screenHeight.load();
    default: return 0;
    }
}

namespace hvr {

// Both values are checked before either is stored, so a refusal changes nothing. Existing windows
// keep their rectangles; only later default-sized ones use the new size.
bool Window::SetScreenSize(int width, int height)
{
    if (width < 1 || height < 1) {
        Debug("Window::SetScreenSize: refused " + std::to_string(width) + " x " + std::to_string(height));
        return false;
    }
    g_screenWidth.store(width);
    g_screenHeight.store(height);
    return true;
}

// Uses Find directly, so asking about an unknown window leaves the last error alone.
UINT Window::InvalidationCount(HWND window)
{
    auto record = window ? WindowTable::Find(window) : nullptr;
    return record ? record->invalidations.load() : 0;
}

bool Window::IsInvalid(HWND window)
{
    auto record = window ? WindowTable::Find(window) : nullptr;
    return record && record->queue->IsInvalid(window);
}

} // namespace hvr
