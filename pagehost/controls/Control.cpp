/*
 * Keeps the state the control kinds share, takes pen input and page calls, and reports to the
 * page's callback. Page setters write into m_state, while Press, Hold and ReleasePress check it,
 * change it and then call Report. SendCtrlMsg offers a message to the kind's HandleMsg and records
 * it when that declines. The constructor and destructor keep a locked, sorted list of live
 * addresses, which FromInterface consults before it turns a bare pointer back into a control.
 */
#include "pagehost/controls/Control.h"

#include "platform/Clock.h"
#include "platform/Debug.h"
#include "platform/Rect.h"

#include <cstdarg>
#include <algorithm>
#include <cstring>
#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

namespace hvr::host {

namespace {

// Every live control, by its interface address, kept sorted: a few dozen
// controls live at a time, so a sorted array finds, adds and drops one
// without a heap block per control.
std::mutex& RegistryLock()
{
    // Built on first use, so a control made during static initialisation already finds it ready.
    static std::mutex lock;
    return lock;
}

std::vector<const void*>& Registry()
{
    static std::vector<const void*> controls;
    return controls;
}

// Takes no lock itself: the caller must hold RegistryLock, and std::mutex cannot be locked twice
// by one thread.
bool Registered(const void* control)
{
    const std::vector<const void*>& controls = Registry();
    // std::less gives unrelated pointers a total order, which a plain < does not promise. Register
    // and Unregister must sort by the same order, or the search misses entries.
    return std::binary_search(controls.begin(), controls.end(), control, std::less<const void*>());
}

void Register(const IHVRCtrlBase* control)
{
    std::lock_guard<std::mutex> hold(RegistryLock());
    std::vector<const void*>& controls = Registry();
    const auto at = std::lower_bound(controls.begin(), controls.end(), static_cast<const void*>(control), std::less<const void*>());
    // lower_bound gives the place that keeps the order: with 0x10 and 0x30 listed, 0x20 goes in at
    // index 1. An address already there is not added twice.
    if (at == controls.end() || *at != control)
        controls.insert(at, control);
}

void Unregister(const IHVRCtrlBase* control)
{
    std::lock_guard<std::mutex> hold(RegistryLock());
    std::vector<const void*>& controls = Registry();
    const auto at = std::lower_bound(controls.begin(), controls.end(), static_cast<const void*>(control), std::less<const void*>());
    if (at != controls.end() && *at == control)
        controls.erase(at);
}

// Turns a size into edges: x 10 with cx 30 gives right 40.
RECT RectFromSize(int x, int y, int cx, int cy)
{
    return RECT{x, y, x + cx, y + cy};
}

} // namespace

// Pairs one AddRef with one Release for a scope. Copying is barred because a copy would release a
// reference it never took. The Release at the end of the scope may destroy the control, so nothing
// may touch it afterwards.
class Control::KeepAlive {
public:
    explicit KeepAlive(Control* control) : m_control(control) { m_control->AddRef(); }
    ~KeepAlive() { m_control->Release(); }
    KeepAlive(const KeepAlive&) = delete;
    KeepAlive& operator=(const KeepAlive&) = delete;

private:
    Control* m_control;
};

Control::Control(const GUID& kind, const char* kindName, UINT id, const RECT* rect, CtrlCallBackFun callBack,
                 void* parameter, HWND window)
    : m_pfnCallBack(callBack), m_pCallBackParam(parameter), m_hWnd(window)
{
    m_state.kind = kind;
    // Only the pointer is kept, so the name must outlive the control; the factory passes string
    // literals.
    m_state.kindName = kindName;
    m_state.id = id;
    if (rect)
        m_state.rect = *rect;
    // Converts to the interface address, the same one FromInterface looks up.
    Register(this);
}

Control::~Control()
{
    Unregister(this);
}

// Compares the address with the list and never reads through it, so a stale or foreign pointer
// just gives null. No reference is added for the caller.
Control* Control::FromInterface(const void* control)
{
    if (!control)
        return nullptr;
    std::lock_guard<std::mutex> hold(RegistryLock());
    if (!Registered(control))
        return nullptr;
    // Goes back through IHVRCtrlBase because that is the address that was listed; a direct cast
    // from void* would skip any offset between the two types.
    return static_cast<Control*>(static_cast<IHVRCtrlBase*>(const_cast<void*>(control)));
}

void Control::SetImageList(const WCHAR* skin, std::span<const int> images)
{
    // The control's own strings keep their room (no new string per call).
    if (skin)
        m_state.skin.assign(skin);
    else
        m_state.skin.clear();
    if (images.size() > static_cast<size_t>(kMaxImages)) {
        DebugLine("image count above the limit, extra images dropped", static_cast<long long>(images.size()));
        images = images.first(kMaxImages);
    }
    m_state.images.assign(images.begin(), images.end());
}

// Input.

bool Control::Press()
{
    if (!TakesInput())
        return false;
    KeepAlive alive(this);
    // Set before the report, so that a callback reading the state already sees the press and its
    // start time.
    m_state.button.bPressed = true;
    m_dwPressTick = GetTickCount();
    Report(kCtrlEventPress, 0);
    return true;
}

bool Control::Hold()
{
    if (!m_state.button.bPressed)
        return false;
    KeepAlive alive(this);
    Report(kCtrlEventHold, 0);
    return true;
}

bool Control::ReleasePress(bool inside)
{
    // A press that was taken is always ended, even when the control was
    // hidden or disabled meanwhile, so that no key stays down.
    if (!m_state.button.bPressed)
        return false;
    KeepAlive alive(this);
    // Cleared before the reports, so a second ReleasePress made from inside the callback finds no
    // press and reports nothing.
    m_state.button.bPressed = false;
    // Settled before the release is reported, since the callback may change what ClickCommand
    // depends on. Control 12 released inside reports a release with 0, then a click with 12.
    const UINT command = inside ? ClickCommand() : 0;
    Report(kCtrlEventRelease, 0);
    if (command != 0)
        Report(kCtrlEventClick, command);
    return true;
}

bool Control::PickRow(int row)
{
    return false;
}

bool Control::MoveSlider(int position)
{
    return false;
}

UINT Control::ClickCommand() const
{
    return m_state.id;
}

DWORD Control::PressedFor() const
{
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 0x20,
    // or 32 ms.
    return GetTickCount() - m_dwPressTick;
}

void Control::Report(UINT event, UINT value)
{
    if (!m_pfnCallBack)
        return;
    // Guards here too, because a kind may report without a guard of its own, as
    // ListControl::PickRow does.
    KeepAlive alive(this);
    m_pfnCallBack(this, m_state.kind, event, m_pCallBackParam, value);
}

LRESULT Control::WriteOutInt(UINT_PTR out, int value, const char* what) const
{
    if (out == 0) {
        DebugLine(what, 0);
        return 0;
    }
    // Copies bytes, so the address needs no int alignment. Only null is caught above; other values
    // must point to room for an int.
    std::memcpy(reinterpret_cast<void*>(out), &value, sizeof(value));
    return 1;
}

void Control::DebugLine(const char* what, long long value) const
{
    NKDbgPrintfW(u"PageHost: control %u (%hs): %hs (%I64d)\n", m_state.id, m_state.kindName, what, value);
}

// IHVRCtrlBase

BOOL Control::PtInCtrl(int x, int y)
{
    RECT area = {};
    // Tests the hit area, or the rectangle when none is set. Hidden and disabled controls still
    // answer; TakesInput is what turns a press away.
    GetCtrlArea(&area);
    return PtInRect(&area, POINT{x, y});
}

void Control::EnableCtrl(BOOL enable)
{
    m_state.enabled = enable != FALSE;
}

void Control::ShowCtrl(int show)
{
    m_state.shown = show != 0;
}

int Control::IsCtrlShown()
{
    return m_state.shown ? TRUE : FALSE;
}

void Control::GetCtrlRect(RECT* rect)
{
    if (!rect)
        return;
    *rect = m_state.rect;
}

void Control::GetCtrlArea(RECT* rect)
{
    if (!rect)
        return;
    *rect = m_state.hasArea ? m_state.area : m_state.rect;
}

UINT Control::GetCtrlID()
{
    return m_state.id;
}

void Control::SetText(const WCHAR* text)
{
    if (text)
        m_state.text.assign(text);
    else
        m_state.text.clear();
}

void Control::SetCtrlRect(const RECT* rect)
{
    if (!rect) {
        DebugLine("SetCtrlRect without a rectangle, ignored", 0);
        return;
    }
    m_state.rect = *rect;
    // Runs after the store because a kind reads the new rectangle here: a list works out its rows
    // per page again.
    OnRectChanged();
}

void Control::MoveCtrl(int x, int y, int cx, int cy)
{
    m_state.rect = RectFromSize(x, y, cx, cy);
    OnRectChanged();
}

void Control::SetImages(const WCHAR* skin, UINT count, ...)
{
    // The indices are read as the caller passed them; a count beyond the
    // limit is not trusted further than the limit.
    UINT taken = count;
    if (taken > static_cast<UINT>(kMaxImages)) {
        DebugLine("image count above the limit, extra images dropped", count);
        taken = kMaxImages;
    }
    std::vector<int> images;
    images.reserve(taken);
    va_list args;
    va_start(args, count);
    // va_arg cannot tell where the arguments end, so the caller must pass at least this many ints.
    for (UINT i = 0; i < taken; ++i)
        images.push_back(va_arg(args, int));
    va_end(args);
    SetImageList(skin, images);
}

void Control::SetTextColors(UINT count, ...)
{
    UINT taken = count;
    if (taken > static_cast<UINT>(kMaxColours)) {
        DebugLine("colour count above the limit, extra colours dropped", count);
        taken = kMaxColours;
    }
    // The new colours replace the old ones, so a count of 0 leaves none.
    m_state.colours.clear();
    va_list args;
    va_start(args, count);
    for (UINT i = 0; i < taken; ++i)
        m_state.colours.push_back(va_arg(args, COLORREF));
    va_end(args);
}

void Control::SetStringList(const std::vector<DWORD>& list)
{
    m_state.stringList = list;
}

void Control::SetTextFont(UINT count, const LOGFONTW* fonts)
{
    // Unlike the colours, an empty call keeps the fonts set before.
    if (!fonts || count == 0) {
        DebugLine("SetTextFont without a font, ignored", count);
        return;
    }
    UINT taken = count;
    if (taken > static_cast<UINT>(kMaxFonts)) {
        DebugLine("font count above the limit, extra fonts dropped", count);
        taken = kMaxFonts;
    }
    m_state.fonts.assign(fonts, fonts + taken);
}

void Control::SetTextRect(const RECT* rect)
{
    if (!rect) {
        DebugLine("SetTextRect without a rectangle, ignored", 0);
        return;
    }
    // The flag tells a rectangle set to all zeros from one never set.
    m_state.hasTextRect = true;
    m_state.textRect = *rect;
}

void Control::MoveText(int x, int y, int cx, int cy)
{
    m_state.hasTextRect = true;
    m_state.textRect = RectFromSize(x, y, cx, cy);
}

void Control::SetTextFormat(UINT format)
{
    m_state.format = format;
}

namespace {
std::atomic<Control::MsgGate> g_msgGate{nullptr};
}

void Control::SetMsgGate(MsgGate gate)
{
    g_msgGate.store(gate);
}

LRESULT Control::SendCtrlMsg(UINT code, WPARAM wParam, LPARAM lParam)
{
    // Loaded once, so the pointer tested is the one called even if another thread clears the gate
    // in between.
    if (const MsgGate gate = g_msgGate.load())
        gate(m_state.id, code);
    LRESULT result = 0;
    if (HandleMsg(code, wParam, lParam, result))
        return result;
    // The arguments are kept as plain numbers; a pointer among them may be dead by the time the
    // record is read.
    m_state.recorded.push_back(RecordedMsg{code, wParam, lParam});
    return 0;
}

bool Control::HandleMsg(UINT code, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    // Kinds without a handler of their own, such as texts and animations, therefore record each
    // message.
    return false;
}

} // namespace hvr::host
