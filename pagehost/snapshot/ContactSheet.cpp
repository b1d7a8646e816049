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

std::u16string Utf16(std::string_view ascii)
{
    return std::u16string(ascii.begin(), ascii.end());
}

} // namespace

Canvas ContactSheet::Shrink(const Canvas& picture)
{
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

Canvas ContactSheet::Render() const
{
    if (m_entries.empty())
        return Canvas(0, 0);
    int cellWidth = 0;
    int cellHeight = 0;
    for (const Entry& entry : m_entries) {
        cellWidth = std::max(cellWidth, entry.thumb.Width());
        cellHeight = std::max(cellHeight, entry.thumb.Height());
    }
    const int columns = std::min<int>(kColumns, static_cast<int>(m_entries.size()));
    const int rows = static_cast<int>((m_entries.size() + kColumns - 1) / kColumns);
    const int slotHeight = kCaptionHeight + cellHeight + kGap;
    Canvas sheet(kGap + columns * (cellWidth + kGap), kGap + rows * slotHeight, kSheetBackground);
    TextRenderer text;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const Entry& entry = m_entries[i];
        const int left = kGap + static_cast<int>(i % kColumns) * (cellWidth + kGap);
        const int top = kGap + static_cast<int>(i / kColumns) * slotHeight;
        text.DrawText(sheet, Utf16(entry.name), RECT{left, top, left + cellWidth, top + kCaptionHeight}, kCaptionFormat,
                      kCaption, kCaptionPixelSize);
        const int pictureTop = top + kCaptionHeight;
        for (int y = 0; y < entry.thumb.Height(); ++y)
            for (int x = 0; x < entry.thumb.Width(); ++x)
                sheet.FillRect(RECT{left + x, pictureTop + y, left + x + 1, pictureTop + y + 1}, entry.thumb.Pixel(x, y));
        sheet.FrameRect(RECT{left - 1, pictureTop - 1, left + entry.thumb.Width() + 1, pictureTop + entry.thumb.Height() + 1},
                        kFrame);
    }
    return sheet;
}

bool ContactSheet::Write(const std::string& linuxPath) const
{
    if (m_entries.empty())
        return false;
    return PngWriter::Write(linuxPath, Render());
}

} // namespace hvr::host
