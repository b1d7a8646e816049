/*
 * Holds the pixels of a snapshot and draws fills, frames, inversions, lines and blended pixels
 * into them. Drawing goes either through ClipRect, which cuts a rectangle to m_clip before the
 * loops start, or through BlendPixel, which tests one pixel with InClip. Both then write through
 * At, which checks nothing itself, so m_clip must stay within the buffer; SetClip and ResetClip
 * keep it there. ClipScope narrows m_clip for a block and puts the old one back.
 */
#include "pagehost/snapshot/Canvas.h"

#include "platform/Debug.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace hvr::host {

namespace {

constexpr int kFullAlpha = 255;

bool SideFits(int side)
{
    return side > 0 && side <= Canvas::kMaxSide;
}

} // namespace

Rgb RgbFromColorref(COLORREF colour)
{
    return Rgb{GetRValue(colour), GetGValue(colour), GetBValue(colour)};
}

Canvas::Canvas(int width, int height, Rgb fill)
{
    // Returning here leaves both sides and the clip at zero, so later drawing on the empty canvas
    // finds no pixel to write.
    if (!SideFits(width) || !SideFits(height)) {
        NKDbgPrintfW(u"Snapshot: canvas size %d x %d out of range, canvas left empty\n", width, height);
        return;
    }
    m_width = width;
    m_height = height;
    m_pixels.resize(static_cast<size_t>(width) * height * kBytesPerPixel);
    // The clip starts as an empty rectangle, so it has to be opened to the new size before the
    // fill; otherwise FillRect would draw nothing.
    ResetClip();
    FillRect(m_clip, fill);
}

Rgb Canvas::Pixel(int x, int y) const
{
    // Tests against the canvas, not the clip, so pixels can be read back whatever clip is set.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return Rgb{};
    const BYTE* p = &m_pixels[(static_cast<size_t>(y) * m_width + x) * kBytesPerPixel];
    return Rgb{p[0], p[1], p[2]};
}

void Canvas::SetClip(const RECT& clip)
{
    m_clip.left = std::clamp<LONG>(clip.left, 0, m_width);
    m_clip.top = std::clamp<LONG>(clip.top, 0, m_height);
    // Right and bottom are clamped from the new left and top, so an inverted or outlying rectangle
    // becomes an empty clip, not a negative one. On a canvas 100 wide, left 120 and right 50 both
    // become 100.
    m_clip.right = std::clamp<LONG>(clip.right, m_clip.left, m_width);
    m_clip.bottom = std::clamp<LONG>(clip.bottom, m_clip.top, m_height);
}

void Canvas::ResetClip()
{
    m_clip = RECT{0, 0, m_width, m_height};
}

bool Canvas::InClip(long long x, long long y) const
{
    return x >= m_clip.left && x < m_clip.right && y >= m_clip.top && y < m_clip.bottom;
}

bool Canvas::ClipRect(const RECT& rect, RECT& clipped) const
{
    clipped.left = std::max(rect.left, m_clip.left);
    clipped.top = std::max(rect.top, m_clip.top);
    clipped.right = std::min(rect.right, m_clip.right);
    clipped.bottom = std::min(rect.bottom, m_clip.bottom);
    return clipped.left < clipped.right && clipped.top < clipped.bottom;
}

void Canvas::FillRect(const RECT& rect, Rgb colour)
{
    RECT area;
    if (!ClipRect(rect, area))
        return;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            BYTE* p = At(x, y);
            p[0] = colour.r;
            p[1] = colour.g;
            p[2] = colour.b;
        }
    }
}

void Canvas::FrameRect(const RECT& rect, Rgb colour, int thickness)
{
    // An empty or inverted rectangle has no border, and must stop here because the strips below
    // are built from single edges.
    if (rect.left >= rect.right || rect.top >= rect.bottom || thickness <= 0)
        return;
    // Edges computed in 64 bits: a rectangle near the ends of the range must
    // not overflow.
    const long long t = thickness;
    auto edge = [](long long v) { return static_cast<LONG>(std::clamp<long long>(v, INT32_MIN, INT32_MAX)); };
    FillRect(RECT{rect.left, rect.top, rect.right, edge(rect.top + t)}, colour);
    FillRect(RECT{rect.left, edge(rect.bottom - t), rect.right, rect.bottom}, colour);
    FillRect(RECT{rect.left, rect.top, edge(rect.left + t), rect.bottom}, colour);
    FillRect(RECT{edge(rect.right - t), rect.top, rect.right, rect.bottom}, colour);
}

