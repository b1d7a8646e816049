// Checks of the user's picture files.

#include "settings/connect/PictureFiles.h"

#include "platform/FileApi.h"
#include "platform/KernelObject.h"

#include <cstring>

namespace settings::connect {
namespace {

// The Bmp...At offsets count from the start of the information header, not of the file, because
// BmpFits reads the two headers into separate buffers. Width at 4 is therefore byte 18 of the
// file.
constexpr size_t kBmpFileHeader = 14;
constexpr size_t kBmpInfoHeader = 40;
constexpr size_t kBmpWidthAt = 4;
constexpr size_t kBmpHeightAt = 8;
constexpr size_t kBmpBitsAt = 14;
constexpr BYTE kBmpMagic[] = {0x42, 0x4D};

// Just enough to cover the height, whose four bytes start at 20. Unlike the bitmap offsets, the
// PNG ones count from the start of the file.
constexpr size_t kPngHead = 24;
constexpr BYTE kPngMagic[] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
constexpr size_t kPngWidthAt = 16;
constexpr size_t kPngHeightAt = 20;

WCHAR Lower(WCHAR c)
{
    return c >= u'A' && c <= u'Z' ? static_cast<WCHAR>(c - u'A' + u'a') : c;
}

// Reads exactly count bytes; false on a short read.
bool ReadExactly(HANDLE file, BYTE* buffer, size_t count)
{
    DWORD read = 0;
    return ReadFile(file, buffer, static_cast<DWORD>(count), &read, nullptr) && read == count;
}

// memcpy avoids an unaligned read and takes the bytes in the machine's own order, so this relies
// on a little-endian target. The signed result keeps a negative height: 20 FE FF FF gives -480.
INT ReadLe32(const BYTE* p)
{
    UINT value = 0;
    std::memcpy(&value, p, sizeof(value));
    return static_cast<INT>(value);
}

UINT ReadBe32(const BYTE* p)
{
    // Each byte is widened to UINT before its shift, so a first byte of 0x80 or more cannot
    // overflow a signed int. 00 00 03 20 gives 800.
    return (UINT{p[0]} << 24) | (UINT{p[1]} << 16) | (UINT{p[2]} << 8) | UINT{p[3]};
}

bool BmpFits(HANDLE file, int width, int height, int bitsA, int bitsB)
{
    BYTE head[kBmpFileHeader];
    BYTE info[kBmpInfoHeader];
    if (!ReadExactly(file, head, sizeof(head)) || std::memcmp(head, kBmpMagic, sizeof(kBmpMagic)) != 0)
        return false;
    // Continues where the first read stopped, so the file header has to be read first, in full.
    if (!ReadExactly(file, info, sizeof(info)))
        return false;
    const int bits = info[kBmpBitsAt] | (info[kBmpBitsAt + 1] << 8);
    return (bits == bitsA || bits == bitsB) && ReadLe32(info + kBmpWidthAt) == width &&
           ReadLe32(info + kBmpHeightAt) == height;
}

bool PngFits(HANDLE file, int width, int height)
{
    BYTE head[kPngHead];
    if (!ReadExactly(file, head, sizeof(head)) || std::memcmp(head, kPngMagic, sizeof(kPngMagic)) != 0)
        return false;
    return ReadBe32(head + kPngWidthAt) == static_cast<UINT>(width) &&
           ReadBe32(head + kPngHeightAt) == static_cast<UINT>(height);
}

} // namespace

std::u16string GetFileExt(const std::u16string& path)
{
    const size_t dot = path.rfind(u'.');
    return dot == std::u16string::npos ? std::u16string() : path.substr(dot + 1);
}

bool HasExt(const std::u16string& path, const WCHAR* ext)
{
    const std::u16string own = GetFileExt(path);
    size_t i = 0;
    for (; ext[i]; ++i)
        if (i >= own.size() || Lower(own[i]) != Lower(ext[i]))
            return false;
    // The loop ends with ext, so a longer extension is caught only here: "bmpx" matches three
    // letters, but 3 is not 4.
    return i == own.size();
}

std::u16string FileNameOf(const std::u16string& path)
{
    const size_t slash = path.rfind(u'\\');
    return slash == std::u16string::npos ? path : path.substr(slash + 1);
}

bool IsPictureOf(const std::u16string& path, int width, int height, int bitsA, int bitsB)
{
    const bool bmp = HasExt(path, u"bmp");
    const bool png = HasExt(path, u"png");
    if (!bmp && !png)
        return false;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    // The result is held so that the handle is closed whether or not the picture fits. bitsA and
    // bitsB play no part for a PNG.
    const bool fits = bmp ? BmpFits(file, width, height, bitsA, bitsB) : PngFits(file, width, height);
    CloseHandle(file);
    return fits;
}

} // namespace settings::connect
