#pragma once
// DiscSvc: the disc player. Reports come as WM_HVRDVDINFO.

#include "platform/Unknown.h"

struct IDiscSvc : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Unused3() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused4() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused5() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused6() = 0;
    // slot 7: the answer arrives later as WM_HVRDVDINFO with wParam = code.
    virtual HRESULT STDMETHODCALLTYPE QueryDiscInfo(UINT code, LPARAM value) = 0;

protected:
    ~IDiscSvc() = default;
};
