#pragma once
// The COM runtime for in-process servers. A class is created only when it is
// registered under HKEY_CLASSES_ROOT\CLSID\{...}\InprocServer32: the library
// named by that key's default value is loaded by the rules of LoadLibraryW
// (a bare name from the program folder, a device path through the sandbox,
// never through the search path), its DllGetClassObject hands out the class
// factory, and the factory makes the object. A server library, once loaded,
// stays loaded until the process ends, so no object outlives its code.

#include "platform/Types.h"
#include "platform/Unknown.h"

#include <cstddef>

constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
constexpr DWORD CLSCTX_INPROC_HANDLER = 0x2;
constexpr DWORD CLSCTX_LOCAL_SERVER = 0x4;
constexpr DWORD CLSCTX_REMOTE_SERVER = 0x10;
constexpr DWORD CLSCTX_INPROC = CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER;
constexpr DWORD CLSCTX_SERVER = CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER;
constexpr DWORD CLSCTX_ALL = CLSCTX_INPROC | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER;

constexpr DWORD COINIT_MULTITHREADED = 0x0;
constexpr DWORD COINIT_APARTMENTTHREADED = 0x2;

using LPOLESTR = LPWSTR;
using LPCOLESTR = LPCWSTR;

// The exports of an in-process server.
using LPFNGETCLASSOBJECT = HRESULT (*)(REFCLSID clsid, REFIID iid, LPVOID* object);
using LPFNREGISTERSERVER = HRESULT (*)();

// Counted per thread: S_OK the first time, S_FALSE when the thread is already
// initialised, RPC_E_CHANGED_MODE when it asks for the other threading mode.
// The count is kept for callers that pair the calls; creation does not ask
// for it, and every thread may create objects.
HRESULT CoInitializeEx(LPVOID reserved, DWORD coInit);
void CoUninitialize();

// Only CLSCTX_INPROC_SERVER classes. *object is null on every failure:
// REGDB_E_CLASSNOTREG (not registered, or no in-process server asked for),
// CO_E_DLLNOTFOUND (the server library does not load),
// CLASS_E_CLASSNOTAVAILABLE (no DllGetClassObject export, or the library does
// not know the class), or what the class factory answers.
HRESULT CoCreateInstance(REFCLSID clsid, LPUNKNOWN outer, DWORD context, REFIID iid, LPVOID* object);

// The CLSID in HKEY_CLASSES_ROOT\<progId>\CLSID; CO_E_CLASSSTRING (and
// GUID_NULL) when the ProgID is not registered or its CLSID text is malformed.
HRESULT CLSIDFromProgID(LPCOLESTR progId, LPCLSID clsid);
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in upper case, allocated with
// CoTaskMemAlloc (the caller frees it with CoTaskMemFree).
HRESULT StringFromCLSID(REFCLSID clsid, LPOLESTR* text);
// Reads the braced form (hex digits in either case); CO_E_CLASSSTRING and
// GUID_NULL when the text is malformed.
HRESULT CLSIDFromString(LPCOLESTR text, LPCLSID clsid);

LPVOID CoTaskMemAlloc(SIZE_T size);
void CoTaskMemFree(LPVOID memory);

namespace hvr {

// Counters of the real creation path, for tests that count what a caller did.
class ComStats {
public:
    // CoCreateInstance calls, whatever their result.
    static size_t CreateInstanceCalls();
    // LoadLibraryW calls, whatever their result (the loads that
    // CoCreateInstance makes of server libraries are not among them).
    static size_t LoadLibraryCalls();
    // Server libraries that CoCreateInstance loaded (not those it already held).
    static size_t ServerLoads();
    static void Reset();

    // Called by the runtime and the loader.
    static void CountCreateInstance();
    static void CountLoadLibrary();
    static void CountServerLoad();
};

} // namespace hvr
