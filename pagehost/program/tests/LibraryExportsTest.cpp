/*
 * Checks three-way answers about the names a library file defines, using libraries from the build
 * folder and damaged copies made in a scratch folder. Every query goes through one static call
 * that takes a path and the wanted names.
 */
#include "pagehost/program/LibraryExports.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using hvr::hostprog::LibraryExports;

const std::vector<std::string_view> kPluginEntries = {"QueryPageId", "CreatePage"};

std::string Built(const char* name)
{
    return (fs::path(HVR_HOSTPROG_BIN_DIR) / name).string();
}

// The plug-in's two entries are read from the file; a service library has
// neither; a file that is no library, or is cut short, cannot be told.
TEST(LibraryExports, PluginEntriesAreReadFromTheFileWithoutLoadingIt)
{
    EXPECT_EQ(LibraryExports::Defines(Built("TestDeck.QPage"), kPluginEntries), LibraryExports::Answer::All);
    EXPECT_EQ(LibraryExports::Defines(Built("CommSvc.dll"), kPluginEntries), LibraryExports::Answer::NotAll);
    // The same file gives All for a name it does define, so the NotAll above comes from the names
    // asked, not from a failed read.
    EXPECT_EQ(LibraryExports::Defines(Built("CommSvc.dll"), {"DllRegisterServer"}), LibraryExports::Answer::All);
    // One name found out of two is still NotAll.
    EXPECT_EQ(LibraryExports::Defines(Built("TestDeck.QPage"), {"QueryPageId", "NoSuchExport"}),
              LibraryExports::Answer::NotAll);

    // The process id keeps test processes running at the same time out of each other's folder.
    const fs::path scratch = fs::temp_directory_path() / ("hvr-exports-" + std::to_string(getpid()));
    fs::create_directories(scratch);
    std::ofstream(scratch / "text.dll") << "not a library";
    {
        std::ifstream in(Built("TestDeck.QPage"), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The temporary stream closes at the semicolon, so the half copy is on disk before it is
        // queried.
        std::ofstream(scratch / "cut.QPage", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    }
    EXPECT_EQ(LibraryExports::Defines((scratch / "text.dll").string(), kPluginEntries),
              LibraryExports::Answer::Unreadable);
    EXPECT_EQ(LibraryExports::Defines((scratch / "cut.QPage").string(), kPluginEntries),
              LibraryExports::Answer::Unreadable);
    EXPECT_EQ(LibraryExports::Defines((scratch / "missing.dll").string(), kPluginEntries),
              LibraryExports::Answer::Unreadable);
    // Reached even after a failed EXPECT, which does not end the test.
    fs::remove_all(scratch);
}

} // namespace
