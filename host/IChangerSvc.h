#pragma once
// ChangerSvc: the disc changer. Reports come as WM_HVRCDCINFO.

#include "platform/Unknown.h"

struct IChangerSvc : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Unused3() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused4() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused5() = 0;
    // slot 6: a request in message form (message WM_HVRCDCINFO); the answer
    // arrives later as WM_HVRCDCINFO with wParam = code.
    virtual HRESULT STDMETHODCALLTYPE QueryChangerInfo(UINT message, UINT code, LPARAM value) = 0;

protected:
    ~IChangerSvc() = default;
};
