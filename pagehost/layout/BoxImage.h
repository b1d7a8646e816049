#pragma once
// BoxImage: the host's image object (IHVRImage) where no skin bundles exist: a
// named box with a size. Snapshots draw it as a box with its label. It goes
// with its last Release.

#include "host/IHVRImage.h"
#include "platform/RefCounted.h"

#include <string>

namespace hvr::host {

class BoxImage final : public RefCounted<BoxImage, IHVRImage> {
public:
    // A new image with one reference. A negative size is taken as 0.
    static BoxImage* Create(std::u16string label, int width, int height);
    // Box images alive in the process (every image a skin hands out).
    static long LiveCount();

    // {0, 0, width, height}.
    HRESULT STDMETHODCALLTYPE GetImageSize(RECT* size) override;
    // Boxes have no pixels: drawing succeeds and changes nothing.
    HRESULT STDMETHODCALLTYPE StretchDraw(int x, int y, int width, int height, IHVRImage* target, int srcX,
                                          int srcY, int srcWidth, int srcHeight, DWORD rop, DWORD flags,
                                          DWORD rop2) override;

    const std::u16string& Label() const { return m_label; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

#define HVR_BOX_UNUSED(n) \
    HRESULT STDMETHODCALLTYPE Unused##n() override { return E_NOTIMPL; }
    HVR_BOX_UNUSED(3) HVR_BOX_UNUSED(4) HVR_BOX_UNUSED(5) HVR_BOX_UNUSED(6) HVR_BOX_UNUSED(7) HVR_BOX_UNUSED(8)
    HVR_BOX_UNUSED(9) HVR_BOX_UNUSED(10) HVR_BOX_UNUSED(12) HVR_BOX_UNUSED(13) HVR_BOX_UNUSED(14)
    HVR_BOX_UNUSED(15) HVR_BOX_UNUSED(16) HVR_BOX_UNUSED(17) HVR_BOX_UNUSED(18) HVR_BOX_UNUSED(19)
    HVR_BOX_UNUSED(20) HVR_BOX_UNUSED(21) HVR_BOX_UNUSED(22) HVR_BOX_UNUSED(23) HVR_BOX_UNUSED(24)
    HVR_BOX_UNUSED(25) HVR_BOX_UNUSED(26) HVR_BOX_UNUSED(27) HVR_BOX_UNUSED(28) HVR_BOX_UNUSED(29)
    HVR_BOX_UNUSED(30) HVR_BOX_UNUSED(31) HVR_BOX_UNUSED(32) HVR_BOX_UNUSED(33) HVR_BOX_UNUSED(34)
    HVR_BOX_UNUSED(35) HVR_BOX_UNUSED(36) HVR_BOX_UNUSED(37) HVR_BOX_UNUSED(38) HVR_BOX_UNUSED(39)
    HVR_BOX_UNUSED(40) HVR_BOX_UNUSED(41) HVR_BOX_UNUSED(42) HVR_BOX_UNUSED(43) HVR_BOX_UNUSED(44)
    HVR_BOX_UNUSED(45) HVR_BOX_UNUSED(46) HVR_BOX_UNUSED(47) HVR_BOX_UNUSED(48) HVR_BOX_UNUSED(49)
    HVR_BOX_UNUSED(50) HVR_BOX_UNUSED(51) HVR_BOX_UNUSED(52) HVR_BOX_UNUSED(53) HVR_BOX_UNUSED(54)
    HVR_BOX_UNUSED(55) HVR_BOX_UNUSED(56) HVR_BOX_UNUSED(57) HVR_BOX_UNUSED(58) HVR_BOX_UNUSED(59)
    HVR_BOX_UNUSED(60) HVR_BOX_UNUSED(61) HVR_BOX_UNUSED(62) HVR_BOX_UNUSED(63)
#undef HVR_BOX_UNUSED

private:
    friend RefCounted;
    BoxImage(std::u16string label, int width, int height);
    ~BoxImage();

    std::u16string m_label;
    int m_width;
    int m_height;
};

} // namespace hvr::host
