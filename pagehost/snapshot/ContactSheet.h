#pragma once
// ContactSheet: the snapshots of one run side by side, each at half size with
// its name above it, in one PNG: the picture a person opens first.

#include "pagehost/snapshot/Canvas.h"

#include <string>
#include <vector>

namespace hvr::host {

class ContactSheet {
public:
    static constexpr int kColumns = 2;
    static constexpr int kScale = 2;
    static constexpr int kGap = 12;
    static constexpr int kCaptionHeight = 26;
    static constexpr int kCaptionPixelSize = 16;

    // A snapshot of the run (drawn at 1 / kScale).
    void Add(const std::string& name, const Canvas& picture);
    size_t Count() const { return m_entries.size(); }
    // Writes the sheet; false when it holds nothing or cannot be written.
    bool Write(const std::string& linuxPath) const;
    // The sheet as a canvas (empty when it holds nothing).
    Canvas Render() const;

private:
    struct Entry {
        std::string name;
        Canvas thumb;
    };
    static Canvas Shrink(const Canvas& picture);

    std::vector<Entry> m_entries;
};

} // namespace hvr::host
