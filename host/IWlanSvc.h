#pragma once
// WlanSvc: the Wi-Fi link. Reports come as WM_HVRWIFIINFO.

#include "platform/Unknown.h"

struct IWlanSvc : IUnknown {
    // slot 3: a command in message form (message WM_HVRWIFIINFO); value is a
    // number or a pointer to a network record, as the command code says.
    virtual HRESULT STDMETHODCALLTYPE PostWifiCmd(UINT message, UINT code, LPARAM value) = 0;
    // slot 4: the answer arrives later as WM_HVRWIFIINFO with wParam = code.
    virtual HRESULT STDMETHODCALLTYPE QueryWifiInfo(UINT code, LPARAM value) = 0;

protected:
    ~IWlanSvc() = default;
};
