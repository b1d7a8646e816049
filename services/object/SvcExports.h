/*
 * Supplies the entry points through which a service library hands out its class factory and
 * registers itself. The macro defines the three exported functions for one object class.
 * DllGetClassObject goes on to the template, which checks the class id and creates the factory,
 * while the register and unregister exports pass the service name to SvcServer.
 */
#pragma once
// The exports of a stand-in service library. A server's source defines its
// object class (with a static kService name and a default constructor) and
// then writes HVR_SVC_SERVER_EXPORTS(TheClass) once.

#include "platform/Com.h"
#include "services/object/SvcClassFactory.h"
#include "services/object/SvcServer.h"

#include <new>

// C linkage keeps the plain function name, so that the export can be looked up by it; default
// visibility exports it even when the build hides symbols.
#define HVR_SVC_EXPORT extern "C" __attribute__((visibility("default")))

namespace hvr {

template <class Object>
HRESULT SvcGetClassObject(REFCLSID clsid, REFIID iid, LPVOID* object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (!SvcServer::ServesClass(Object::kService, clsid))
        return CLASS_E_CLASSNOTAVAILABLE;
    auto* factory = new (std::nothrow) SvcClassFactory<Object>();
    if (!factory)
        return E_OUTOFMEMORY;
    // The new factory starts with one reference. On success QueryInterface makes it two and
    // Release leaves the caller's one; for an interface it lacks, Release drops the count to zero,
    // which deletes the factory, and the caller's pointer stays null.
    const HRESULT result = factory->QueryInterface(iid, object);
    factory->Release();
    return result;
}

} // namespace hvr

#define HVR_SVC_SERVER_EXPORTS(Object)                                                    \
    HVR_SVC_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, LPVOID* object) \
    {                                                                                     \
        return hvr::SvcGetClassObject<Object>(clsid, iid, object);                        \
    }                                                                                     \
    HVR_SVC_EXPORT HRESULT DllRegisterServer()                                            \
    {                                                                                     \
        return hvr::SvcServer::Register(Object::kService);                                \
    }                                                                                     \
    HVR_SVC_EXPORT HRESULT DllUnregisterServer()                                          \
    {                                                                                     \
        return hvr::SvcServer::Unregister(Object::kService);                              \
    }
