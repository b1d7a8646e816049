#pragma once
// SettingSvc's data interface, asked for from ISettingSvc.

#include "platform/Unknown.h"

struct ISettingSvcData : IUnknown {
    // slot 3: fills at most size bytes of buffer at once; non-zero on success.
    virtual BOOL STDMETHODCALLTYPE GetSettingData(UINT code, void* buffer, UINT size) = 0;
    // slot 4: the answer arrives later as WM_HVRSETTINGINFO with wParam = code.
    virtual HRESULT STDMETHODCALLTYPE QuerySettingInfo(UINT code, LPARAM value) = 0;

protected:
    ~ISettingSvcData() = default;
};
