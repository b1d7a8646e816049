#pragma once
// FactorySettingSvc's data interface, asked for from IFactorySettingSvc.

#include "platform/Unknown.h"

struct IFactorySettingSvcData : IUnknown {
    // slot 3: fills at most size bytes of buffer at once; non-zero on success.
    virtual BOOL STDMETHODCALLTYPE GetFactoryData(UINT code, void* buffer, UINT size) = 0;

protected:
    ~IFactorySettingSvcData() = default;
};
