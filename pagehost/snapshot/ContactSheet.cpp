/*
 * Collects reduced copies of snapshots and lays them out in captioned grids, one canvas per sheet.
 * Add shrinks a picture at once, so the full-size canvas need not be kept. Render takes a sheet's
 * run of entries, sizes every cell to the largest thumbnail among them and draws caption, picture
 * and frame for each; Write passes that canvas to PngWriter. SheetCount bounds the sheet numbers
 * that Render and Write accept.
 */
#include "pagehost/snapshot/ContactSheet.h"

#include "pagehost/snapshot/PngWriter.h"
#include "pagehost/snapshot/SnapshotPainter.h"
#include "pagehost/snapshot/TextRenderer.h"

#include <algorithm>
#include <string_view>

namespace hvr::host {

namespace {

constexpr Rgb kSheetBackground = {40, 42, 48};
constexpr Rgb kCaption = {236, 236, 236};
constexpr Rgb kFrame = {110, 116, 130};
constexpr UINT kCaptionFormat = kTextFormatVCenter | kTextFormatSingleLine;

// Widens char by char without decoding, which is right for ASCII only.
std::u16string Utf16(std::string_view ascii)
{
    return std::u16string(ascii.begin(), ascii.end());
}

} // namespace

Canvas ContactSheet::Shrink(const Canvas& picture)
{
    // An odd last column or row is dropped: a width of 5 gives 2. The minimum of 1 keeps a
    // one-pixel side from giving an empty canvas; the block's missing pixels then read as black.
    const int width = std::max(1, picture.Width() / kScale);
    const int height = std::max(1, picture.Height() / kScale);
    Canvas thumb(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int r = 0;
            int g = 0;
            int b = 0;
            for (int dy = 0; dy < kScale; ++dy) {
                for (int dx = 0; dx < kScale; ++dx) {
                    const Rgb p = picture.Pixel(x * kScale + dx, y * kScale + dy);
                    r += p.r;
                    g += p.g;
                    b += p.b;
                }
            }
            // Each thumbnail pixel is the mean of its kScale x kScale block, rounded down per
            // channel.
            constexpr int kCount = kScale * kScale;
            thumb.FillRect(RECT{x, y, x + 1, y + 1}, Rgb{static_cast<BYTE>(r / kCount), static_cast<BYTE>(g / kCount),
                                                         static_cast<BYTE>(b / kCount)});
        }
    }
    return thumb;
}

void ContactSheet::Add(const std::string& name, const Canvas& picture)
{
    if (picture.Empty())
        return;
    m_entries.push_back(Entry{name, Shrink(picture)});
}

size_t ContactSheet::SheetCount() const
{
    // Division rounded up: 12 entries give 23 / 12 = 1 sheet, 13 give 24 / 12 = 2, and none give
    // 11 / 12 = 0.
    return (m_entries.size() + kTilesPerSheet - 1) / kTilesPerSheet;
}

std::string ContactSheet::FileName(const std::string& stem, size_t sheet) const
{
    if (SheetCount() <= 1)
        return stem + ".png";
    return stem + "-" + std::to_string(sheet + 1) + ".png";
}

Canvas ContactSheet::Render(size_t sheet) const
{
    if (sheet >= SheetCount())
        return Canvas(0, 0);
    const size_t first = sheet * kTilesPerSheet;
    // The last sheet may be partly filled. The check above ensures that first lies below the entry
    // count, so the subtraction cannot wrap.
    const size_t count = std::min(kTilesPerSheet, m_entries.size() - first);
    int cellWidth = 0;
    int cellHeight = 0;
    for (size_t i = first; i < first + count; ++i) {
        cellWidth = std::max(cellWidth, m_entries[i].thumb.Width());
        cellHeight = std::max(cellHeight, m_entries[i].thumb.Height());
    }
    // A short sheet shrinks to what it holds: two 512 x 300 thumbnails need 12 + 2 * 524 = 1060 by
    // 12 + 338 = 350 pixels.
    const int columns = static_cast<int>(std::min<size_t>(kColumns, count));
    const int rows = static_cast<int>((count + kColumns - 1) / kColumns);
    const int slotHeight = kCaptionHeight + cellHeight + kGap;
    Canvas canvas(kGap + columns * (cellWidth + kGap), kGap + rows * slotHeight, kSheetBackground);
    TextRenderer text;
    for (size_t i = 0; i < count; ++i) {
        const Entry& entry = m_entries[first + i];
        // Tiles run left to right, then down: with those thumbnails, tile 4 is in column 1 of row
        // 1, at left 12 + 524 = 536 and top 12 + 338 = 350.
        const int left = kGap + static_cast<int>(i % kColumns) * (cellWidth + kGap);
        const int top = kGap + static_cast<int>(i / kColumns) * slotHeight;
        text.DrawText(canvas, Utf16(entry.name), RECT{left, top, left + cellWidth, top + kCaptionHeight},
                      kCaptionFormat, kCaption, kCaptionPixelSize);
        const int pictureTop = top + kCaptionHeight;
        for (int y = 0; y < entry.thumb.Height(); ++y)
            for (int x = 0; x < entry.thumb.Width(); ++x)
                canvas.FillRect(RECT{left + x, pictureTop + y, left + x + 1, pictureTop + y + 1},
                                entry.thumb.Pixel(x, y));
        // The frame lies one pixel outside the picture, so it covers none of it; it uses the gap
        // and the caption's last row.
        canvas.FrameRect(
            RECT{left - 1, pictureTop - 1, left + entry.thumb.Width() + 1, pictureTop + entry.thumb.Height() + 1},
            kFrame);
    }
    return canvas;
}

bool ContactSheet::Write(size_t sheet, const std::string& linuxPath) const
{
    if (sheet >= SheetCount())
        return false;
    return PngWriter::Write(linuxPath, Render(sheet));
}

} // namespace hvr::host
