#pragma once
// What the settings frame's page tests share: a fixture that loads ConfigDeck
// with its layouts, texts and skins, read-outs of the pages it made, and the
// host's routing of CommSvc reports to the frame.

#include "pagehost/testing/PageChecks.h"
#include "pagehost/testing/PageFixture.h"
#include "settings/tests/ConfigDeckTestData.h"

#include <memory>
#include <string>
#include <vector>

namespace settingtest {

constexpr const char* kPlugin = "ConfigDeck.dll";
constexpr UINT kSettingPageId = 17;

struct FixtureSetup {
    std::string script = {};
    // Extra data files (Linux paths); a later file replaces an earlier one of
    // the same name.
    std::vector<std::string> extraFiles = {};
    UINT subPage = 0;
};

// ConfigDeck loaded as the host loads it (its closing deletes its pages).
std::unique_ptr<hvr::pagetest::PageFixture> MakeFixture(const FixtureSetup& setup = {});

// The class of a live page ("CHVRSetHomeDeck").
using hvr::pagetest::ClassOf;
// The live pages of that class.
using hvr::pagetest::PagesOfClass;
// The live pages that are neither the frame nor the menu.
std::vector<CHVRPage*> SubPages(const hvr::pagetest::PageFixture& f);
CHVRPage* Menu();

// A function flags block (code 163): bytes 2, 3, 4, 6, 7, 8 and the valid
// byte 16; the other bytes are filled with `filler`.
std::vector<BYTE> FunctionBlock(BYTE b2, BYTE b3, BYTE b4, BYTE b6, BYTE b7, BYTE b8, BYTE valid, BYTE filler = 0);

using configdecktest::CallsOf;
using configdecktest::Enabled;
using configdecktest::HexPayload;
using configdecktest::Shown;
using configdecktest::WriteDataFile;

// A menu layout: the listed buttons, `places` placeholders (1906 on) and both
// arrows.
std::string MenuLayout(const std::vector<UINT>& buttons, int places);

using hvr::pagetest::SameRect;

} // namespace settingtest
