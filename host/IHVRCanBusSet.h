#pragma once
// CarBusSvc: the car's own functions over its CAN bus. Reports come as
// WM_HVRCANBUSINFO.

#include "platform/Unknown.h"

struct IHVRCanBusSet : IUnknown {
    // slots 3 to 5: the key operations for WM_BTNSTATE states 1, 2 and 0,
    // with the current vehicle sub-page id before the key id.
    virtual HRESULT STDMETHODCALLTYPE SendKeyState1(BYTE subPageId, UINT keyId) = 0;
    virtual HRESULT STDMETHODCALLTYPE SendKeyState2(BYTE subPageId, UINT keyId) = 0;
    virtual HRESULT STDMETHODCALLTYPE SendKeyState0(BYTE subPageId, UINT keyId) = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused6() = 0;
    // slot 7: the answer arrives later as WM_HVRCANBUSINFO with wParam = code.
    virtual HRESULT STDMETHODCALLTYPE QueryCarInfo(UINT code, LPARAM value) = 0;

protected:
    ~IHVRCanBusSet() = default;
};
