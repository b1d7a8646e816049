#pragma once
// The launcher's own copy of the service binder: as SvcCreateInstance of the
// common library, with the quiet registration step between its two creation
// attempts.

#include "platform/Types.h"

namespace home {

// 1 when *object holds the interface (one reference), else 0 (*object null).
int SvcCreateInstance(void** object, LPCWSTR library, LPCWSTR progId, const CLSID* clsid, const IID* iid);

} // namespace home

// Loads the library and calls its DllRegisterServer, writing no log: 1 for a
// null path, 8001 when the library does not load, 8002 when the entry is
// missing, 0 when it was called.
unsigned short SvcRegisterQuiet(LPCWSTR library);
