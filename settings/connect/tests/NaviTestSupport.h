#pragma once
// What the navigation page and file browser tests share: ConfigDeck loaded
// with the settings data and the navigation page's layout and skin, files on
// the sandbox's storage card, the card profile in the registry, and
// read-outs of the controls.

#include "pagehost/testing/PageFixture.h"
#include "settings/tests/ConfigDeckTestData.h"

#include <memory>
#include <string>
#include <vector>

namespace navitest {

struct Setup {
    // Service script run before the plug-in is loaded.
    std::string script;
    // Whether the page's layout is in the program folder (without it the
    // page builds its controls in code).
    bool layout = true;
};

// ConfigDeck loaded as the host loads it; no sub page open yet.
std::unique_ptr<hvr::pagetest::PageFixture> MakeFixture(const Setup& setup = {});

// Files (and empty folders, ending in "/") below the sandbox root, e.g.
// "Storagecard/Navi/Navi.exe".
void MakeFiles(const hvr::pagetest::PageFixture& f, const std::vector<std::string>& paths);
void RemoveCard(const hvr::pagetest::PageFixture& f);
// HKLM\System\StorageManager\Profiles\<profile> with its "Folder" value.
void SetCardProfile(const std::u16string& profile, const std::u16string& folder);

std::u16string Text(const hvr::pagetest::PageFixture& f, UINT ctrlId);
// The list's rows, each row's first cell.
std::vector<std::string> Rows(const hvr::pagetest::PageFixture& f, UINT listId);
std::string Utf8(const std::u16string& text);

using configdecktest::CallsOf;
using configdecktest::Shown;

} // namespace navitest
