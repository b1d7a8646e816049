#pragma once
// TunerSvc: the radio tuner. Reports come as WM_HVRRADIOINFO.

#include "platform/Unknown.h"

struct ITunerSvc : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Unused3() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused4() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused5() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused6() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused7() = 0;
    // slot 8: the answer arrives later as WM_HVRRADIOINFO with wParam = code.
    virtual HRESULT STDMETHODCALLTYPE QueryTunerInfo(UINT code) = 0;

protected:
    ~ITunerSvc() = default;
};
