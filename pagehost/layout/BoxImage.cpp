/*
 * Each box adds one to a process-wide counter when built and takes it off when destroyed, while
 * the image calls only check their pointers.
 */
#include "pagehost/layout/BoxImage.h"

#include <algorithm>
#include <atomic>

namespace hvr::host {

namespace {
std::atomic<long> g_liveBoxes{0};
}

BoxImage* BoxImage::Create(std::u16string label, int width, int height)
{
    return new BoxImage(std::move(label), width, height);
}

// Clamped here, so GetImageSize cannot report a right or bottom edge below 0: a width of -5 is
// stored as 0.
BoxImage::BoxImage(std::u16string label, int width, int height)
    : m_label(std::move(label)), m_width(std::max(width, 0)), m_height(std::max(height, 0))
{
    ++g_liveBoxes;
}

BoxImage::~BoxImage()
{
    --g_liveBoxes;
}

long BoxImage::LiveCount()
{
    return g_liveBoxes.load();
}

HRESULT BoxImage::GetImageSize(RECT* size)
{
    if (!size)
        return E_POINTER;
    *size = RECT{0, 0, m_width, m_height};
    return S_OK;
}

HRESULT BoxImage::StretchDraw(int, int, int, int, IHVRImage* target, int, int, int, int, DWORD, DWORD, DWORD)
{
    return target ? S_OK : E_POINTER;
}

} // namespace hvr::host
