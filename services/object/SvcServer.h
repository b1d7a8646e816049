#pragma once
// The module-wide part of a stand-in service library: its registration under
// HKEY_CLASSES_ROOT through the services' own writer (SvcRegistration) and the class check
// of DllGetClassObject.

#include "platform/Types.h"

#include <string_view>

namespace hvr {

class SvcServer {
public:
    // Whether clsid is the class of the service.
    static bool ServesClass(std::u16string_view service, REFCLSID clsid);

    // Writes the class (InprocServer32 = the library in the program folder)
    // and, when the service has one, its ProgID. S_OK, or E_FAIL when a key
    // could not be written.
    static HRESULT Register(std::u16string_view service);
    static HRESULT Unregister(std::u16string_view service);
};

} // namespace hvr
