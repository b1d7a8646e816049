#pragma once
// AudioSvc: volume, tone and sound settings. Answers come as WM_HVRSETAUDIOINFO.

#include "platform/Unknown.h"

struct IAudioSvc : IUnknown {
    // slots 3 to 5: the key operations for WM_BTNSTATE states 1, 2 and 0.
    virtual HRESULT STDMETHODCALLTYPE SendKeyState1(UINT keyId) = 0;
    virtual HRESULT STDMETHODCALLTYPE SendKeyState2(UINT keyId) = 0;
    virtual HRESULT STDMETHODCALLTYPE SendKeyState0(UINT keyId) = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused6() = 0;
    // slot 7: the answer arrives later as WM_HVRSETAUDIOINFO with wParam = code.
    virtual HRESULT STDMETHODCALLTYPE QueryAudioInfo(UINT code, LPARAM value) = 0;
    // slot 8
    virtual HRESULT STDMETHODCALLTYPE SetAudioValue(UINT item, int value) = 0;

protected:
    ~IAudioSvc() = default;
};
