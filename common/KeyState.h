#pragma once
// SendKeyByState: a button's state (WM_BTNSTATE's lParam) as the key
// operation of a service: state 1 SendKeyState1, 2 SendKeyState2, 0
// SendKeyState0, with the key's arguments as given. A null service sends
// nothing; any other state sends nothing and leaves a debug line.

#include "host/Messages.h"
#include "platform/Debug.h"
#include "platform/Types.h"

template <class Service, class... Id>
void SendKeyByState(Service* service, LPARAM state, Id... ids)
{
    if (!service)
        return;
    switch (state) {
    case kBtnState1:
        service->SendKeyState1(ids...);
        break;
    case kBtnState2:
        service->SendKeyState2(ids...);
        break;
    case kBtnState0:
        service->SendKeyState0(ids...);
        break;
    default:
        NKDbgPrintfW(u"button state %d sends no key\n", static_cast<int>(state));
        break;
    }
}
