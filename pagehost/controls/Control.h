#pragma once
// Control: the host's IHVRCtrlBase with the state every kind shares, the
// reference count, and the input entry points that the host (and tests) call.
// Kinds with a state of their own derive from it and handle their control
// messages in HandleMsg; what no kind handles is recorded.
//
// Every live control is listed, so that a control handed over in a control
// message (a list's scroll bar, a slider's list) is checked before use.

#include "host/CtrlCallBack.h"
#include "host/IHVRCtrlBase.h"
#include "pagehost/controls/ControlState.h"
#include "platform/RefCounted.h"

#include <span>

namespace hvr::host {

class Control : public RefCounted<Control, IHVRCtrlBase> {
public:
    static constexpr int kMaxImages = 32;
    static constexpr int kMaxColours = 16;
    static constexpr int kMaxFonts = 16;

    Control(const GUID& kind, const char* kindName, UINT id, const RECT* rect, CtrlCallBackFun callBack,
            void* parameter, HWND window);
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    // The control behind an interface pointer or a control message's
    // argument, when it is a live control of this host; null otherwise.
    static Control* FromInterface(const void* control);

    const ControlState& State() const { return m_state; }
    // Tests: called with the control id and the code at the start of every
    // control message, on the sender's thread (null: none). A test that
    // holds a sender inside a call sets it.
    using MsgGate = void (*)(UINT ctrlId, UINT code);
    static void SetMsgGate(MsgGate gate);
    HWND Window() const { return m_hWnd; }
    void SetImageList(const WCHAR* skin, std::span<const int> images);

    // Input, as the host takes it from the pen. Each reports through the
    // control callback and returns true when the control took the input (a
    // hidden or disabled control takes none).
    virtual bool Press();
    virtual bool Hold();
    // The end of a press (named apart from IUnknown::Release); inside: the
    // pen left the screen within the control, which makes a click.
    virtual bool ReleasePress(bool inside = true);
    // Lists: the row becomes current and selected and is reported.
    virtual bool PickRow(int row);
    // Sliders: the position moves (within the range) and a scroll is reported.
    virtual bool MoveSlider(int position);

    // IHVRCtrlBase
    BOOL STDMETHODCALLTYPE PtInCtrl(int x, int y) override;
    void STDMETHODCALLTYPE EnableCtrl(BOOL enable) override;
    void STDMETHODCALLTYPE ShowCtrl(int show) override;
    HRESULT STDMETHODCALLTYPE Unused6() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Unused7() override { return E_NOTIMPL; }
    int STDMETHODCALLTYPE IsCtrlShown() override;
    void STDMETHODCALLTYPE GetCtrlRect(RECT* rect) override;
    void STDMETHODCALLTYPE GetCtrlArea(RECT* rect) override;
    UINT STDMETHODCALLTYPE GetCtrlID() override;
    HRESULT STDMETHODCALLTYPE Unused12() override { return E_NOTIMPL; }
    void STDMETHODCALLTYPE SetText(const WCHAR* text) override;
    void STDMETHODCALLTYPE SetCtrlRect(const RECT* rect) override;
    void STDMETHODCALLTYPE MoveCtrl(int x, int y, int cx, int cy) override;
    void STDMETHODCALLTYPE SetImages(const WCHAR* skin, UINT count, ...) override;
    HRESULT STDMETHODCALLTYPE Unused17() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Unused18() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Unused19() override { return E_NOTIMPL; }
    void STDMETHODCALLTYPE SetTextColors(UINT count, ...) override;
    void STDMETHODCALLTYPE SetStringList(const std::vector<DWORD>& list) override;
    HRESULT STDMETHODCALLTYPE Unused22() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Unused23() override { return E_NOTIMPL; }
    void STDMETHODCALLTYPE SetTextFont(UINT count, const LOGFONTW* fonts) override;
    HRESULT STDMETHODCALLTYPE Unused25() override { return E_NOTIMPL; }
    void STDMETHODCALLTYPE SetTextRect(const RECT* rect) override;
    void STDMETHODCALLTYPE MoveText(int x, int y, int cx, int cy) override;
    void STDMETHODCALLTYPE SetTextFormat(UINT format) override;
    HRESULT STDMETHODCALLTYPE Unused29() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Unused30() override { return E_NOTIMPL; }
    LRESULT STDMETHODCALLTYPE SendCtrlMsg(UINT code, WPARAM wParam, LPARAM lParam) override;

protected:
    friend RefCounted;
    virtual ~Control();

    // A kind's own control messages: true when the code is one of the kind's
    // (result set), false to have it recorded.
    virtual bool HandleMsg(UINT code, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // Called when the rectangle changed.
    virtual void OnRectChanged() {}
    // The command id a click reports: the control's own id; 0: no click.
    virtual UINT ClickCommand() const;
    // Milliseconds since the current press began.
    DWORD PressedFor() const;

    ControlState& MutableState() { return m_state; }
    bool TakesInput() const { return m_state.shown && m_state.enabled; }
    // Calls the control callback (when there is one); the control stays
    // alive through the call even when the page lets go of it meanwhile.
    void Report(UINT event, UINT value);
    // Writes one int through an out pointer given in a control message;
    // result 1, or 0 with a debug line for a null pointer.
    LRESULT WriteOutInt(UINT_PTR out, int value, const char* what) const;
    // A debug line naming the control.
    void DebugLine(const char* what, long long value) const;

private:
    // Keeps the control alive while an entry point runs: a page may let go
    // of the control from inside the callback.
    class KeepAlive;

    ControlState m_state;
    CtrlCallBackFun m_pfnCallBack;
    void* m_pCallBackParam;
    HWND m_hWnd;
    DWORD m_dwPressTick = 0;
};

} // namespace hvr::host
