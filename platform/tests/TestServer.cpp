// A small in-process server: one class, registered by its DllRegisterServer
// with the registry calls, handed out by DllGetClassObject through a class
// factory, and counting what is alive so tests can check every reference.

#include "platform/tests/TestServer.h"

#include "platform/Com.h"
#include "platform/Registry.h"

#include <atomic>
#include <new>
#include <string>

namespace {

// The count follows construction and destruction of TestObject, not references, so one object held
// by five pointers counts as 1. It is atomic because objects may be released on any thread.
std::atomic<LONG> g_liveObjects{0};
std::atomic<LONG> g_factoryReferences{0};

// An object starts with one reference, owned by whoever ran new, and ends itself in Release. The
// private destructor keeps it off the stack, where delete this would be wrong.
class TestObject final : public IHvrTestObject {
public:
    TestObject() { ++g_liveObjects; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IHvrTestObject) {
            *object = static_cast<IHvrTestObject*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++m_references); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // The decremented value is kept in a local because m_references is gone after delete this,
        // and a second read could see another thread's change.
        const LONG left = --m_references;
        if (left == 0)
            delete this;
        return static_cast<ULONG>(left);
    }
    int STDMETHODCALLTYPE Answer() override { return kTestObjectAnswer; }

private:
    ~TestObject() { --g_liveObjects; }
    std::atomic<LONG> m_references{1};
};

// The factory is one static object, so Release never deletes it. Its count starts at 0, which
// makes the number the references that callers still hold.
class TestFactory final : public IClassFactory {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IClassFactory) {
            *object = static_cast<IClassFactory*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++g_factoryReferences); }
    ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--g_factoryReferences); }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        // Aggregation is refused: TestObject answers for its own IUnknown and keeps no outer
        // pointer to delegate to.
        if (outer)
            return CLASS_E_NOAGGREGATION;
        auto* created = new (std::nothrow) TestObject;
        if (!created)
            return E_OUTOFMEMORY;
        // The new object holds one reference here. If the interface is known, QueryInterface makes
        // it 2 and Release leaves 1 for the caller. If not, Release takes it from 1 to 0 and the
        // object is deleted, with the caller's pointer null.
        const HRESULT hr = created->QueryInterface(iid, object);
        created->Release();
        return hr;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
};

TestFactory g_factory;

bool SetDefault(const std::u16string& path, const std::u16string& value)
{
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return false;
    // A null value name means the key's default value. The size is in bytes and includes the
    // terminator: "TestServer.dll" has 14 characters, so 30 bytes are written.
    const LONG status = RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                       static_cast<DWORD>((value.size() + 1) * sizeof(WCHAR)));
    // The status is looked at after closing, so a failed write does not leave the key open.
    RegCloseKey(key);
    return status == ERROR_SUCCESS;
}

} // namespace

STDAPI DllRegisterServer()
{
    LPOLESTR text = nullptr;
    if (FAILED(StringFromCLSID(CLSID_HvrTestObject, &text)) || !text)
        return E_FAIL;
    // The text is task memory that this function owns, so it is copied before it is freed.
    const std::u16string clsid(text);
    CoTaskMemFree(text);
    const std::u16string classKey = u"CLSID\\" + clsid;
    // The entries link both ways: the class key leads to the file and the ProgID, and the ProgID
    // leads back to the class. The chain stops at the first write that fails.
    const bool ok = SetDefault(classKey, kTestServerFriendlyName) &&
                    SetDefault(classKey + u"\\InprocServer32", kTestServerFileName) &&
                    SetDefault(classKey + u"\\ProgID", kTestServerProgId) &&
                    SetDefault(kTestServerProgId, kTestServerFriendlyName) &&
                    SetDefault(std::u16string(kTestServerProgId) + u"\\CLSID", clsid);
    return ok ? S_OK : E_FAIL;
}

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, LPVOID* object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (clsid != CLSID_HvrTestObject)
        return CLASS_E_CLASSNOTAVAILABLE;
    // Success leaves the factory's count one higher until the caller releases the pointer.
    return g_factory.QueryInterface(iid, object);
}

extern "C" LONG TestServerLiveObjects() { return g_liveObjects.load(); }
extern "C" LONG TestServerFactoryReferences() { return g_factoryReferences.load(); }
