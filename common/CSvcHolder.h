#pragma once
// CSvcHolder: one device service bound for a page. It binds through
// SvcCreateInstance, asks for the service's data interface when one is named,
// and registers the page's callback. Release unregisters the callback first
// (UnRegisterCallBack returns only when no callback into the page is still
// running), then releases the data interface and the service. A page releases
// (or at least detaches) every holder before any destructor of it runs, so no
// report can reach a half-destroyed page.
//
// The holder is one pointer wide, so it can stand where a page's record keeps
// its service pointer. It is not copyable; moving hands the binding over.
//
// Threads: bind and release on the page's window thread. The service may
// call the callback on any thread until Detach or Release returns.

#include "host/ISvcEvents.h"
#include "platform/Types.h"

// How to reach one service: the library registered when creation fails (bare
// file name, or null), an optional ProgID used instead of the class id, the
// class and interface ids, the data interface to ask for (null: none), and
// the registration step.
struct SvcBindSpec {
    LPCWSTR library = nullptr;
    LPCWSTR progId = nullptr;
    const CLSID* clsid = nullptr;
    const IID* iid = nullptr;
    const IID* dataIid = nullptr;
    // The registration step between the binder's two attempts (null: the
    // common SvcRegister), for a plug-in whose binder registers in its own way.
    void (*registerStep)(LPCWSTR library) = nullptr;
};

class CSvcHolder {
public:
    CSvcHolder() = default;
    ~CSvcHolder();
    CSvcHolder(const CSvcHolder&) = delete;
    CSvcHolder& operator=(const CSvcHolder&) = delete;
    CSvcHolder(CSvcHolder&& other) noexcept;
    CSvcHolder& operator=(CSvcHolder&& other) noexcept;

    // Binds the service and registers callback with context page (a null
    // callback registers nothing). A binding held before is released first.
    // True when the service is bound, even when it takes no callback or has
    // no data interface (see Registered and Data).
    bool Bind(const SvcBindSpec& spec, SvcCallBackFun callback, void* page);
    // Takes over one reference of a service bound elsewhere (null: releases
    // what is held) and registers the callback as Bind does.
    bool Adopt(IUnknown* service, SvcCallBackFun callback, void* page, const IID* dataIid = nullptr);

    // Unregisters the callback, waiting for a running one; the service stays
    // bound. Safe to call twice.
    void Detach();
    // Detach, then releases the data interface and the service.
    void Release();

    IUnknown* Service() const;
    IUnknown* DataInterface() const;
    bool Bound() const { return Service() != nullptr; }
    bool Registered() const;
    explicit operator bool() const { return Bound(); }

private:
    struct Binding;
    Binding* m_binding = nullptr;
};

static_assert(sizeof(CSvcHolder) == sizeof(void*));

// The typed face of a holder: I is the service's interface, D its data
// interface (void: none).
template <class I, class D = void>
class CSvcRef : public CSvcHolder {
public:
    I* Get() const { return static_cast<I*>(Service()); }
    I* operator->() const { return Get(); }
    template <class X = D>
    X* Data() const
    {
        return static_cast<X*>(DataInterface());
    }
};
