#pragma once
// SettingSvc: the unit's settings. Answers come back as WM_HVRSETTINGINFO.

#include "platform/Unknown.h"

struct ISettingSvc : IUnknown {
    // slots 3 to 5: the key operations for WM_BTNSTATE states 1, 2 and 0.
    virtual HRESULT STDMETHODCALLTYPE SendKeyState1(UINT keyId) = 0;
    virtual HRESULT STDMETHODCALLTYPE SendKeyState2(UINT keyId) = 0;
    virtual HRESULT STDMETHODCALLTYPE SendKeyState0(UINT keyId) = 0;
    // slot 6: a settings command; wParam and lParam are values or a pointer
    // to a record, as the command code says.
    virtual HRESULT STDMETHODCALLTYPE SendSettingCmd(UINT code, WPARAM wParam, LPARAM lParam) = 0;

protected:
    ~ISettingSvc() = default;
};
