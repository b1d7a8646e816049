/*
 * Sets up the page fixture for the connectivity tests and wraps what they read from it and feed
 * into it. MakeFixture collects the data files and options, builds the fixture and then adds the
 * flash folders. The control read-outs go through the fixture's State and return a fallback value
 * when it has none for the id. Utf16 and IniBytes build file contents that can be compared with
 * ReadBytes. Network records pass through NetworkBlock into the service's data, while WifiReport
 * raises a report and pumps the fixture.
 */
#include "settings/connect/tests/ConnectTestSupport.h"

#include "services/core/SvcCore.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace connecttest {
namespace {

constexpr const char* kConnectFiles[] = {
    "NetWorkSet.xml", "WifikSet.xml", "ie.lng", "NetWorkPage.QSkin", "3GCountryInfo.ini", "CN3G.ini", "DE3G.ini",
    "Wallpaper.QSkin", "WallpaperMini.QSkin", "SettingBkground.QSkin", "ShotCupSet.qskin", "ShotCupLang.lng", "SettingLogo.QSkin", "CarLogos.qskin",
};

// Slot n is stored under id 256 + n, so slot 3 goes to 259.
constexpr DWORD kNetworkSlotBase = 256;

} // namespace

std::unique_ptr<hvr::pagetest::PageFixture> MakeFixture(const Setup& setup)
{
    hvr::pagetest::PageFixtureOptions options;
    options.dataFiles = configdecktest::DataFiles();
    const fs::path data = CONFIGDECK_DATA_DIR;
    for (const char* name : kConnectFiles)
        options.dataFiles.push_back((data / name).string());
    options.dataFiles.insert(options.dataFiles.end(), setup.extraFiles.begin(), setup.extraFiles.end());
    options.script = setup.script;
    options.plugin.bPageDeletesItself = true;
    auto f = std::make_unique<hvr::pagetest::PageFixture>(kPlugin, options);
    // The folders have to wait until the fixture exists, since Root() comes from it. A failure to
    // create one is not reported here.
    std::error_code error;
    if (setup.hvrFlash)
        fs::create_directories(fs::path(f->Root()) / "HVRFlash", error);
    if (setup.nandFlash)
        fs::create_directories(fs::path(f->Root()) / "NANDFlash", error);
    return f;
}

// A control without state and one with empty text both give an empty string, so a test that must
// tell them apart needs another check.
std::u16string Text(const hvr::pagetest::PageFixture& f, UINT ctrlId)
{
    const hvr::host::ControlState* state = f.State(ctrlId);
    return state ? state->text : std::u16string();
}

std::vector<std::u16string> Rows(const hvr::pagetest::PageFixture& f, UINT listId)
{
    std::vector<std::u16string> rows;
    const hvr::host::ControlState* state = f.State(listId);
    if (!state)
        return rows;
    for (const auto& cells : state->list.rows) {
        std::u16string row;
        // The separator goes before every cell but the first: "Net1" and "x" give "Net1 | x". A
        // row without cells still adds an empty string, which keeps the indexes in step with the
        // list.
        for (size_t i = 0; i < cells.size(); ++i)
            row += (i ? u" | " : u"") + cells[i].text;
        rows.push_back(row);
    }
    return rows;
}

int CurrentRow(const hvr::pagetest::PageFixture& f, UINT listId)
{
    const hvr::host::ControlState* state = f.State(listId);
    // -2 marks a missing control, so it cannot be mistaken for a row index.
    return state ? state->list.nCurrent : -2;
}

std::vector<int> Images(const hvr::pagetest::PageFixture& f, UINT ctrlId)
{
    const hvr::host::ControlState* state = f.State(ctrlId);
    return state ? state->images : std::vector<int>{};
}

// Writes the low byte first whatever the machine's byte order: u'A' becomes 41 00. A surrogate
// pair is written as its two units.
std::string Utf16(const std::u16string& text)
{
    std::string bytes;
    for (char16_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>((c >> 8) & 0xFF);
    }
    return bytes;
}

std::string IniBytes(
    const std::vector<std::pair<std::u16string, std::vector<std::pair<std::u16string, std::u16string>>>>& sections)
{
    std::u16string text;
    for (const auto& [name, entries] : sections) {
        text += u"[" + name + u"]\r\n";
        for (const auto& [key, value] : entries)
            text += key + u"=" + value + u"\r\n";
        // Each section also gets a closing line: section A with k=1 gives [A], k=1 and [-A-], each
        // ended by CR LF. Sections and keys keep the order given.
        text += u"[-" + name + u"-]\r\n";
    }
    return Utf16(text);
}

std::string ReadBytes(const std::string& path)
{
    // Binary mode keeps line ends and zero bytes as they are, which byte comparisons of UTF-16
    // text need.
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return {};
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool Exists(const std::string& path)
{
    std::error_code error;
    return fs::exists(path, error);
}

LISTWIFIITEMINFO Network(INT index, const std::u16string& ssid, INT saved, INT authMode, INT privacy, INT rssi)
{
    LISTWIFIITEMINFO record = {};
    record.nIndex = index;
    // At most kWifiTextChars - 1 units are copied, so a longer name is cut and the zeroed record
    // still supplies the terminator.
    std::memcpy(record.tchSSID, ssid.data(), sizeof(char16_t) * std::min<size_t>(ssid.size(), kWifiTextChars - 1));
    record.bSaved = saved;
    record.nAuthMode = authMode;
    record.nPrivacy = privacy;
    record.nRssi = rssi;
    return record;
}

std::vector<BYTE> NetworkBlock(const LISTWIFIITEMINFO& record)
{
    std::vector<BYTE> block(sizeof(record));
    std::memcpy(block.data(), &record, sizeof(record));
    return block;
}

void AddNetwork(hvr::pagetest::PageFixture& f, DWORD slot, const LISTWIFIITEMINFO& record)
{
    f.Services().SetData(u"WlanSvc", kNetworkSlotBase + slot, NetworkBlock(record));
}

// The value is passed on as a plain number. When it is a record's address, the caller has to keep
// that record alive while the report is handled.
void WifiReport(hvr::pagetest::PageFixture& f, UINT code, LPARAM value)
{
    f.Services().Raise(u"WlanSvc", code, hvr::SvcData::Value(value));
    f.Pump();
}

} // namespace connecttest
