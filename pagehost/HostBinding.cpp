/*
 * Creates an in-process COM object and, if that fails, runs the library's registration entry and
 * creates it a second time. The caller owns the one reference it gets back.
 */
#include "pagehost/HostBinding.h"

#include "platform/Com.h"
#include "platform/Debug.h"
#include "platform/Library.h"

namespace hvr::host {

namespace {

constexpr LPCWSTR kRegisterEntry = u"DllRegisterServer";

void* CreateOnce(const CLSID& clsid, const IID& iid)
{
    void* object = nullptr;
    const HRESULT hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, iid, &object);
    // Only S_OK with an object counts; an object that came with another result is released here,
    // so no reference leaks.
    if (hr == S_OK && object)
        return object;
    if (object)
        static_cast<IUnknown*>(object)->Release();
    return nullptr;
}

bool RegisterLibrary(LPCWSTR library)
{
    HMODULE module = LoadLibraryW(library);
    if (!module)
        return false;
    FARPROC entry = GetProcAddressW(module, kRegisterEntry);
    // The entry's own result is not looked at: the second CreateOnce shows whether registration
    // worked.
    if (entry)
        reinterpret_cast<LPFNREGISTERSERVER>(reinterpret_cast<void (*)()>(entry))();
    FreeLibrary(module);
    return entry != nullptr;
}

} // namespace

void* BindHostService(LPCWSTR library, const CLSID& clsid, const IID& iid)
{
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    if (void* object = CreateOnce(clsid, iid))
        return object;
    if (!library || !RegisterLibrary(library)) {
        NKDbgPrintfW(u"PageHost: the service library %s cannot register itself\n", library ? library : u"-");
        return nullptr;
    }
    return CreateOnce(clsid, iid);
}

} // namespace hvr::host
