#pragma once
// What the launcher's page tests share: a fixture that loads HomeDeck with
// its layouts, texts and skins, the CommSvc blocks the launcher reads, and
// read-outs of the grid.

#include "pagehost/testing/PageChecks.h"
#include "pagehost/testing/PageFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace hometest {

using hvr::pagetest::CallsOf;
using hvr::pagetest::Exists;
using hvr::pagetest::SameRect;
using hvr::pagetest::Shown;

constexpr const char* kPlugin = "HomeDeck.QPage";
constexpr UINT kCommInfo = 0xA717; // WM_HVRCOMMINFO

// The demo data files of the launcher, plus extra ones (Linux paths; a later
// file of the same name replaces an earlier one).
std::vector<std::string> DataFiles(const std::vector<std::string>& extra = {});
// A fixture with the launcher's data and the script run before loading.
std::unique_ptr<hvr::pagetest::PageFixture> MakeFixture(const std::string& script = {},
                                                       const std::vector<std::string>& extra = {});

// A function block (code 163): the word, flag bytes 4 to 8 and the valid byte.
std::vector<BYTE> FunctionBlock(DWORD word, std::vector<BYTE> flags, BYTE valid);
// Every bit set, valid.
std::vector<BYTE> AllFunctions();
// An order block (code 162) of 72 bytes: the keys, then 0xFF.
std::vector<BYTE> OrderBlock(const std::vector<BYTE>& keys);
// The keys of the first n records that the MCU can order and that have a
// button (all of them available with AllFunctions()).
std::vector<BYTE> OrderableKeys(size_t n);
// The control ids of those records, in the same order.
std::vector<UINT> OrderableCtrls(size_t n);

// Script lines for MakeFixture: CommSvc answers the launcher's QueryInfo(160)
// with this function block as code 163, as the unit's CommSvc does, and
// QueryInfo(162) with this order block.
std::string FunctionsAnswer(const std::vector<BYTE>& block);
std::string OrderAnswer(const std::vector<BYTE>& block);

// Raises a CommSvc report on the test's thread and pumps.
void RaiseComm(hvr::pagetest::PageFixture& f, DWORD code, const hvr::SvcData& data);
void RaiseBlock(hvr::pagetest::PageFixture& f, DWORD code, const std::vector<BYTE>& block);
void RaiseValue(hvr::pagetest::PageFixture& f, DWORD code, LPARAM value);

// The grid place (0 to 9: row by row, left column first) that a button with
// these button and text rectangles stands at, from where it lies on the
// screen; -1 when the text is empty or its centre lies off the button.
int PlaceAt(const RECT& button, const RECT& text);

// The text of that entry of the demo language file.
std::u16string LangText(int entry);
// Whether the calls hold this one.
bool Called(const std::string& call);

// A Linux path inside the sandbox for a device path such as
// "\\HVRFlash\\Logo.cfg" (backslashes become slashes).
std::string SandboxPath(const hvr::pagetest::PageFixture& f, const std::string& devicePath);
// Writes a "$|$" list file (UTF-16LE) of these items, making its folders.
void WriteListFile(const std::string& path, const std::vector<std::u16string>& items);
// Reads one back; empty when missing.
std::vector<std::u16string> ReadListFile(const std::string& path);

} // namespace hometest
