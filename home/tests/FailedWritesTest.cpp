// Every file the system writes, with a failure at each step of the writing:
// afterwards the file is the old one or the new one, never torn or empty,
// no temporary file is left beside it, and a writer that reports success
// has written the new one. The sandbox's file layer fails the Nth changing
// call on demand (platform/FileFaults.h); each writer is first run clean to
// count its calls, then once per call and fault.

#include "common/CStrListFile.h"
#include "common/IniFile.h"
#include "home/ButtonFile.h"
#include "home/LauncherFiles.h"
#include "pagehost/program/HostSession.h"
#include "platform/FileFaults.h"
#include "platform/Registry.h"
#include "platform/testing/FileFaultRuns.h"
#include "platform/testing/TempSandbox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using hvr::FileFaults;
using hvr::testing::FileFaultRuns;
using hvr::testing::TempSandbox;

// Copies the code units as they lie in memory, two bytes each and with no byte order mark: on a
// little-endian machine "A" becomes 41 00.
std::string Utf16(std::u16string_view text)
{
    return std::string(reinterpret_cast<const char*>(text.data()), text.size() * 2);
}

// The item "7" becomes $|$7$|$ and a line end: nine code units, so 18 bytes.
std::string ListText(const std::vector<std::u16string>& items)
{
    std::u16string text;
    for (const std::u16string& item : items)
        text += u"$|$" + item + u"$|$\r\n";
    return Utf16(text);
}

// Four bytes a number in the machine's own order, with no count in front, so {1, 4} gives eight
// bytes.
std::string Words(const std::vector<int32_t>& words)
{
    return std::string(reinterpret_cast<const char*>(words.data()), words.size() * sizeof(int32_t));
}

struct Writer {
    const char* name;
    // The files it writes (below the root) and what they hold before.
    std::vector<std::pair<std::string, std::string>> oldFiles;
    // Gives the writer's own report of success as a bool, which Check then holds against the bytes
    // on disk.
    std::function<bool()> write;
};

class FailedWrites : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_sandbox.Ready());
        ASSERT_TRUE(m_sandbox.UseProgramFolder(u"\\PageHost\\"));
        // With the folder already there, SaveLogoShowMode skips making it, and PutOld has a place
        // for the old files.
        fs::create_directories(m_sandbox.Linux("HVRFlash/$HVR$"));
        // The registry belongs to the process, not to the fixture, so it is emptied before and
        // after each test to keep keys from passing between them.
        hvr::Registry::Reset();
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"QRNSoftware", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                                  nullptr),
                  ERROR_SUCCESS);
        // One value gives the registry writer something to save, so that its file can differ from
        // the old seed.
        const DWORD value = 5;
        RegSetValueExW(key, u"WallPaperIndex", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
        RegCloseKey(key);
    }
    void TearDown() override
    {
        // An assertion can end a test while a fault is still armed; left in place it would hit the
        // files of the next test.
        FileFaults::Clear();
        hvr::Registry::Reset();
    }

    // Puts the old bytes back, so that a run starts from a known state whatever the run before it
    // left on disk.
    void PutOld(const Writer& writer) const
    {
        for (const auto& [file, bytes] : writer.oldFiles)
            TempSandbox::WriteLinuxFile(m_sandbox.Linux(file), bytes);
    }
    std::vector<std::string> Contents(const Writer& writer) const
    {
        // Keeps the order of oldFiles, so that one index means the same file in before, now and
        // after.
        std::vector<std::string> contents;
        for (const auto& [file, bytes] : writer.oldFiles)
            contents.push_back(TempSandbox::ReadLinuxFile(m_sandbox.Linux(file)));
        return contents;
    }
    // Temporary files left in the folders of the writer's files.
    std::vector<std::string> Leftovers(const Writer& writer) const
    {
        std::vector<std::string> found;
        // Two files in one folder make it list that folder twice, so a leftover may be named
        // twice; the check only asks for an empty list.
        for (const auto& [file, bytes] : writer.oldFiles)
            for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(m_sandbox.Linux(file)).parent_path()))
                if (entry.path().filename().string().find(".tmp") != std::string::npos)
                    found.push_back(entry.path().filename().string());
        return found;
    }

    // Learns the new content from a clean run first, then uses it with the old content as the two
    // permitted states after each failing run.
    void Check(const Writer& writer)
    {
        SCOPED_TRACE(writer.name);
        std::vector<std::string> before;
        for (const auto& [file, bytes] : writer.oldFiles)
            before.push_back(bytes);
        FileFaultRuns runs([&] { PutOld(writer); }, writer.write);
        ASSERT_TRUE(runs.RunClean()) << "the clean run";
        const std::vector<std::string> after = Contents(writer);
        // With no changing call counted there would be no step to fail, and the failing runs would
        // prove nothing.
        ASSERT_GT(runs.Calls(), 0u);
        // If old and new were equal, an untouched file could not be told from a written one, and
        // the checks on the reported result would lose their meaning.
        for (size_t i = 0; i < after.size(); ++i)
            ASSERT_NE(after[i], before[i]) << "the new content differs from the old";

        runs.RunFailing([&](bool reported) {
            const std::vector<std::string> now = Contents(writer);
            for (size_t i = 0; i < now.size(); ++i) {
                SCOPED_TRACE(writer.oldFiles[i].first);
                // Each file is judged alone: for the two files of a snapshot, a new picture beside
                // an old text is accepted here.
                EXPECT_TRUE(now[i] == before[i] || now[i] == after[i]) << "torn: " << now[i].size() << " bytes";
                if (reported) {
                    EXPECT_EQ(now[i], after[i]) << "success reported without the new file";
                }
            }
            // Compares all files together, so a reported failure may leave one of two files new,
            // but not both.
            if (!reported) {
                EXPECT_NE(now, after) << "failure reported, yet everything new is in place";
            }
            EXPECT_EQ(Leftovers(writer), std::vector<std::string>{});
        });
    }

    TempSandbox m_sandbox{"hvr-failed-writes"};
};

