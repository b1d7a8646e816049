#pragma once
// The launcher's own registration step of the service binder: it binds
// through CSvcHolder (the common binder) with SvcRegisterStepQuiet between
// the two creation attempts.

#include "platform/Types.h"

namespace home {

// SvcRegisterQuiet as a binder registration step (its result is not used).
void SvcRegisterStepQuiet(LPCWSTR library);

} // namespace home

// Loads the library and calls its DllRegisterServer, writing no log: 1 for a
// null path, 8001 when the library does not load, 8002 when the entry is
// missing, 0 when it was called.
unsigned short SvcRegisterQuiet(LPCWSTR library);
