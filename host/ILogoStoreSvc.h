#pragma once
// LogoStoreSvc: the store of boot logo image data. It offers no ISvcEvents;
// every answer comes back from the call itself.

#include "platform/Unknown.h"

// What QueryLogoInfo writes besides the count; its content is the store's own.
struct stLogoStoreInfo {
    BYTE abyData[12];
};
static_assert(sizeof(stLogoStoreInfo) == 12);

// ApplyLogoData's first value as the boot logo page passes it.
inline constexpr int kLogoStoreApplyBootLogo = 1;

struct ILogoStoreSvc : IUnknown {
    // slot 3: the number of logos the store holds for the skin file; S_OK on success.
    virtual HRESULT STDMETHODCALLTYPE QueryLogoInfo(LPCWSTR skinPath, stLogoStoreInfo* info, int* count) = 0;
    // slot 4: the logo data of a picture file. slot 5: the data of a built-in
    // logo. The store allocates *data with new[]; the caller frees it with delete[].
    virtual HRESULT STDMETHODCALLTYPE LoadLogoData(BYTE** data, LPCWSTR path, DWORD* length) = 0;
    virtual HRESULT STDMETHODCALLTYPE LoadLogoDataByIndex(BYTE** data, int logoId, DWORD* length) = 0;
    // slot 6: hands the applied logo's data to the store; the caller keeps the buffer.
    virtual HRESULT STDMETHODCALLTYPE ApplyLogoData(int mode, BYTE* data, DWORD length) = 0;

protected:
    ~ILogoStoreSvc() = default;
};
