/*
 * Builds control states by hand, keeps a temporary folder for a test's files and reads pixels back
 * from a PNG or a canvas. ReadPng fills a PngPicture with packed RGB rows, and At finds pixels by
 * that same layout. CountOther takes its result from CountColour, so both must clip a rectangle to
 * the canvas alike.
 */
#include "pagehost/snapshot/tests/SnapshotTestSupport.h"

#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace hvr::host::test {

ControlState MakeControl(const char* kind, UINT id, RECT rect, std::u16string text)
{
    ControlState control;
    control.kindName = kind;
    control.id = id;
    control.rect = rect;
    control.text = std::move(text);
    return control;
}

ScratchFolder::ScratchFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "snapshot-test-XXXXXX").string();
    // mkdtemp fills in the six X's in place, so the pattern is a real path only once it succeeds.
    // Otherwise m_path stays empty and the destructor removes nothing.
    if (mkdtemp(pattern.data()))
        m_path = pattern;
}

ScratchFolder::~ScratchFolder()
{
    if (m_path.empty())
        return;
    std::error_code error;
    std::filesystem::remove_all(m_path, error);
}

std::vector<std::string> ScratchFolder::Names() const
{
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(m_path, error))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

Rgb PngPicture::At(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return Rgb{};
    // Three bytes a pixel, rows without padding: in a picture 10 wide, pixel (2, 1) starts at byte
    // (1 * 10 + 2) * 3 = 36.
    const size_t at = (static_cast<size_t>(y) * width + x) * 3;
    if (at + 2 >= rgb.size())
        return Rgb{};
    return Rgb{rgb[at], rgb[at + 1], rgb[at + 2]};
}

PngPicture ReadPng(const std::string& path)
{
    PngPicture picture;
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return picture;
    // Must be set between the two libpng calls: the pixels are converted to this format, and
    // PNG_IMAGE_SIZE is worked out from it.
    image.format = PNG_FORMAT_RGB;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.rgb.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows, as At expects. If this step fails, width and
    // height are already set, so only `read` tells.
    picture.read = png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return picture;
}

int CountColour(const Canvas& canvas, const RECT& rect, Rgb colour)
{
    int count = 0;
    for (int y = std::max<LONG>(rect.top, 0); y < std::min<LONG>(rect.bottom, canvas.Height()); ++y) {
        for (int x = std::max<LONG>(rect.left, 0); x < std::min<LONG>(rect.right, canvas.Width()); ++x)
            count += canvas.Pixel(x, y) == colour ? 1 : 0;
    }
    return count;
}

int CountOther(const Canvas& canvas, const RECT& rect, Rgb colour)
{
    // On a 100 by 50 canvas, the rectangle (90, 40, 120, 60) clips to 10 by 10, so matches are
    // taken from 100. The outer max turns a rectangle wholly outside into 0 rather than a negative
    // size.
    const long long all =
        static_cast<long long>(std::max(0, std::min<int>(rect.right, canvas.Width()) - std::max<int>(rect.left, 0))) *
        std::max(0, std::min<int>(rect.bottom, canvas.Height()) - std::max<int>(rect.top, 0));
    return static_cast<int>(all) - CountColour(canvas, rect, colour);
}

} // namespace hvr::host::test
