#pragma once
// SatTunerSvc: the satellite radio tuner. Reports come as WM_HVRSATRADIOINFO.

#include "platform/Unknown.h"

struct ISatTunerSvc : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Unused3() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused4() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused5() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused6() = 0;
    // slot 7: the answer arrives later as WM_HVRSATRADIOINFO with wParam = code.
    virtual HRESULT STDMETHODCALLTYPE QuerySatTunerInfo(UINT code) = 0;

protected:
    ~ISatTunerSvc() = default;
};
