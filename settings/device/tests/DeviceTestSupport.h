#pragma once
// What the device page tests share: ConfigDeck loaded with the settings data
// and the device pages' own data, one sub page opened, and read-outs of the
// controls and service calls.

#include "common/PageBox.h"
#include "pagehost/testing/PageFixture.h"
#include "settings/tests/ConfigDeckTestData.h"

#include <memory>
#include <string>
#include <vector>

namespace devicetest {

constexpr const char* kPlugin = "ConfigDeck.dll";

struct Setup {
    // Service script run before the plug-in is loaded.
    std::string script;
    // Extra data files (Linux paths); a later file replaces an earlier one of
    // the same name.
    std::vector<std::string> extraFiles;
    // Whether the system page's layout file is in the program folder (without
    // it the page builds its controls in code).
    bool systemLayout = false;
};

// ConfigDeck loaded as the host loads it (its closing deletes its pages);
// no sub page is open yet.
std::unique_ptr<hvr::pagetest::PageFixture> MakeFixture(const Setup& setup = {});

using configdecktest::CallsOf;
using configdecktest::Enabled;
using configdecktest::HexPayload;
using configdecktest::Shown;
using configdecktest::WriteDataFile;

// "CountryName.lng" with one section of these key=value lines (UTF-16LE, CR LF).
std::string WriteCountryFile(const std::vector<std::pair<std::u16string, std::u16string>>& entries);

// A block of int32 words, little-endian.
std::vector<BYTE> Words(const std::vector<INT>& words);

// The control's rectangle as x, y, width, height; all -1 when it is missing.
using ::Box;
Box CtrlBox(const hvr::pagetest::PageFixture& f, UINT ctrlId);
Box TextBox(const hvr::pagetest::PageFixture& f, UINT ctrlId);
std::vector<int> Images(const hvr::pagetest::PageFixture& f, UINT ctrlId);
std::u16string Text(const hvr::pagetest::PageFixture& f, UINT ctrlId);
// How many calls of the whole log equal this one.
size_t CountCalls(const std::string& call);

} // namespace devicetest
