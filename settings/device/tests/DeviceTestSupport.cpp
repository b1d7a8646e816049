#include "settings/device/tests/DeviceTestSupport.h"

#include "common/SvcBinder.h"
#include "host/ICommSvc.h"
#include "host/ISvcEvents.h"
#include "host/ServiceIds.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;

namespace devicetest {

namespace {

// RECT holds edges, so the size is a difference: left 238 and right 286 give a width of 48.
Box ToBox(const RECT& r)
{
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

} // namespace

std::unique_ptr<hvr::pagetest::PageFixture> MakeFixture(const Setup& setup)
{
    hvr::pagetest::PageFixtureOptions options;
    options.dataFiles = configdecktest::DataFiles(setup.systemLayout);
    // Appended after the standard files, because a later file replaces an earlier one of the same
    // name.
    options.dataFiles.insert(options.dataFiles.end(), setup.extraFiles.begin(), setup.extraFiles.end());
    options.script = setup.script;
    options.plugin.bPageDeletesItself = true;
    return std::make_unique<hvr::pagetest::PageFixture>(kPlugin, options);
}

std::string WriteCountryFile(const std::vector<std::pair<std::u16string, std::u16string>>& entries)
{
    std::u16string text = u"[CountryName]\r\n";
    for (const auto& [key, value] : entries)
        text += key + u"=" + value + u"\r\n";
    text += u"[-CountryName-]\r\n";
    std::string bytes;
    // Low byte first and no byte-order mark: u'[' (0x5B) becomes the bytes 5B 00.
    for (char16_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>((c >> 8) & 0xFF);
    }
    return WriteDataFile("CountryName.lng", bytes);
}

std::vector<BYTE> Words(const std::vector<INT>& words)
{
    std::vector<BYTE> block;
    for (INT word : words) {
        // Shifting the unsigned value keeps negative words well defined; -1 becomes four bytes of
        // 255.
        const UINT value = static_cast<UINT>(word);
        for (int shift = 0; shift < 32; shift += 8)
            block.push_back(static_cast<BYTE>((value >> shift) & 0xFF));
    }
    return block;
}

Box CtrlBox(const hvr::pagetest::PageFixture& f, UINT ctrlId)
{
    const hvr::host::ControlState* state = f.State(ctrlId);
    return state ? ToBox(state->rect) : Box{-1, -1, -1, -1};
}

Box TextBox(const hvr::pagetest::PageFixture& f, UINT ctrlId)
{
    const hvr::host::ControlState* state = f.State(ctrlId);
    return state ? ToBox(state->textRect) : Box{-1, -1, -1, -1};
}

std::vector<int> Images(const hvr::pagetest::PageFixture& f, UINT ctrlId)
{
    const hvr::host::ControlState* state = f.State(ctrlId);
    return state ? state->images : std::vector<int>{};
}

std::u16string Text(const hvr::pagetest::PageFixture& f, UINT ctrlId)
{
    const hvr::host::ControlState* state = f.State(ctrlId);
    return state ? state->text : std::u16string();
}

size_t CountCalls(const std::string& call)
{
    size_t count = 0;
    for (const std::string& entry : hvr::SvcCore::Instance().Calls())
        if (entry == call)
            ++count;
    return count;
}

} // namespace devicetest