TEST_F(FailedWrites, EveryFileTheSystemWritesIsTheOldOrTheNewOne)
{
    // Each writer must produce something other than its old bytes, as Check demands: in
    // LogoShow.cfg, for instance, the last item goes from 0 to 1.
    const std::vector<Writer> writers = {
        {"INI value", {{"HVRFlash/RasInfo.ini", Utf16(u"[CurRas]\r\nCOUNTRY=old\r\n[-CurRas-]\r\n")}},
         [] { return WriteIniString(u"CurRas", u"COUNTRY", u"the new country", u"\\HVRFlash\\RasInfo.ini") == 1; }},
        {"list file", {{"HVRFlash/Logo.cfg", ListText({u"7"})}},
         [] {
             CStrListFile file(u"\\HVRFlash\\Logo.cfg");
             return file.SaveList({CHVRString(u"12"), CHVRString(u"DefineLogo.bmp")}) == 1;
         }},
        {"LogoShow.cfg", {{"HVRFlash/$HVR$/LogoShow.cfg", ListText({u"0", u"0", u"0", u"0"})}},
         [] { return home::LauncherFiles::SaveLogoShowMode(1); }},
        {"Buttons.cfg", {{"HVRFlash/$HVR$/Buttons.cfg", Words({1, 4})}},
         [] { return home::ButtonFile::Save({1, 2, 3}) == 1; }},
        {"registry", {{"PageHost/Registry.txt", "; the old seed\n"}},
         [] { return hvr::Registry::Save(u"\\PageHost\\Registry.txt"); }},
    };
    for (const Writer& writer : writers)
        Check(writer);
}

TEST_F(FailedWrites, SnapshotsAreTheOldOrTheNewOnes)
{
    std::ostringstream notes;
    hvr::hostprog::HostSession session(notes);
    hvr::hostprog::HostSessionOptions options;
    options.root = m_sandbox.Root();
    options.overlayAtStart = false;
    std::string error;
    ASSERT_TRUE(session.Start(options, error)) << error;
    const std::string folder = m_sandbox.Linux("shots");
    fs::create_directories(folder);
    // One call writes two files here, so its single result speaks for both. The lambda refers to
    // the session and the folder, which must outlive Check.
    const Writer writer = {"snapshot",
                           {{"shots/screen.png", "old picture"}, {"shots/screen.txt", "old text"}},
                           [&] {
                               // The error text is dropped because Check weighs only the returned
                               // bool.
                               std::string ignored;
                               return session.Snapshot(folder, "screen", ignored);
                           }};
    Check(writer);
    // Closed only after the last failing run, since the writer takes its snapshots through the
    // open session.
    EXPECT_EQ(session.Close(), "");
}

} // namespace
