#include "common/SvcBinder.h"

#include "host/ServiceIds.h"
#include "platform/Com.h"
#include "platform/Debug.h"
#include "platform/Library.h"

namespace {

constexpr int kCreationRounds = 2;
constexpr LPCWSTR kRegisterEntry = u"DllRegisterServer";

// The class id of one round; false when the ProgID names no class.
bool ResolveClassId(LPCWSTR progId, const CLSID* clsid, CLSID& resolved)
{
    if (!progId) {
        resolved = *clsid;
        return true;
    }
    return CLSIDFromProgID(progId, &resolved) == S_OK;
}

// One creation attempt; true only for exactly S_OK with an object.
bool CreateOnce(void** object, LPCWSTR progId, const CLSID* clsid, const IID* iid)
{
    CLSID resolved = GUID_NULL;
    if (!ResolveClassId(progId, clsid, resolved))
        return false;
    HRESULT hr = CoCreateInstance(resolved, nullptr, CLSCTX_INPROC_SERVER, *iid, object);
    if (hr == S_OK && *object)
        return true;
    // A success code other than S_OK still counts as a failure: drop what
    // came with it so the caller is left with no object.
    if (*object) {
        static_cast<IUnknown*>(*object)->Release();
        *object = nullptr;
    }
    return false;
}

} // namespace

int SvcCreateInstance(void** object, LPCWSTR library, LPCWSTR progId, const CLSID* clsid, const IID* iid)
{
    return SvcCreateInstanceWith(object, library, progId, clsid, iid, [](LPCWSTR name) { SvcRegister(name); });
}

int SvcCreateInstanceWith(void** object, LPCWSTR library, LPCWSTR progId, const CLSID* clsid, const IID* iid,
                          SvcRegisterStep registerStep)
{
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    if (!object)
        return 0;
    *object = nullptr;
    if (!iid || (!progId && !clsid)) {
        NKDbgPrintfW(u"SvcCreateInstance: no class or interface id given (%s)\n", library ? library : u"-");
        return 0;
    }
    for (int round = 0; round < kCreationRounds; ++round) {
        if (CreateOnce(object, progId, clsid, iid))
            return 1;
        if (!library)
            return 0;
        if (registerStep)
            registerStep(library);
    }
    return 0;
}

int SvcRegister(LPCWSTR library)
{
    if (!library)
        return 1;
    HMODULE module = LoadLibraryW(library);
    if (!module) {
        NKDbgPrintfW(u"Laod Dll  error = %s\n", library);
        return 1;
    }
    FARPROC entry = GetProcAddressW(module, kRegisterEntry);
    if (!entry) {
        NKDbgPrintfW(u"GetProcAddress Dll  error = %s\n", library);
        FreeLibrary(module);
        return 1;
    }
    NKDbgPrintfW(u"Regedit Dll = %s\n", library);
    // The generic function type in between is how an export's own type is restored.
    reinterpret_cast<LPFNREGISTERSERVER>(reinterpret_cast<void (*)()>(entry))();
    FreeLibrary(module);
    return 0;
}
