/*
 * Turns a service name into registry work or a class check. Lookup finds the service's table
 * entry, and its CLSID, ProgID and library name then go to SvcRegistration; failures there become
 * E_FAIL with a debug line.
 */
#include "services/object/SvcServer.h"

#include "platform/Debug.h"
#include "platform/Sandbox.h"
#include "services/core/SvcServiceTable.h"
#include "services/object/SvcRegistration.h"

#include <string>

namespace hvr {

namespace {

// The service's entry when it is a COM class, else null with a debug line.
const SvcServiceInfo* Lookup(std::u16string_view service)
{
    // A non-null result has a non-null clsid, which is why the callers dereference it unchecked.
    const SvcServiceInfo* info = SvcServiceTable::Find(service);
    if (!info || !info->clsid) {
        // A string_view need not end in a terminator, which %s needs, hence the copy.
        const std::u16string name(service);
        NKDbgPrintfW(u"SvcServer: %s is not a service class\n", name.c_str());
        return nullptr;
    }
    return info;
}

} // namespace

bool SvcServer::ServesClass(std::u16string_view service, REFCLSID clsid)
{
    const SvcServiceInfo* info = Lookup(service);
    return info && *info->clsid == clsid;
}

HRESULT SvcServer::Register(std::u16string_view service)
{
    const SvcServiceInfo* info = Lookup(service);
    if (!info)
        return E_FAIL;
    // Folder and library are joined as they are, with no separator added here.
    const std::u16string modulePath = Sandbox::ProgramFolder() + info->library;
    const std::u16string friendlyName(info->name);
    if (!SvcRegistration::Write(*info->clsid, modulePath, info->progId, friendlyName)) {
        NKDbgPrintfW(u"%s: DllRegisterServer could not write its keys\n", friendlyName.c_str());
        return E_FAIL;
    }
    return S_OK;
}

HRESULT SvcServer::Unregister(std::u16string_view service)
{
    const SvcServiceInfo* info = Lookup(service);
    if (!info)
        return E_FAIL;
    // Also clears up after a Register that stopped halfway, because absent keys count as removed.
    if (!SvcRegistration::Remove(*info->clsid, info->progId)) {
        const std::u16string name(service);
        NKDbgPrintfW(u"%s: DllUnregisterServer could not remove its keys\n", name.c_str());
        return E_FAIL;
    }
    return S_OK;
}

} // namespace hvr
