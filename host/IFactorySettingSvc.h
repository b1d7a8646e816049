#pragma once
// FactorySettingSvc: the factory settings. Reports come as WM_HVRFSETTINGINFO.

#include "platform/Unknown.h"

struct IFactorySettingSvc : IUnknown {
    // slots 3 to 5: the key operations for WM_BTNSTATE states 1, 2 and 0.
    virtual HRESULT STDMETHODCALLTYPE SendKeyState1(UINT keyId) = 0;
    virtual HRESULT STDMETHODCALLTYPE SendKeyState2(UINT keyId) = 0;
    virtual HRESULT STDMETHODCALLTYPE SendKeyState0(UINT keyId) = 0;

protected:
    ~IFactorySettingSvc() = default;
};
