#pragma once
// VirtualDiscSvc: the virtual disc (ripped disc) player. Reports come as
// WM_HVRDVDVIRTINFO.

#include "platform/Unknown.h"

struct IVirtualDiscSvc : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Unused3() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused4() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused5() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused6() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused7() = 0;
    // slot 8: the answer arrives later as WM_HVRDVDVIRTINFO with wParam = code.
    virtual HRESULT STDMETHODCALLTYPE QueryVirtualDiscInfo(UINT code) = 0;

protected:
    ~IVirtualDiscSvc() = default;
};
