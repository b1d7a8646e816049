#pragma once
// ContactSheet: the snapshots of one run side by side, each at half size with
// its name above it: the pictures a person opens first. A sheet holds at
// most kTilesPerSheet of them (kColumns x kRows, 1584 x 1364 pixels for the
// 1024 x 600 screen), so that each opens at once; a longer run gets more
// sheets, in the order of its snapshots.

#include "pagehost/snapshot/Canvas.h"

#include <string>
#include <vector>

namespace hvr::host {

class ContactSheet {
public:
    static constexpr int kColumns = 3;
    static constexpr int kRows = 4;
    static constexpr size_t kTilesPerSheet = kColumns * kRows;
    static constexpr int kScale = 2;
    static constexpr int kGap = 12;
    static constexpr int kCaptionHeight = 26;
    static constexpr int kCaptionPixelSize = 16;

    // A snapshot of the run (drawn at 1 / kScale).
    void Add(const std::string& name, const Canvas& picture);
    size_t Count() const { return m_entries.size(); }
    // The sheets the snapshots fill (0 without any).
    size_t SheetCount() const;
    // A sheet's file name: "STEM.png" when there is one sheet, else
    // "STEM-1.png", "STEM-2.png", ... (sheet counts from 0).
    std::string FileName(const std::string& stem, size_t sheet) const;
    // Writes a sheet; false when there is no such sheet or it cannot be
    // written.
    bool Write(size_t sheet, const std::string& linuxPath) const;
    // A sheet as a canvas (empty when there is no such sheet).
    Canvas Render(size_t sheet) const;

private:
    struct Entry {
        std::string name;
        Canvas thumb;
    };
    static Canvas Shrink(const Canvas& picture);

    std::vector<Entry> m_entries;
};

} // namespace hvr::host
