#pragma once
// Helpers of the snapshot tests: controls made by hand, a scratch folder, and
// a PNG read back with libpng.

#include "pagehost/controls/ControlState.h"
#include "pagehost/snapshot/Canvas.h"

#include <string>
#include <vector>

namespace hvr::host::test {

ControlState MakeControl(const char* kind, UINT id, RECT rect, std::u16string text = {});

// A fresh folder under the temporary folder, removed with everything in it.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return m_path; }
    std::string File(const std::string& name) const { return m_path + "/" + name; }
    std::vector<std::string> Names() const;

private:
    std::string m_path;
};

struct PngPicture {
    bool read = false;
    int width = 0;
    int height = 0;
    std::vector<BYTE> rgb;

    Rgb At(int x, int y) const;
};

PngPicture ReadPng(const std::string& path);

// How many pixels of the rectangle (within the canvas) have that colour, or
// differ from it.
int CountColour(const Canvas& canvas, const RECT& rect, Rgb colour);
int CountOther(const Canvas& canvas, const RECT& rect, Rgb colour);

} // namespace hvr::host::test
