/*
 * Keeps one service's references and its registered callback in a single heap record that the
 * holder owns through one pointer. Bind creates the service and hands its reference to Adopt,
 * which asks for the optional interfaces and fills the record. Release undoes this in a fixed
 * order: callback, data interface, service, record. A null record pointer means nothing is bound,
 * and the accessors read it that way.
 */
#include "common/CSvcHolder.h"

#include "common/SvcBinder.h"
#include "host/ServiceIds.h"
#include "platform/Debug.h"

#include <new>
#include <utility>

// Once a record is stored in m_binding, service is non-null, data may be null, and events is
// non-null only while the callback is registered.
struct CSvcHolder::Binding {
    IUnknown* service = nullptr;
    IUnknown* data = nullptr;
    ISvcEvents* events = nullptr;
    SvcCallBackFun callback = nullptr;
    void* page = nullptr;
};

CSvcHolder::~CSvcHolder()
{
    Release();
}

CSvcHolder::CSvcHolder(CSvcHolder&& other) noexcept : m_binding(std::exchange(other.m_binding, nullptr)) {}

CSvcHolder& CSvcHolder::operator=(CSvcHolder&& other) noexcept
{
    // Moving a holder onto itself would otherwise release its own binding.
    if (this != &other) {
        Release();
        m_binding = std::exchange(other.m_binding, nullptr);
    }
    return *this;
}

bool CSvcHolder::Bind(const SvcBindSpec& spec, SvcCallBackFun callback, void* page)
{
    Release();
    if (!spec.clsid && !spec.progId) {
        NKDbgPrintfW(u"CSvcHolder::Bind: no class named\n");
        return false;
    }
    void* service = nullptr;
    const int bound = spec.registerStep
                          ? SvcCreateInstanceWith(&service, spec.library, spec.progId, spec.clsid, spec.iid,
                                                  spec.registerStep)
                          : SvcCreateInstance(&service, spec.library, spec.progId, spec.clsid, spec.iid);
    if (!bound || !service) {
        NKDbgPrintfW(u"CSvcHolder::Bind: %s not bound\n", spec.library ? spec.library : u"(service)");
        return false;
    }
    return Adopt(static_cast<IUnknown*>(service), callback, page, spec.dataIid);
}

bool CSvcHolder::Adopt(IUnknown* service, SvcCallBackFun callback, void* page, const IID* dataIid)
{
    Release();
    if (!service)
        return false;
    // The caller's reference already belongs to this method, so a failed allocation has to give it
    // back.
    Binding* binding = new (std::nothrow) Binding;
    if (!binding) {
        service->Release();
        return false;
    }
    binding->service = service;
    if (dataIid) {
        void* data = nullptr;
        if (service->QueryInterface(*dataIid, &data) == S_OK && data)
            binding->data = static_cast<IUnknown*>(data);
        else
            NKDbgPrintfW(u"CSvcHolder: the service has no data interface\n");
    }
    if (callback) {
        void* events = nullptr;
        if (service->QueryInterface(IID_ISvcEvents, &events) == S_OK && events) {
            binding->events = static_cast<ISvcEvents*>(events);
            binding->callback = callback;
            binding->page = page;
            // On refusal only the events reference is dropped and Adopt still succeeds; the null
            // events then makes Registered false and Detach do nothing.
            if (FAILED(binding->events->RegisterCallBack(0, callback, page))) {
                NKDbgPrintfW(u"CSvcHolder: the service refused the callback\n");
                binding->events->Release();
                binding->events = nullptr;
            }
        } else {
            NKDbgPrintfW(u"CSvcHolder: the service takes no callback\n");
        }
    }
    m_binding = binding;
    return true;
}

void CSvcHolder::Detach()
{
    if (!m_binding || !m_binding->events)
        return;
    // Emptying the field first makes a later Detach stop at the check above. The callback and page
    // passed on are the pair that was registered.
    ISvcEvents* events = std::exchange(m_binding->events, nullptr);
    events->UnRegisterCallBack(0, m_binding->callback, m_binding->page);
    events->Release();
}

void CSvcHolder::Release()
{
    if (!m_binding)
        return;
    Detach();
    // The holder already reads as unbound while the last references are dropped.
    Binding* binding = std::exchange(m_binding, nullptr);
    if (binding->data)
        binding->data->Release();
    binding->service->Release();
    delete binding;
}

IUnknown* CSvcHolder::Service() const
{
    return m_binding ? m_binding->service : nullptr;
}

IUnknown* CSvcHolder::DataInterface() const
{
    return m_binding ? m_binding->data : nullptr;
}

bool CSvcHolder::Registered() const
{
    return m_binding && m_binding->events;
}
