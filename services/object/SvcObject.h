#pragma once
// The generic part of a stand-in service object: IUnknown over the listed
// interfaces, its reference count (reported to the core, so tests see every
// instance and reference), and the helpers that the operations of every
// service are made of: log the call, answer a request code through the core,
// refuse a slot that the pages do not use.

#include "platform/Unknown.h"
#include "services/core/SvcCore.h"
#include "services/object/SvcCallText.h"
#include "services/object/SvcInterfaceId.h"

#include <atomic>
#include <string_view>
#include <tuple>

namespace hvr {

template <class... Interfaces>
class SvcObject : public Interfaces... {
public:
    // The object starts with the one reference that its creator holds.
    explicit SvcObject(std::u16string_view service) : m_service(service)
    {
        SvcCore::Instance().ObjectCreated(m_service);
        SvcCore::Instance().ReferenceAdded(m_service);
    }
    SvcObject(const SvcObject&) = delete;
    SvcObject& operator=(const SvcObject&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (iid == IID_IUnknown)
            *object = static_cast<IUnknown*>(static_cast<First*>(this));
        else
            (void)(Offer<Interfaces>(iid, object) || ...);
        if (!*object)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }

    ULONG STDMETHODCALLTYPE AddRef() override
    {
        SvcCore::Instance().ReferenceAdded(m_service);
        return ++m_references;
    }

    ULONG STDMETHODCALLTYPE Release() override
    {
        SvcCore::Instance().ReferenceReleased(m_service);
        const ULONG left = --m_references;
        if (left == 0)
            delete this;
        return left;
    }

protected:
    virtual ~SvcObject() { SvcCore::Instance().ObjectDestroyed(m_service); }

    std::u16string_view Service() const { return m_service; }

    // Logs the call; S_OK.
    template <class... Args>
    HRESULT Called(std::string_view operation, const Args&... args)
    {
        SvcCore::Instance().LogCall(m_service, SvcCallText::Format(operation, args...));
        return S_OK;
    }

    // Answers the code as scripted (after the operation logged its call); S_OK.
    HRESULT Answer(UINT code)
    {
        SvcCore::Instance().Query(m_service, code);
        return S_OK;
    }

    // A slot that no page calls: logged, so that a page calling the wrong
    // slot shows up in the log, and refused.
    HRESULT Unused(std::string_view operation)
    {
        Called(operation);
        return E_NOTIMPL;
    }

private:
    using First = std::tuple_element_t<0, std::tuple<Interfaces...>>;

    template <class Interface>
    bool Offer(REFIID iid, void** object)
    {
        if (iid != SvcInterfaceId<Interface>::value)
            return false;
        *object = static_cast<Interface*>(this);
        return true;
    }

    const std::u16string_view m_service;
    std::atomic<ULONG> m_references{1};
};

// A service object that also offers ISvcEvents, whose registrations the core
// keeps per service (every instance shares them).
template <class... Interfaces>
class SvcEventsObject : public SvcObject<Interfaces..., ISvcEvents> {
public:
    using SvcObject<Interfaces..., ISvcEvents>::SvcObject;

    HRESULT STDMETHODCALLTYPE RegisterCallBack(DWORD reserved, SvcCallBackFun callback, void* page) override
    {
        this->Called("RegisterCallBack", reserved, callback, page);
        return SvcCore::Instance().RegisterCallBack(this->Service(), callback, page);
    }

    HRESULT STDMETHODCALLTYPE UnRegisterCallBack(DWORD reserved, SvcCallBackFun callback, void* page) override
    {
        this->Called("UnRegisterCallBack", reserved, callback, page);
        return SvcCore::Instance().UnRegisterCallBack(this->Service(), callback, page);
    }
};

} // namespace hvr
