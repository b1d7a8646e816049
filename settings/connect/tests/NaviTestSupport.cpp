/*
 * Builds the sandboxed plug-in host for the navigation tests and gives them ways to change its
 * surroundings and read its controls. MakeFixture comes first, since the file helpers work below
 * the root of the fixture it returns. The read-out helpers turn a missing control into a marker
 * text, so a comparison fails with a readable value and no null is dereferenced.
 */
#include "settings/connect/tests/NaviTestSupport.h"

#include "platform/Registry.h"
#include "platform/Unicode.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace navitest {

std::unique_ptr<hvr::pagetest::PageFixture> MakeFixture(const Setup& setup)
{
    const fs::path data = CONFIGDECK_DATA_DIR;
    hvr::pagetest::PageFixtureOptions options;
    options.dataFiles = configdecktest::DataFiles();
    options.dataFiles.push_back((data / "SettingNavi.QSkin").string());
    if (setup.layout)
        options.dataFiles.push_back((data / "SettingNavi.xml").string());
    options.script = setup.script;
    options.plugin.bPageDeletesItself = true;
    return std::make_unique<hvr::pagetest::PageFixture>("ConfigDeck.dll", options);
}

void MakeFiles(const hvr::pagetest::PageFixture& f, const std::vector<std::string>& paths)
{
    for (const std::string& path : paths) {
        const fs::path full = fs::path(f.Root()) / path;
        // A trailing slash asks for a folder alone. The path must not be empty, because back()
        // needs a last character.
        if (path.back() == '/') {
            fs::create_directories(full);
        } else {
            fs::create_directories(full.parent_path());
            std::ofstream(full) << "x";
        }
    }
}

void RemoveCard(const hvr::pagetest::PageFixture& f)
{
    // A card folder that is already gone is no error for remove_all.
    fs::remove_all(fs::path(f.Root()) / "Storagecard");
}

void SetCardProfile(const std::u16string& profile, const std::u16string& folder)
{
    HKEY key = nullptr;
    const std::u16string name = u"System\\StorageManager\\Profiles\\" + profile;
    DWORD disposition = 0;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, name.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                        &disposition) != ERROR_SUCCESS)
        return;
    // The registry wants the size in bytes with the terminator included: "Storagecard" has 11
    // characters, so (11 + 1) * 2 = 24.
    RegSetValueExW(key, u"Folder", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                   static_cast<DWORD>((folder.size() + 1) * sizeof(char16_t)));
    RegCloseKey(key);
}

std::u16string Text(const hvr::pagetest::PageFixture& f, UINT ctrlId)
{
    const hvr::host::ControlState* state = f.State(ctrlId);
    return state ? state->text : u"<none>";
}

std::vector<std::string> Rows(const hvr::pagetest::PageFixture& f, UINT listId)
{
    std::vector<std::string> rows;
    const hvr::host::ControlState* state = f.State(listId);
    if (!state)
        return {"<no list>"};
    // A row without cells becomes an empty string, which keeps the row count and the indices in
    // step with the list.
    for (const auto& row : state->list.rows)
        rows.push_back(row.empty() ? std::string() : Utf8(row[0].text));
    return rows;
}

std::string Utf8(const std::u16string& text)
{
    return hvr::ToUtf8Lossy(text);
}

} // namespace navitest
