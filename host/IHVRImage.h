#pragma once
// IHVRImage: the host's image object, made by IHostLayer::LoadSkinImage or
// CreateImage and let go with Release.

#include "platform/Unknown.h"

struct IHVRImage : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Unused3() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused4() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused5() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused6() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused7() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused8() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused9() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused10() = 0;
    // slot 11: a rectangle whose width and height are the image's.
    virtual HRESULT STDMETHODCALLTYPE GetImageSize(RECT* size) = 0;
#define HVR_IMAGE_UNUSED(n) virtual HRESULT STDMETHODCALLTYPE Unused##n() = 0;
    HVR_IMAGE_UNUSED(12) HVR_IMAGE_UNUSED(13) HVR_IMAGE_UNUSED(14) HVR_IMAGE_UNUSED(15) HVR_IMAGE_UNUSED(16)
    HVR_IMAGE_UNUSED(17) HVR_IMAGE_UNUSED(18) HVR_IMAGE_UNUSED(19) HVR_IMAGE_UNUSED(20) HVR_IMAGE_UNUSED(21)
    HVR_IMAGE_UNUSED(22) HVR_IMAGE_UNUSED(23) HVR_IMAGE_UNUSED(24) HVR_IMAGE_UNUSED(25) HVR_IMAGE_UNUSED(26)
    HVR_IMAGE_UNUSED(27) HVR_IMAGE_UNUSED(28) HVR_IMAGE_UNUSED(29) HVR_IMAGE_UNUSED(30) HVR_IMAGE_UNUSED(31)
    HVR_IMAGE_UNUSED(32) HVR_IMAGE_UNUSED(33) HVR_IMAGE_UNUSED(34) HVR_IMAGE_UNUSED(35) HVR_IMAGE_UNUSED(36)
    HVR_IMAGE_UNUSED(37) HVR_IMAGE_UNUSED(38) HVR_IMAGE_UNUSED(39) HVR_IMAGE_UNUSED(40) HVR_IMAGE_UNUSED(41)
    HVR_IMAGE_UNUSED(42) HVR_IMAGE_UNUSED(43) HVR_IMAGE_UNUSED(44) HVR_IMAGE_UNUSED(45) HVR_IMAGE_UNUSED(46)
    HVR_IMAGE_UNUSED(47) HVR_IMAGE_UNUSED(48) HVR_IMAGE_UNUSED(49) HVR_IMAGE_UNUSED(50) HVR_IMAGE_UNUSED(51)
    HVR_IMAGE_UNUSED(52) HVR_IMAGE_UNUSED(53) HVR_IMAGE_UNUSED(54) HVR_IMAGE_UNUSED(55) HVR_IMAGE_UNUSED(56)
    HVR_IMAGE_UNUSED(57) HVR_IMAGE_UNUSED(58) HVR_IMAGE_UNUSED(59) HVR_IMAGE_UNUSED(60) HVR_IMAGE_UNUSED(61)
    HVR_IMAGE_UNUSED(62) HVR_IMAGE_UNUSED(63)
#undef HVR_IMAGE_UNUSED
    // slot 64: draws the source rectangle of this image scaled into the
    // target rectangle of target. Pages pass (0, 0, tw, th, target, 0, 0, sw,
    // sh, 0xCC0020, 0, 0xCC0020).
    virtual HRESULT STDMETHODCALLTYPE StretchDraw(int x, int y, int width, int height, IHVRImage* target, int srcX,
                                                  int srcY, int srcWidth, int srcHeight, DWORD rop, DWORD flags,
                                                  DWORD rop2) = 0;

protected:
    ~IHVRImage() = default;
};
