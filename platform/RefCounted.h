#pragma once
// RefCounted: the IUnknown part of an object that offers one interface and
// answers QueryInterface for IID_IUnknown only. It derives from that
// interface and implements its three IUnknown entries in place, so the
// object's virtual table stays the interface's, slot for slot.
//
//     class HostImage final : public hvr::RefCounted<HostImage, IHVRImage> { ... };
//
// The object starts with one reference, for its creator. With the default
// lifetime it is deleted (as Derived, so a private or protected destructor
// needs `friend` of this base) with its last Release; with OwnerHeld, Release
// only counts, never below 0, and the object goes with its owner.

#include "platform/Unknown.h"

#include <atomic>

namespace hvr {

enum class RefLifetime {
    FreedOnLastRelease,
    OwnerHeld,
};

template <class Derived, class Interface, RefLifetime kLifetime = RefLifetime::FreedOnLastRelease>
class RefCounted : public Interface {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (!IsEqualIID(iid, IID_IUnknown))
            return E_NOINTERFACE;
        AddRef();
        *object = static_cast<IUnknown*>(this);
        return S_OK;
    }

    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_references; }

    ULONG STDMETHODCALLTYPE Release() override
    {
        if constexpr (kLifetime == RefLifetime::OwnerHeld) {
            // An extra Release from a caller never frees the owner's object.
            ULONG current = m_references.load();
            while (current > 0 && !m_references.compare_exchange_weak(current, current - 1)) {
            }
            return current > 0 ? current - 1 : 0;
        } else {
            const ULONG left = --m_references;
            if (left == 0)
                delete static_cast<Derived*>(this);
            return left;
        }
    }

protected:
    RefCounted() = default;
    ~RefCounted() = default;
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;

private:
    std::atomic<ULONG> m_references{1};
};

} // namespace hvr
