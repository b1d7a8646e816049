#pragma once
// Canvas: an RGB pixel buffer (three bytes a pixel, rows top to bottom) with
// the few drawing operations the snapshots need. Every operation is clipped
// to the current clip rectangle, which never reaches beyond the buffer, so
// no rectangle or line, however far off or inverted, writes outside it.

#include "platform/Types.h"

#include <vector>

namespace hvr::host {

struct Rgb {
    BYTE r = 0;
    BYTE g = 0;
    BYTE b = 0;
    bool operator==(const Rgb&) const = default;
};

// The colour a page gives as a COLORREF.
Rgb RgbFromColorref(COLORREF colour);

class Canvas {
public:
    static constexpr int kMaxSide = 8192;
    static constexpr int kBytesPerPixel = 3;

    // A size outside 1..kMaxSide gives an empty canvas (with a debug line).
    Canvas(int width, int height, Rgb fill = {});

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool Empty() const { return m_width == 0 || m_height == 0; }
    const std::vector<BYTE>& Pixels() const { return m_pixels; }
    int Stride() const { return m_width * kBytesPerPixel; }

    // The pixel at (x, y); black outside the canvas.
    Rgb Pixel(int x, int y) const;

    // The clip is the given rectangle within the canvas; Reset: the canvas.
    void SetClip(const RECT& clip);
    void ResetClip();
    const RECT& Clip() const { return m_clip; }
    bool InClip(long long x, long long y) const;

    void FillRect(const RECT& rect, Rgb colour);
    // The border of the rectangle, thickness pixels wide, inside it.
    void FrameRect(const RECT& rect, Rgb colour, int thickness = 1);
    void InvertRect(const RECT& rect);
    void Line(int x0, int y0, int x1, int y1, Rgb colour);
    // Mixes the colour into the pixel by alpha (0: unchanged, 255: colour).
    void BlendPixel(int x, int y, Rgb colour, BYTE alpha);

    // Narrows the clip to a rectangle for its lifetime, then restores it.
    class ClipScope {
    public:
        ClipScope(Canvas& canvas, const RECT& clip);
        ~ClipScope();
        ClipScope(const ClipScope&) = delete;
        ClipScope& operator=(const ClipScope&) = delete;

    private:
        Canvas& m_canvas;
        RECT m_saved;
    };

private:
    // The part of the rectangle inside the clip; false when nothing is.
    bool ClipRect(const RECT& rect, RECT& clipped) const;
    BYTE* At(int x, int y) { return &m_pixels[(static_cast<size_t>(y) * m_width + x) * kBytesPerPixel]; }

    int m_width = 0;
    int m_height = 0;
    RECT m_clip = {};
    std::vector<BYTE> m_pixels;
};

} // namespace hvr::host
