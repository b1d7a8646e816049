/*
 * Runs a library's self-registration entry inside this process: load, look up, call, unload. Each
 * way of failing has its own code, which the binder step then drops.
 */
#include "home/HomeSvcBinder.h"

#include "platform/Com.h"
#include "platform/Library.h"

namespace {

constexpr LPCWSTR kRegisterEntry = u"DllRegisterServer";
constexpr unsigned short kRegisterNoPath = 1;
constexpr unsigned short kRegisterNoLibrary = 8001;
constexpr unsigned short kRegisterNoEntry = 8002;
constexpr unsigned short kRegisterDone = 0;

} // namespace

namespace home {

void SvcRegisterStepQuiet(LPCWSTR library)
{
    SvcRegisterQuiet(library);
}

} // namespace home

unsigned short SvcRegisterQuiet(LPCWSTR library)
{
    if (!library)
        return kRegisterNoPath;
    HMODULE module = LoadLibraryW(library);
    if (!module)
        return kRegisterNoLibrary;
    FARPROC entry = GetProcAddressW(module, kRegisterEntry);
    unsigned short result = kRegisterNoEntry;
    if (entry) {
        reinterpret_cast<LPFNREGISTERSERVER>(reinterpret_cast<void (*)()>(entry))();
        result = kRegisterDone;
    }
    // Gives back the load taken above on both paths, with the entry found or missing.
    FreeLibrary(module);
    return result;
}