void Canvas::InvertRect(const RECT& rect)
{
    // Inverting the same area twice under the same clip restores it, since 255 - (255 - v) is v.
    RECT area;
    if (!ClipRect(rect, area))
        return;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            BYTE* p = At(x, y);
            for (int i = 0; i < kBytesPerPixel; ++i)
                p[i] = static_cast<BYTE>(kFullAlpha - p[i]);
        }
    }
}

void Canvas::Line(int x0, int y0, int x1, int y1, Rgb colour)
{
    // Cut the line to the clip first (Liang-Barsky), so that a line with far
    // away ends costs only the pixels it draws.
    const double dx = static_cast<double>(x1) - x0;
    const double dy = static_cast<double>(y1) - y0;
    double t0 = 0.0;
    double t1 = 1.0;
    const double p[4] = {-dx, dx, -dy, dy};
    // Distances from the start point to the four clip sides; right and bottom are exclusive, hence
    // the - 1. With a clip of 0 to 100, a line from x -50 to 150 gets t0 = 50 / 200 and t1 = 149 /
    // 200, so it is drawn from x 0 to 99.
    const double q[4] = {static_cast<double>(x0) - m_clip.left, static_cast<double>(m_clip.right) - 1 - x0,
                         static_cast<double>(y0) - m_clip.top, static_cast<double>(m_clip.bottom) - 1 - y0};
    for (int i = 0; i < 4; ++i) {
        // The line runs parallel to this side: it is either wholly outside it or not limited by
        // it, and dividing by zero is avoided.
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return;
            continue;
        }
        const double r = q[i] / p[i];
        // A negative p means the line enters across this side, so it can only raise t0; a positive
        // one means it leaves, so it can only lower t1.
        if (p[i] < 0.0)
            t0 = std::max(t0, r);
        else
            t1 = std::min(t1, r);
    }
    if (t0 > t1)
        return;
    int ax = static_cast<int>(std::lround(x0 + t0 * dx));
    int ay = static_cast<int>(std::lround(y0 + t0 * dy));
    const int bx = static_cast<int>(std::lround(x0 + t1 * dx));
    const int by = static_cast<int>(std::lround(y0 + t1 * dy));
    // Bresenham between the cut ends; each pixel is still checked.
    const int sx = ax < bx ? 1 : -1;
    const int sy = ay < by ? 1 : -1;
    const int ddx = std::abs(bx - ax);
    const int ddy = -std::abs(by - ay);
    int err = ddx + ddy;
    for (;;) {
        BlendPixel(ax, ay, colour, kFullAlpha);
        if (ax == bx && ay == by)
            break;
        // ddy is zero or negative, so err weighs both axes at once; both steps may be taken in one
        // round, which gives a diagonal move.
        const int e2 = 2 * err;
        if (e2 >= ddy) {
            err += ddy;
            ax += sx;
        }
        if (e2 <= ddx) {
            err += ddx;
            ay += sy;
        }
    }
}

void Canvas::BlendPixel(int x, int y, Rgb colour, BYTE alpha)
{
    if (!InClip(x, y) || alpha == 0)
        return;
    BYTE* p = At(x, y);
    const BYTE src[3] = {colour.r, colour.g, colour.b};
    // Adding 127 before the division rounds to nearest. Colour 200 over 100 at alpha 128 gives
    // (25600 + 12700 + 127) / 255 = 150.
    for (int i = 0; i < kBytesPerPixel; ++i)
        p[i] = static_cast<BYTE>((src[i] * alpha + p[i] * (kFullAlpha - alpha) + kFullAlpha / 2) / kFullAlpha);
}

Canvas::ClipScope::ClipScope(Canvas& canvas, const RECT& clip) : m_canvas(canvas), m_saved(canvas.Clip())
{
    RECT narrowed;
    // Without overlap ClipRect may leave an inverted rectangle, so an empty one at the saved
    // corner is used. Cutting against the current clip means nested scopes can only shrink it;
    // they must end in reverse order for the restore to be right.
    if (!canvas.ClipRect(clip, narrowed))
        narrowed = RECT{m_saved.left, m_saved.top, m_saved.left, m_saved.top};
    canvas.SetClip(narrowed);
}

Canvas::ClipScope::~ClipScope()
{
    m_canvas.SetClip(m_saved);
}

} // namespace hvr::host
