#pragma once
// PhoneLinkSvc: the Bluetooth hands-free link. Reports come as WM_HVRBLUETOOTHINFO.

#include "platform/Unknown.h"

struct IPhoneLinkSvc : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Unused3() = 0;
    // slots 4 to 6: the key operations for WM_BTNSTATE states 1, 2 and 0.
    virtual HRESULT STDMETHODCALLTYPE SendKeyState1(UINT keyId) = 0;
    virtual HRESULT STDMETHODCALLTYPE SendKeyState2(UINT keyId) = 0;
    virtual HRESULT STDMETHODCALLTYPE SendKeyState0(UINT keyId) = 0;
    // slot 7: a phone command; value is 0 unless the command takes one.
    virtual HRESULT STDMETHODCALLTYPE SendBtCommand(UINT command, UINT value) = 0;
    // slot 8: the sub-page id of the phone page on screen; 0 = none.
    virtual HRESULT STDMETHODCALLTYPE SetCurPage(UINT subPageId) = 0;
    // slot 9
    virtual HRESULT STDMETHODCALLTYPE SelectListItem(int row, UINT subPageId) = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused10() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused11() = 0;
    // slot 12: the answer arrives later as WM_HVRBLUETOOTHINFO with wParam =
    // code; value is 0 unless the code takes one.
    virtual HRESULT STDMETHODCALLTYPE QueryBtInfo(UINT code, LPARAM value) = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused13() = 0;
    // slot 14: a request in message form; wParam and lParam are values or a
    // text pointer, as the request says.
    virtual HRESULT STDMETHODCALLTYPE PostBtInfo(UINT message, WPARAM wParam, LPARAM lParam) = 0;

protected:
    ~IPhoneLinkSvc() = default;
};
