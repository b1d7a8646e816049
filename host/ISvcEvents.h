#pragma once
// Callback registration, offered by every device service but the logo store.
// A page registers the host's static callback with itself as the context; the
// service then calls it for every answer and event until the page unregisters.

#include "platform/Unknown.h"

// message: the service's report message; wParam: the request or event code;
// lParam: a value, or a block that belongs to the service and is valid only
// while the call runs; page: the context given at registration.
using SvcCallBackFun = LRESULT (*)(UINT message, WPARAM wParam, LPARAM lParam, void* page);

struct ISvcEvents : IUnknown {
    // slot 3; reserved is 0.
    virtual HRESULT STDMETHODCALLTYPE RegisterCallBack(DWORD reserved, SvcCallBackFun callback, void* page) = 0;
    // slot 4; the same three values as the registration.
    virtual HRESULT STDMETHODCALLTYPE UnRegisterCallBack(DWORD reserved, SvcCallBackFun callback, void* page) = 0;

protected:
    ~ISvcEvents() = default;
};
