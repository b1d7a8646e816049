#pragma once
// PngWriter: writes a canvas as an 8-bit RGB PNG. The file is written whole:
// into a temporary file beside it, which then takes the file's name, so that
// a reader never sees half a picture and a failed write leaves the old file.

#include "pagehost/snapshot/Canvas.h"

#include <string>

namespace hvr::host {

class PngWriter {
public:
    // True when the file was written; false (with a debug line) otherwise.
    static bool Write(const std::string& linuxPath, const Canvas& canvas);

private:
    static bool WriteTo(int fd, const std::string& tempPath, const Canvas& canvas);
};

} // namespace hvr::host
