/*
 * Supplies the files and script text that ConfigDeck's page tests feed to a fixture. DataFiles
 * lists the standard files by path, while WriteDataFile puts a test's own content into a numbered
 * folder below one scratch folder per process. HexPayload turns a block into the text of a
 * scripted answer.
 */
#include "settings/tests/ConfigDeckTestData.h"

#include "services/core/SvcCore.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace configdecktest {
namespace {

constexpr const char* kSystemLayout = "SettingSystem.xml";
constexpr const char* kFiles[] = {
    "SettingPublic.xml", "SettingPublic.QSkin", "SettingLang.lng",      "SettingLang.QSkin", kSystemLayout,
    "SettingSystem.QSkin", "SettingFactory.QSkin", "guoqi.QSkin",       "CountryName.lng",
    "Audio.xml", "Audio.lng", "Gongfang.QSkin", "HVRDspSetPage.xml", "HVRDspSetPage.QSkin", "SettingTime.xml",
    "SettingTime.QSkin",
    "SettingVedio.xml", "SettingVedio.QSkin", "SettingTP.QSkin", "SettingFXP.xml", "SettingFXP.QSkin",
    "SettingTriColorLight.QSkin", "SettingMonitor.QSkin", "LauncherLang.lng",
};

std::string ScratchFolder()
{
    // Made on the first call and kept, so all files of one run share the folder.
    static const std::string folder = [] {
        // mkdtemp replaces the six X in place, which is why the pattern is a writable string.
        std::string pattern = (fs::temp_directory_path() / "hvr-configdeck-XXXXXX").string();
        const char* made = mkdtemp(pattern.data());
        return made ? std::string(made) : fs::temp_directory_path().string();
    }();
    return folder;
}

} // namespace

std::vector<std::string> DataFiles(bool systemLayout)
{
    const fs::path data = CONFIGDECK_DATA_DIR;
    std::vector<std::string> files;
    for (const char* name : kFiles)
        if (systemLayout || std::string(name) != kSystemLayout)
            files.push_back((data / name).string());
    return files;
}

std::string WriteDataFile(const std::string& name, const std::string& bytes)
{
    static int serial = 0;
    // A new number for each call lets two files of the same name exist side by side.
    const fs::path folder = fs::path(ScratchFolder()) / std::to_string(++serial);
    fs::create_directories(folder);
    const fs::path path = folder / name;
    // The temporary stream closes at the end of this statement, so the content is written out
    // before the path is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
}

std::string HexPayload(const std::vector<BYTE>& block)
{
    std::string text = "hex";
    // Room for a space, two digits and the terminating zero. The bytes 1 and 171 give "hex 01 AB";
    // an empty block gives just "hex".
    char byte[4];
    for (BYTE b : block) {
        std::snprintf(byte, sizeof(byte), " %02X", b);
        text += byte;
    }
    return text;
}

} // namespace configdecktest
