/*
 * Draws on small canvases, then counts or reads pixels to pin down how clipping, size limits and
 * blending behave. Each test starts from a fresh canvas filled with one colour, so a pixel of
 * another colour was put there by the call under test. Rectangles are half-open, and the expected
 * counts come from intersecting the drawn rectangle with the clip.
 */
#include "pagehost/snapshot/Canvas.h"
#include "pagehost/snapshot/tests/SnapshotTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>

namespace hvr::host::test {

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;
constexpr Rgb kPaper = {10, 20, 30};
constexpr Rgb kInk = {200, 100, 50};
constexpr RECT kClip = {8, 8, 56, 40};

// Widened to long long because the cases reach INT_MIN and INT_MAX, whose difference overflows an
// int. Both sides are tested before multiplying: for {30, 30, 10, 10} against kClip they are -20
// and -20, and the product alone would give 400.
long long Overlap(const RECT& a, const RECT& b)
{
    const long long w = std::min<long long>(a.right, b.right) - std::max<long long>(a.left, b.left);
    const long long h = std::min<long long>(a.bottom, b.bottom) - std::max<long long>(a.top, b.top);
    return w > 0 && h > 0 ? w * h : 0;
}

} // namespace

TEST(SnapshotCanvas, DrawingNeverLeavesTheClip)
{
    struct Case {
        const char* name;
        RECT rect;
    } cases[] = {
        {"inside", {10, 10, 20, 20}},
        {"across the clip's corner", {-5, -5, 12, 12}},
        {"left of the canvas", {-100, 10, -1, 20}},
        {"below the canvas", {10, 500, 20, 600}},
        {"inverted", {30, 30, 10, 10}},
        {"inverted across", {60, 45, -60, -45}},
        {"whole range", {INT_MIN, INT_MIN, INT_MAX, INT_MAX}},
        {"ends of the range", {INT_MAX - 1, INT_MIN, INT_MAX, INT_MIN + 1}},
        {"empty", {12, 12, 12, 30}},
    };
    using Op = std::function<void(Canvas&, const RECT&)>;
    // One rectangle feeds every operation: the line runs from corner to corner, and the blend
    // touches just the left top point.
    const std::pair<const char*, Op> ops[] = {
        {"fill", [](Canvas& c, const RECT& r) { c.FillRect(r, kInk); }},
        {"frame", [](Canvas& c, const RECT& r) { c.FrameRect(r, kInk, 3); }},
        {"invert", [](Canvas& c, const RECT& r) { c.InvertRect(r); }},
        {"line", [](Canvas& c, const RECT& r) { c.Line(r.left, r.top, r.right, r.bottom, kInk); }},
        {"blend", [](Canvas& c, const RECT& r) { c.BlendPixel(r.left, r.top, kInk, 255); }},
    };
    for (const Case& c : cases) {
        for (const auto& [opName, op] : ops) {
            SCOPED_TRACE(std::string(c.name) + " / " + opName);
            Canvas canvas(kWidth, kHeight, kPaper);
            canvas.SetClip(kClip);
            op(canvas, c.rect);
            // Outside the clip: untouched.
            const RECT all = {0, 0, kWidth, kHeight};
            const int changed = CountOther(canvas, all, kPaper);
            EXPECT_EQ(CountOther(canvas, kClip, kPaper), changed);
            // An inverted rectangle overlaps nothing, yet a line between its corners can still
            // cross the clip. Such a line sets at most one pixel per step along its longer axis,
            // hence the extra max(48, 32) = 48.
            EXPECT_LE(changed, Overlap(c.rect, kClip) + std::max(kClip.right - kClip.left, kClip.bottom - kClip.top));
        }
    }
}

TEST(SnapshotCanvas, FillCoversExactlyTheVisiblePart)
{
    Canvas canvas(kWidth, kHeight, kPaper);
    canvas.SetClip(kClip);
    // The visible part is 8..30 across and 20..40 down, so 22 * 20 = 440 pixels.
    const RECT rect = {-5, 20, 30, 1000};
    canvas.FillRect(rect, kInk);
    EXPECT_EQ(CountColour(canvas, RECT{0, 0, kWidth, kHeight}, kInk), Overlap(rect, kClip));
    EXPECT_EQ(canvas.Pixel(8, 20), kInk);
    EXPECT_EQ(canvas.Pixel(29, 39), kInk);
    EXPECT_EQ(canvas.Pixel(30, 39), kPaper);
    EXPECT_EQ(canvas.Pixel(7, 20), kPaper);
}

TEST(SnapshotCanvas, LineWithFarEndsDrawsOnlyItsVisiblePixels)
{
    Canvas canvas(kWidth, kHeight, kPaper);
    // The ends lie two billion pixels apart, while the canvas shows 64 of them.
    canvas.Line(-1000000000, 20, 1000000000, 20, kInk);
    EXPECT_EQ(CountColour(canvas, RECT{0, 20, kWidth, 21}, kInk), kWidth);
    EXPECT_EQ(CountColour(canvas, RECT{0, 0, kWidth, kHeight}, kInk), kWidth);
}

TEST(SnapshotCanvas, ClipScopeNarrowsAndRestores)
{
    Canvas canvas(kWidth, kHeight, kPaper);
    {
        Canvas::ClipScope scope(canvas, RECT{4, 4, 8, 8});
        canvas.FillRect(RECT{0, 0, kWidth, kHeight}, kInk);
        {
            // A clip outside the current one leaves nothing to draw on.
            Canvas::ClipScope outside(canvas, RECT{40, 40, 50, 50});
            // An empty clip taken for no clip would let this fill wipe out the 16 ink pixels
            // counted below.
            canvas.FillRect(RECT{0, 0, kWidth, kHeight}, Rgb{});
        }
    }
    EXPECT_EQ(CountColour(canvas, RECT{0, 0, kWidth, kHeight}, kInk), 16);
    EXPECT_EQ(canvas.Clip().right, kWidth);
    EXPECT_EQ(canvas.Clip().bottom, kHeight);
}

TEST(SnapshotCanvas, SizeOutOfRangeGivesAnEmptyCanvas)
{
    for (const auto& [w, h] : {std::pair{0, 10}, {10, -1}, {Canvas::kMaxSide + 1, 10}}) {
        Canvas canvas(w, h, kPaper);
        EXPECT_TRUE(canvas.Empty());
        canvas.FillRect(RECT{0, 0, 10, 10}, kInk);
        canvas.Line(0, 0, 10, 10, kInk);
        EXPECT_EQ(canvas.Pixel(0, 0), Rgb{});
    }
}

TEST(SnapshotCanvas, BlendMixesByAlpha)
{
    Canvas canvas(4, 4, Rgb{0, 0, 0});
    canvas.BlendPixel(0, 0, Rgb{255, 255, 255}, 255);
    canvas.BlendPixel(1, 0, Rgb{255, 255, 255}, 0);
    // 255 * 128 / 255 is exactly 128; dividing by 256 instead would give 127.
    canvas.BlendPixel(2, 0, Rgb{255, 255, 255}, 128);
    EXPECT_EQ(canvas.Pixel(0, 0), (Rgb{255, 255, 255}));
    EXPECT_EQ(canvas.Pixel(1, 0), (Rgb{0, 0, 0}));
    EXPECT_EQ(canvas.Pixel(2, 0), (Rgb{128, 128, 128}));
}

} // namespace hvr::host::test
