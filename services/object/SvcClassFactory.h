#pragma once
// The class factory of a stand-in service: a fresh object per CreateInstance.
// Server libraries stay loaded until the process ends, so LockServer has
// nothing to hold.

#include "platform/Unknown.h"

#include <atomic>
#include <new>

namespace hvr {

template <class Object>
class SvcClassFactory final : public IClassFactory {
public:
    SvcClassFactory() = default;
    SvcClassFactory(const SvcClassFactory&) = delete;
    SvcClassFactory& operator=(const SvcClassFactory&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (iid != IID_IUnknown && iid != IID_IClassFactory)
            return E_NOINTERFACE;
        *object = static_cast<IClassFactory*>(this);
        AddRef();
        return S_OK;
    }

    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_references; }

    ULONG STDMETHODCALLTYPE Release() override
    {
        const ULONG left = --m_references;
        if (left == 0)
            delete this;
        return left;
    }

    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        Object* created = new (std::nothrow) Object();
        if (!created)
            return E_OUTOFMEMORY;
        const HRESULT result = created->QueryInterface(iid, object);
        created->Release(); // the caller's reference is the one QueryInterface added
        return result;
    }

    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override { return S_OK; }

private:
    ~SvcClassFactory() = default;

    std::atomic<ULONG> m_references{1};
};

} // namespace hvr
