#pragma once
// What VehicleDeck's page tests share: a fixture that loads the plug-in with
// the demo's vehicle layouts, texts and skins, scripts for the car's blocks,
// and read-outs of the live pages and controls.

#include "pagehost/testing/PageChecks.h"
#include "pagehost/testing/PageFixture.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace vehicletest {

constexpr const char* kPlugin = "VehicleDeck.QPage";
constexpr UINT kVehiclePageId = 94;

struct FixtureSetup {
    std::string script = {};
    UINT subPage = 0;
};

// VehicleDeck loaded as the host loads it (its closing deletes its pages).
std::unique_ptr<hvr::pagetest::PageFixture> MakeFixture(const FixtureSetup& setup = {});

// A 16-byte block with the given bits set (bit n: byte n / 8, bit n % 8), as
// a script payload ("hex 01 00 ...").
std::string BitsPayload(std::initializer_list<unsigned> bits);
// "answer CarBusSvc CODE <payload>\n"
std::string AnswerBits(UINT code, std::initializer_list<unsigned> bits);

// The class of a live page ("CHVRAirCtrlSetPage").
using hvr::pagetest::ClassOf;
// The live sub pages (neither the frame nor the menu), as class names.
std::vector<std::string> SubPageClasses(const hvr::pagetest::PageFixture& f);

using hvr::pagetest::Shown;
using hvr::pagetest::Enabled;
std::u16string Text(const hvr::pagetest::PageFixture& f, UINT ctrlId);
// The control's rectangle as (left, top, width, height); all -1 when none.
std::vector<LONG> Box(const hvr::pagetest::PageFixture& f, UINT ctrlId);
// Runs one line of the services' script, then pumps.
void RunScript(hvr::pagetest::PageFixture& f, const std::string& line);
// A block as a script payload ("hex 01 02 ...").
std::string HexBlock(const std::vector<BYTE>& block);
// The calls made to the service since the last ClearCalls.
std::vector<std::string> CallsOf(const std::string& service);

} // namespace vehicletest
