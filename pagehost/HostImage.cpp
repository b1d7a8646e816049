/*
 * Implements an image that knows its size and counts draws without painting; constructor and
 * destructor keep the process-wide count of live objects.
 */
#include "pagehost/HostImage.h"

namespace hvr::host {

namespace {
std::atomic<long> g_liveImages{0};
}

// Negative sizes become 0, so -5 by 20 is stored as 0 by 20.
HostImage::HostImage(int width, int height) : m_width(width < 0 ? 0 : width), m_height(height < 0 ? 0 : height)
{
    ++g_liveImages;
}

HostImage::~HostImage()
{
    --g_liveImages;
}

long HostImage::LiveCount()
{
    return g_liveImages.load();
}

HRESULT HostImage::GetImageSize(RECT* size)
{
    if (!size)
        return E_POINTER;
    *size = RECT{0, 0, m_width, m_height};
    return S_OK;
}

HRESULT HostImage::StretchDraw(int x, int y, int width, int height, IHVRImage* target, int srcX, int srcY,
                               int srcWidth, int srcHeight, DWORD rop, DWORD flags, DWORD rop2)
{
    if (!target)
        return E_POINTER;
    // Only a draw with a target counts; the rectangles and flags are ignored.
    ++m_draws;
    return S_OK;
}

} // namespace hvr::host
