#pragma once
// PodSvc: the iPod link. Reports come as WM_HVRIPODINFO.

#include "platform/Unknown.h"

struct IPodSvc : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Unused3() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused4() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused5() = 0;
    // slot 6: the answer arrives later as WM_HVRIPODINFO with wParam = code.
    virtual HRESULT STDMETHODCALLTYPE QueryPodInfo(UINT code) = 0;

protected:
    ~IPodSvc() = default;
};
