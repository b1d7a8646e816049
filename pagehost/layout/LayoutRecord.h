#pragma once
// Turning a layout control into the layout record that pages and the page base
// consume, with every text and array allocated the way the record's Release
// frees it (array new, and only what a non-zero count announces).

#include "host/stCtrlData.h"
#include "pagehost/layout/LayoutControl.h"

#include <string>
#include <string_view>

namespace hvr::host {

class LayoutRecord {
public:
    // Largest number of entries in one of the record's counted lists (string
    // list, language entries, commands): their counts are bytes.
    static constexpr std::size_t kMaxListEntries = 255;

    // Empty when the control fits a record; otherwise why it does not (too many
    // images, strings, language entries or commands).
    static std::string CheckLimits(const LayoutControl& control);

    // Fills a fresh (zeroed) record from a control that passed CheckLimits.
    // A record that already holds data is released first.
    static void Fill(const LayoutControl& control, stCtrlData& record);
};

} // namespace hvr::host
