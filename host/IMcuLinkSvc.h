#pragma once
// McuLinkSvc: the link to the unit's microcontroller. Reports come as
// WM_HVRMCUCOMMINFO.

#include "platform/Unknown.h"

struct IMcuLinkSvc : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Unused3() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused4() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused5() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused6() = 0;
    // slot 7: the answer arrives later as WM_HVRMCUCOMMINFO with wParam = code.
    virtual HRESULT STDMETHODCALLTYPE QueryMcuInfo(UINT code) = 0;

protected:
    ~IMcuLinkSvc() = default;
};
