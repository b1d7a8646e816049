#pragma once
// The service binder: creates a device service object in process for a page,
// registering the service's library once and trying again when the class is
// not registered yet.

#include "host/ISvcEvents.h"
#include "platform/Types.h"

// Binds one service. library: the bare file name of the service's library
// (found in the program folder), or null for no registration step. progId:
// null, or the ProgID whose class id is used instead of clsid. Returns 1 when
// *object holds the interface (with one reference), 0 otherwise (*object is
// then null). COM is initialised for free threading on the calling thread.
int SvcCreateInstance(void** object, LPCWSTR library, LPCWSTR progId, const CLSID* clsid, const IID* iid);

// The same binder with another registration step between the two attempts,
// for a plug-in whose copy of the binder registers in its own way.
using SvcRegisterStep = void (*)(LPCWSTR library);
int SvcCreateInstanceWith(void** object, LPCWSTR library, LPCWSTR progId, const CLSID* clsid, const IID* iid,
                          SvcRegisterStep registerStep);

// Loads the library, calls its DllRegisterServer and frees it again. Returns
// 0 when the entry was found and called, 1 otherwise (null name, library not
// loaded, no such entry).
int SvcRegister(LPCWSTR library);

