#pragma once
// CommSvc: the communication service that carries the common keys and the
// unit-wide state. Reports come as WM_HVRCOMMINFO.

#include "platform/Unknown.h"

struct ICommSvc : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Unused3() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused4() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused5() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused6() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused7() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused8() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused9() = 0;
    // slots 10 to 12: the key operations of common keys, for WM_BTNSTATE
    // states 1, 2 and 0.
    virtual HRESULT STDMETHODCALLTYPE SendKeyState1(UINT keyId) = 0;
    virtual HRESULT STDMETHODCALLTYPE SendKeyState2(UINT keyId) = 0;
    virtual HRESULT STDMETHODCALLTYPE SendKeyState0(UINT keyId) = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused13() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused14() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused15() = 0;
    // slot 16: the answer arrives as WM_HVRCOMMINFO with wParam = code.
    virtual HRESULT STDMETHODCALLTYPE QueryInfo(UINT code) = 0;
    // slot 17: CommSvc delivers the message back through the callback;
    // wParam may carry a pointer to a record.
    virtual HRESULT STDMETHODCALLTYPE SendCommMsg(UINT message, WPARAM wParam, LPARAM lParam) = 0;

protected:
    ~ICommSvc() = default;
};
