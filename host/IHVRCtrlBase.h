#pragma once
// IHVRCtrlBase: a control that the host creates for a page (CHVRPage::
// CreateCtrl). Slots 0 to 31 in their contract order; the slots pages do not
// use are placeholders named by their slot. A control lives as long as a
// reference to it is held: the page base keeps the one it was created with,
// and a page that keeps a control beyond a look-up takes its own with AddRef.
//
// Calls come on the host's window thread.

#include "platform/Unknown.h"

#include <vector>

struct IHVRCtrlBase : IUnknown {
    // Slots 0 to 2 (IUnknown): QueryInterface answers IID_IUnknown only.

    // Slot 3: whether the point (page coordinates) lies in the control's area.
    virtual BOOL STDMETHODCALLTYPE PtInCtrl(int x, int y) = 0;
    // Slot 4: a disabled control takes no input.
    virtual void STDMETHODCALLTYPE EnableCtrl(BOOL enable) = 0;
    // Slot 5: 0 hides, 5 (or any other non-zero value) shows.
    virtual void STDMETHODCALLTYPE ShowCtrl(int show) = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused6() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused7() = 0;
    // Slot 8 (IsCtrlVisible): non-zero while the control is shown.
    virtual int STDMETHODCALLTYPE IsCtrlShown() = 0;
    // Slot 9: the control's rectangle (left, top, right, bottom).
    virtual void STDMETHODCALLTYPE GetCtrlRect(RECT* rect) = 0;
    // Slot 10: the area tested for pen hits: the rectangle, unless a button
    // was given an area of its own (code 521).
    virtual void STDMETHODCALLTYPE GetCtrlArea(RECT* rect) = 0;
    // Slot 11.
    virtual UINT STDMETHODCALLTYPE GetCtrlID() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused12() = 0;
    // Slot 13: the control copies the text; null clears it.
    virtual void STDMETHODCALLTYPE SetText(const WCHAR* text) = 0;
    // Slot 14.
    virtual void STDMETHODCALLTYPE SetCtrlRect(const RECT* rect) = 0;
    // Slot 15: x, y, width, height; all 0 collapses the control.
    virtual void STDMETHODCALLTYPE MoveCtrl(int x, int y, int cx, int cy) = 0;
    // Slot 16: skin bundle, image count, then that many int image indices
    // (kCtrlNoImage: no image). Replaces the images.
    virtual void STDMETHODCALLTYPE SetImages(const WCHAR* skin, UINT count, ...) = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused17() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused18() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused19() = 0;
    // Slot 20: count, then that many COLORREF, one colour per state.
    virtual void STDMETHODCALLTYPE SetTextColors(UINT count, ...) = 0;
    // Slot 21: the control's string list (the layout record's entries, in
    // order); the control copies it.
    virtual void STDMETHODCALLTYPE SetStringList(const std::vector<DWORD>& list) = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused22() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused23() = 0;
    // Slot 24: count fonts (pages pass 1); the control copies them.
    virtual void STDMETHODCALLTYPE SetTextFont(UINT count, const LOGFONTW* fonts) = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused25() = 0;
    // Slot 26.
    virtual void STDMETHODCALLTYPE SetTextRect(const RECT* rect) = 0;
    // Slot 27: x, y, width, height of the text area in page coordinates.
    virtual void STDMETHODCALLTYPE MoveText(int x, int y, int cx, int cy) = 0;
    // Slot 28: draw-text flags (36 left, 37 centred, 38 right, each single
    // line and vertically centred; 5 centred both ways).
    virtual void STDMETHODCALLTYPE SetTextFormat(UINT format) = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused29() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused30() = 0;
    // Slot 31: a control message (host/CtrlMsgCodes.h). Codes a kind does not
    // know are recorded and answered with 0.
    virtual LRESULT STDMETHODCALLTYPE SendCtrlMsg(UINT code, WPARAM wParam, LPARAM lParam) = 0;

protected:
    ~IHVRCtrlBase() = default;
};
