#pragma once
// What the connectivity page tests share: ConfigDeck loaded with the settings
// data and the connectivity pages' own data (layouts, "ie.lng", skin, the
// demo operator list), the unit's flash folders, and read-outs of the
// controls, lists and files.

#include "pagehost/testing/PageFixture.h"
#include "settings/tests/ConfigDeckTestData.h"

#include "host/WifiBlocks.h"

#include <memory>
#include <string>
#include <vector>

namespace connecttest {

constexpr const char* kPlugin = "ConfigDeck.dll";

struct Setup {
    // Service script run before the plug-in is loaded.
    std::string script;
    // Extra data files (Linux paths); a later file replaces an earlier one of
    // the same name.
    std::vector<std::string> extraFiles;
    // Flash folders made in the sandbox root before a page opens.
    bool hvrFlash = true;
    bool nandFlash = false;
};

// ConfigDeck loaded as the host loads it, with the flash folders of the
// setup; no sub page is open yet.
std::unique_ptr<hvr::pagetest::PageFixture> MakeFixture(const Setup& setup = {});

using configdecktest::CallsOf;
using configdecktest::Enabled;
using configdecktest::Shown;
using configdecktest::WriteDataFile;

std::u16string Text(const hvr::pagetest::PageFixture& f, UINT ctrlId);
// Row texts of a list: the cells of each row joined by " | ".
std::vector<std::u16string> Rows(const hvr::pagetest::PageFixture& f, UINT listId);
int CurrentRow(const hvr::pagetest::PageFixture& f, UINT listId);
std::vector<int> Images(const hvr::pagetest::PageFixture& f, UINT ctrlId);

// UTF-16LE bytes of the text (no byte-order mark).
std::string Utf16(const std::u16string& text);
// An INI file of the sections (name, key=value lines) as the unit writes it.
std::string IniBytes(const std::vector<std::pair<std::u16string, std::vector<std::pair<std::u16string, std::u16string>>>>& sections);
// The whole file (a Linux path); "" when it cannot be read.
std::string ReadBytes(const std::string& path);
bool Exists(const std::string& path);

// A network record.
LISTWIFIITEMINFO Network(INT index, const std::u16string& ssid, INT saved, INT authMode, INT privacy, INT rssi);
// The record as the payload of a script line.
std::vector<BYTE> NetworkBlock(const LISTWIFIITEMINFO& record);
// Puts the network into WlanSvc's table (slot n).
void AddNetwork(hvr::pagetest::PageFixture& f, DWORD slot, const LISTWIFIITEMINFO& record);
// Raises a WM_HVRWIFIINFO report with a value (a record pointer or a state).
void WifiReport(hvr::pagetest::PageFixture& f, UINT code, LPARAM value);

} // namespace connecttest
