#pragma once
// Checks of the user's picture files, by their headers: a bitmap ("BM", a
// 40-byte information header with its bits per pixel, width and signed
// height) or a PNG (its signature and the IHDR width and height).

#include "platform/Types.h"

#include <string>

namespace settings::connect {

// The text after the last '.', empty when there is none.
std::u16string GetFileExt(const std::u16string& path);
// Whether the extension is the given one, without regard to ASCII case.
bool HasExt(const std::u16string& path, const WCHAR* ext);
// The text after the last '\'.
std::u16string FileNameOf(const std::u16string& path);

// A "bmp" whose bits per pixel are one of bitsA/bitsB and whose size is
// width x height (a positive height: stored bottom-up), or a "png" of that
// size; any other extension, or a file that cannot be read, is not.
bool IsPictureOf(const std::u16string& path, int width, int height, int bitsA, int bitsB);

} // namespace settings::connect
