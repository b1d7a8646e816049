#pragma once
// The stand-in services' own writer of their class keys under
// HKEY_CLASSES_ROOT, written apart from the pages' registration routines in
// common/ so that the binder's tests check the system's code against a server
// that does not share it.
//
//   CLSID\{clsid}                 = name
//   CLSID\{clsid}\InprocServer32  = module path
//   CLSID\{clsid}\ProgID          = progId       (with a ProgID)
//   progId\CLSID                  = {clsid}      (with a ProgID)

#include "platform/Types.h"

#include <string>

namespace hvr {

class SvcRegistration {
public:
    // False when a key or value cannot be written (the writing stops there).
    static bool Write(REFCLSID clsid, const std::u16string& modulePath, LPCWSTR progId, const std::u16string& name);
    // Removes the class key and the ProgID key (null: none) with their
    // sub-keys; keys that are not there count as removed.
    static bool Remove(REFCLSID clsid, LPCWSTR progId);
    // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
    static std::u16string ClassText(REFCLSID clsid);
};

} // namespace hvr
