#pragma once
// The host's own binding of a device service: make the class in process and,
// when it is not registered yet, let its library register itself
// (DllRegisterServer) and try once more. This is the stand-in host's code,
// apart from the pages' binder in common/, so that a fault of either shows
// against the other.

#include "platform/Types.h"
#include "platform/Unknown.h"

namespace hvr::host {

// The interface iid of the class clsid with one reference, or null (with a
// debug line). library: the service library's file name in the program
// folder.
void* BindHostService(LPCWSTR library, const CLSID& clsid, const IID& iid);

} // namespace hvr::host
