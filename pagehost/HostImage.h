/*
 * Declares an image object that answers its size, counts draws and refuses the other calls of the
 * image interface. Its lifetime runs through RefCounted, while a static counter tells how many
 * objects are still alive.
 */
#pragma once
// The stand-in host's image object: a size and nothing to draw (no skin
// bundles exist here). Counts its live objects so that tests can see an image
// a page never released.

#include "host/IHVRImage.h"
#include "platform/RefCounted.h"

#include <atomic>

namespace hvr::host {

class HostImage final : public RefCounted<HostImage, IHVRImage> {
public:
    // One reference for the caller.
    HostImage(int width, int height);
    // A copy would bypass the counting constructor, yet its destructor would still lower the live
    // count.
    HostImage(const HostImage&) = delete;
    HostImage& operator=(const HostImage&) = delete;

    static long LiveCount();
    // Counts the draws this image was the source of, not those made onto it.
    int DrawCount() const { return m_draws.load(); }

    HRESULT STDMETHODCALLTYPE GetImageSize(RECT* size) override;
    HRESULT STDMETHODCALLTYPE StretchDraw(int x, int y, int width, int height, IHVRImage* target, int srcX, int srcY,
                                          int srcWidth, int srcHeight, DWORD rop, DWORD flags, DWORD rop2) override;

// Each use overrides one numbered method with E_NOTIMPL, since the class must implement every pure
// virtual method before it can be created. The word override makes the compiler reject a number
// that the interface does not declare. Number 11 is not in the list.
#define HVR_IMAGE_SLOT(n) HRESULT STDMETHODCALLTYPE Unused##n() override { return E_NOTIMPL; }
    HVR_IMAGE_SLOT(3) HVR_IMAGE_SLOT(4) HVR_IMAGE_SLOT(5) HVR_IMAGE_SLOT(6) HVR_IMAGE_SLOT(7) HVR_IMAGE_SLOT(8)
    HVR_IMAGE_SLOT(9) HVR_IMAGE_SLOT(10) HVR_IMAGE_SLOT(12) HVR_IMAGE_SLOT(13) HVR_IMAGE_SLOT(14)
    HVR_IMAGE_SLOT(15) HVR_IMAGE_SLOT(16) HVR_IMAGE_SLOT(17) HVR_IMAGE_SLOT(18) HVR_IMAGE_SLOT(19)
    HVR_IMAGE_SLOT(20) HVR_IMAGE_SLOT(21) HVR_IMAGE_SLOT(22) HVR_IMAGE_SLOT(23) HVR_IMAGE_SLOT(24)
    HVR_IMAGE_SLOT(25) HVR_IMAGE_SLOT(26) HVR_IMAGE_SLOT(27) HVR_IMAGE_SLOT(28) HVR_IMAGE_SLOT(29)
    HVR_IMAGE_SLOT(30) HVR_IMAGE_SLOT(31) HVR_IMAGE_SLOT(32) HVR_IMAGE_SLOT(33) HVR_IMAGE_SLOT(34)
    HVR_IMAGE_SLOT(35) HVR_IMAGE_SLOT(36) HVR_IMAGE_SLOT(37) HVR_IMAGE_SLOT(38) HVR_IMAGE_SLOT(39)
    HVR_IMAGE_SLOT(40) HVR_IMAGE_SLOT(41) HVR_IMAGE_SLOT(42) HVR_IMAGE_SLOT(43) HVR_IMAGE_SLOT(44)
    HVR_IMAGE_SLOT(45) HVR_IMAGE_SLOT(46) HVR_IMAGE_SLOT(47) HVR_IMAGE_SLOT(48) HVR_IMAGE_SLOT(49)
    HVR_IMAGE_SLOT(50) HVR_IMAGE_SLOT(51) HVR_IMAGE_SLOT(52) HVR_IMAGE_SLOT(53) HVR_IMAGE_SLOT(54)
    HVR_IMAGE_SLOT(55) HVR_IMAGE_SLOT(56) HVR_IMAGE_SLOT(57) HVR_IMAGE_SLOT(58) HVR_IMAGE_SLOT(59)
    HVR_IMAGE_SLOT(60) HVR_IMAGE_SLOT(61) HVR_IMAGE_SLOT(62) HVR_IMAGE_SLOT(63)
#undef HVR_IMAGE_SLOT

private:
    // The destructor is private, so an image can't live on the stack or be deleted by its holders;
    // friendship lets the base destroy it.
    friend RefCounted;
    ~HostImage();

    std::atomic<int> m_draws{0};
    // Width and height are never negative and stay as constructed.
    int m_width;
    int m_height;
};

} // namespace hvr::host
