// The binder tests' in-process server (see BinderTestServer.h). Built with
// BINDER_TEST_REGISTERS for the library that registers itself.

#include "common/tests/BinderTestServer.h"

#include "common/ServerRegistration.h"

#include <atomic>

namespace {

// Raised by the object's constructor and lowered by its destructor; DllCanUnloadNow lets the
// library go only at 0.
std::atomic<LONG> g_liveObjects{0};

class BinderTestObject final : public IBinderTest {
public:
    BinderTestObject() { ++g_liveObjects; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (iid != IID_IUnknown && iid != IID_IBinderTest)
            return E_NOINTERFACE;
        *object = static_cast<IBinderTest*>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_references; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // The count is kept in a local because the member no longer exists after "delete this".
        const ULONG left = --m_references;
        if (left == 0)
            delete this;
        return left;
    }
    LONG STDMETHODCALLTYPE LiveObjects() override { return g_liveObjects; }

private:
    // Private, so an object can end only through its own Release, not by a delete or as a local
    // variable elsewhere.
    ~BinderTestObject() { --g_liveObjects; }

    // Starts at 1, the reference of the code that created the object.
    std::atomic<ULONG> m_references{1};
};

class BinderTestFactory final : public IClassFactory {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (iid != IID_IUnknown && iid != IID_IClassFactory)
            return E_NOINTERFACE;
        *object = static_cast<IClassFactory*>(this);
        // No AddRef is needed here: the factory's lifetime does not depend on a count.
        return S_OK;
    }
    // The factory is a static object of the library.
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        auto* created = new BinderTestObject;
        // On success the count goes from 1 to 2 and the Release below brings it back to 1, the
        // caller's reference. When the interface is refused, the same Release takes it from 1 to 0
        // and deletes the object.
        const HRESULT hr = created->QueryInterface(iid, object);
        created->Release();
        return hr;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
};

BinderTestFactory g_factory;

} // namespace

extern "C" HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, LPVOID* object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (clsid != CLSID_BinderTest)
        return CLASS_E_CLASSNOTAVAILABLE;
    return g_factory.QueryInterface(iid, object);
}

extern "C" HRESULT DllCanUnloadNow()
{
    // Counts objects only; a held factory pointer does not keep the library loaded.
    return g_liveObjects == 0 ? S_OK : S_FALSE;
}

#ifdef BINDER_TEST_REGISTERS
extern "C" HRESULT DllRegisterServer()
{
    // Registers the bare file name as the module path and no version-independent name; the 0 that
    // means success becomes S_OK.
    return RegisterServer(CLSID_BinderTest, kBinderTestLibrary, kBinderTestProgId, kBinderTestName, nullptr) == 0
        ? S_OK
        : E_FAIL;
}
#endif
