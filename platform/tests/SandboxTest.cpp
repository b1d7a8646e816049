/*
 * Checks how device paths become Linux paths below the sandbox root, and how attribute bits and
 * the program folder are laid over that. The path tests call Sandbox::Resolve directly or go
 * through the Win32-style file calls, then look at the disk with std::filesystem, so a wrong
 * mapping shows from either side. Extra attribute bits are set by device path and read back
 * through the attribute and search calls. Each test starts from an empty root; the fixture's
 * teardown checks for open handles, so searches must be closed before a test ends.
 */
#include "platform/Sandbox.h"

#include "SandboxRoot.h"
#include "platform/FileApi.h"
#include "platform/FolderListing.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using hvr::Sandbox;

namespace {

using SandboxPaths = SandboxRoot;

// Folds refusal into the returned string, so one EXPECT_EQ covers both outcomes. A refused path is
// never mistaken for a resolved one, since the expected paths start with Root().
std::string Resolved(std::u16string_view device)
{
    std::string path;
    if (!Sandbox::Resolve(device, path))
        return "<refused>";
    return path;
}

TEST_F(SandboxPaths, DotDotNeverClimbsAboveTheRoot)
{
    // A ".." with nothing left to remove is dropped, not refused: in "\a\..\..\b" the first one
    // removes "a", the second finds the root, and "b" gives "/b". Both slashes separate, runs of
    // them count as one, and a trailing one disappears.
    struct Case {
        std::u16string_view device;
        const char* relative; // expected, below the root ("" is the root)
    } cases[] = {
        {u"\\", ""},
        {u"\\..", ""},
        {u"..", ""},
        {u"\\..\\..\\etc\\passwd", "/etc/passwd"},
        {u"..\\outside\\x", "/outside/x"},
        {u"\\a\\..\\..\\b", "/b"},
        {u"\\a\\.\\b\\..\\..\\..\\c", "/c"},
        {u"/../../x/", "/x"},
        {u"\\\\a//b\\\\", "/a/b"},
        {u"\\a\\b\\..\\.", "/a"},
        {u"\\a/../../../..", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.device));
        EXPECT_EQ(Resolved(c.device), Root() + c.relative);
    }
}

TEST_F(SandboxPaths, FilesCreatedThroughDotDotStayInsideTheRoot)
{
    // The name is that of the folder beside the root. If ".." climbed one level, this would hit
    // that existing folder and the call would fail.
    ASSERT_TRUE(CreateDirectoryW(u"\\..\\outside", nullptr));
    ASSERT_TRUE(WriteDeviceFile(u"\\..\\..\\outside\\escape.txt", "x"));
    EXPECT_TRUE(fs::exists(Linux("outside/escape.txt")));
    EXPECT_FALSE(fs::exists(Outside() + "/escape.txt"));
    // Catches a stray file under any name, not just the one written above.
    EXPECT_TRUE(fs::is_empty(Outside()));
}

TEST_F(SandboxPaths, ComponentsMatchExistingEntriesWithoutRegardToCase)
{
    ASSERT_TRUE(CreateDirectoryW(u"\\HVRFlash", nullptr));
    ASSERT_TRUE(CreateDirectoryW(u"\\HVRFlash\\$HVR$", nullptr));
    ASSERT_TRUE(WriteDeviceFile(u"\\HVRFlash\\$HVR$\\a.cfg", "first"));

    // Each existing component comes back in its spelling on disk, not in the one asked for, so
    // later Linux calls find the entry.
    EXPECT_EQ(Resolved(u"\\hvrflash\\$hvr$\\A.CFG"), Linux("HVRFlash/$HVR$/a.cfg"));
    EXPECT_EQ(ReadDeviceFile(u"\\hvrflash\\$hvr$\\A.CFG"), "first");
    EXPECT_EQ(GetFileAttributesW(u"\\HVRFLASH\\$Hvr$\\A.cfg"), FILE_ATTRIBUTE_ARCHIVE);

    // Writing through another spelling replaces the same file; no second one appears.
    ASSERT_TRUE(WriteDeviceFile(u"/hvrFLASH/$hvr$/A.Cfg", "second"));
    EXPECT_EQ(ReadLinuxFile(Linux("HVRFlash/$HVR$/a.cfg")), "second");
    // On a case-sensitive disk a second spelling would be a separate file, which only a listing of
    // the folder reveals.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Linux("HVRFlash/$HVR$")))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"a.cfg"});
}

TEST_F(SandboxPaths, CaseIsFoldedForAsciiLettersOnly)
{
    fs::create_directory(Linux("\xC3\xA4rger")); // "ärger"
    // Only "RGER" needs folding here; the first letter is U+00E4 on both sides, so the existing
    // folder is found.
    EXPECT_EQ(Resolved(u"\\\u00E4RGER"), Linux("\xC3\xA4rger"));
    // U+00C4 is C3 84 in UTF-8 and U+00E4 is C3 A4. Without folding between them there is no
    // match, and the component passes through unchanged.
    EXPECT_EQ(Resolved(u"\\\u00C4rger"), Linux("\xC3\x84rger")); // "Ä" is another letter: kept as written
}

TEST_F(SandboxPaths, SeveralSpellingsOnDiskResolveToTheFirstInNameOrder)
{
    // The three folders can exist together only where the disk tells case apart. Capitals sort
    // before small letters in byte order, so "DATA" comes before "Data" and "data".
    fs::create_directory(Linux("data"));
    fs::create_directory(Linux("Data"));
    fs::create_directory(Linux("DATA"));
    EXPECT_EQ(Resolved(u"\\dAtA\\x.txt"), Linux("DATA/x.txt"));
    // Even an exact spelling on disk loses to the first in order, so all spellings lead to one
    // folder.
    EXPECT_EQ(Resolved(u"\\data"), Linux("DATA"));
}

// Resolution keeps the listings it reads; every change, through the platform
// or behind it, shows at the next resolution, and the first spelling in name
// order still wins.
TEST_F(SandboxPaths, KeptListingsFollowEveryChangeOfTheirFolder)
{
    fs::create_directory(Linux("store"));
    std::ofstream(Linux("store/Data.txt")) << "d";
    std::ofstream(Linux("store/other.txt")) << "o";
    // A folder changed within the last moments is read anew each time;
    // afterwards its listing is kept.
    std::this_thread::sleep_for(std::chrono::milliseconds(hvr::FolderListing::kFreshMs + 10));
    // The first lookup can keep the listing and the second, in another spelling, can be answered
    // from it. The changes below then meet a kept listing, not a fresh read.
    EXPECT_EQ(Resolved(u"\\STORE\\data.txt"), Linux("store/Data.txt"));
    EXPECT_EQ(Resolved(u"\\store\\DATA.TXT"), Linux("store/Data.txt"));

    // Behind the platform: a spelling that sorts first.
    std::ofstream(Linux("store/DATA.txt")) << "D";
    // "DATA.txt" sorts before "Data.txt" because "A" precedes "a" at the second letter. An
    // outdated listing would still give the old name.
    EXPECT_EQ(Resolved(u"\\store\\data.txt"), Linux("store/DATA.txt"));

    // Through the platform: deleting it, making a folder, moving a file in.
    ASSERT_TRUE(DeleteFileW(u"\\store\\DATA.txt"));
    // With the first spelling gone, the remaining one must win again.
    EXPECT_EQ(Resolved(u"\\store\\data.txt"), Linux("store/Data.txt"));
    ASSERT_TRUE(CreateDirectoryW(u"\\store\\Sub", nullptr));
    EXPECT_EQ(Resolved(u"\\store\\SUB\\x"), Linux("store/Sub/x"));
    // The target folder is found without regard to case too, so the file lands in "Sub" while its
    // own new name keeps its capitals.
    ASSERT_TRUE(MoveFileW(u"\\store\\other.txt", u"\\store\\sub\\Moved.txt"));
    EXPECT_EQ(Resolved(u"\\store\\other.txt"), Linux("store/other.txt")) << "gone: kept as written";
    EXPECT_EQ(Resolved(u"\\store\\sub\\moved.TXT"), Linux("store/Sub/Moved.txt"));
    ASSERT_TRUE(RemoveDirectoryW(u"\\store\\sub") == FALSE) << "not empty";
    ASSERT_TRUE(DeleteFileW(u"\\store\\sub\\moved.txt"));
    ASSERT_TRUE(RemoveDirectoryW(u"\\store\\sub"));
    // The removed folder's old spelling "Sub" must not linger; a missing name comes back as asked
    // for.
    EXPECT_EQ(Resolved(u"\\store\\SUB"), Linux("store/SUB"));
}

TEST_F(SandboxPaths, MissingComponentsAreKeptAsWritten)
{
    fs::create_directory(Linux("existing"));
    // "EXISTING" takes its spelling from disk; from the first missing component on, nothing is
    // left to match against.
    EXPECT_EQ(Resolved(u"\\EXISTING\\New\\File.TXT"), Linux("existing/New/File.TXT"));
    // Below a file nothing exists; the rest is kept as written.
    WriteLinuxFile(Linux("existing/plain"), "x");
    EXPECT_EQ(Resolved(u"\\existing\\PLAIN\\Below"), Linux("existing/plain/Below"));
}

TEST_F(SandboxPaths, PathsThatCannotBeMappedAreRefused)
{
    // The length is given because the constructor would otherwise stop at the embedded NUL and
    // yield a valid path.
    const std::u16string withNul(u"\\a\0b", 4);
    // Half a surrogate pair has no UTF-8 form, so no Linux name can stand for it.
    const std::u16string loneSurrogate = u"\\a" + std::u16string(1, char16_t(0xD800));
    // The empty path is refused, unlike "\", which is the root. The views point into the two
    // strings above, which must outlive the loop.
    const std::u16string_view cases[] = {u"", withNul, loneSurrogate};
    for (std::u16string_view device : cases) {
        SCOPED_TRACE(Utf8(device));
        EXPECT_EQ(Resolved(device), "<refused>");
    }
}

TEST_F(SandboxPaths, SymbolicLinksInsideTheRootAreNotFollowedOut)
{
    WriteLinuxFile(Outside() + "/secret.txt", "secret");
    WriteLinuxFile(Linux("real.txt"), "real");
    fs::create_directory(Linux("Sub"));
    fs::create_directory_symlink(Outside(), Linux("link"));
    fs::create_symlink(Outside() + "/secret.txt", Linux("file.lnk"));
    // A relative target counts from the link's own folder: from Sub, ".." is the root and "../.."
    // the folder above it, so "Sub/up/outside" would reach the secret.
    fs::create_directory_symlink("../..", Linux("Sub/up"));

    EXPECT_EQ(ReadDeviceFile(u"\\link\\secret.txt"), "<missing>");
    EXPECT_EQ(ReadDeviceFile(u"\\LINK\\secret.txt"), "<missing>");
    EXPECT_EQ(ReadDeviceFile(u"\\file.lnk"), "<missing>");
    EXPECT_EQ(ReadDeviceFile(u"\\Sub\\up\\outside\\secret.txt"), "<missing>");
    // The link itself counts as absent, not just what lies behind it.
    EXPECT_EQ(GetFileAttributesW(u"\\link"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributesW(u"\\link\\secret.txt"), INVALID_FILE_ATTRIBUTES);

    EXPECT_FALSE(WriteDeviceFile(u"\\link\\new.txt", "x"));
    EXPECT_FALSE(WriteDeviceFile(u"\\file.lnk", "overwritten"));
    EXPECT_FALSE(CreateDirectoryW(u"\\link\\folder", nullptr));
    // The links are tried as copy source, as target folder and as target file, since each goes
    // through a different path argument.
    EXPECT_FALSE(CopyFileW(u"\\file.lnk", u"\\copy.txt", FALSE));
    EXPECT_FALSE(CopyFileW(u"\\real.txt", u"\\link\\copy.txt", FALSE));
    EXPECT_FALSE(CopyFileW(u"\\real.txt", u"\\file.lnk", FALSE));
    // The refused move must leave real.txt in place; the listing below expects it.
    EXPECT_FALSE(MoveFileExW(u"\\real.txt", u"\\link\\moved.txt", MOVEFILE_REPLACE_EXISTING));
    EXPECT_FALSE(DeleteFileW(u"\\link\\secret.txt"));

    WIN32_FIND_DATAW data{};
    EXPECT_EQ(FindFirstFileW(u"\\link\\*", &data), INVALID_HANDLE_VALUE);
    HANDLE search = FindFirstFileW(u"\\*", &data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    std::vector<std::u16string> listed;
    // FindFirstFileW has already filled in the first entry, so it is stored before the next one is
    // asked for.
    do {
        listed.emplace_back(data.cFileName);
    } while (FindNextFileW(search, &data));
    FindClose(search);
    // Neither link is listed. The order matters in this comparison: real.txt comes before Sub,
    // although a capital sorts first in byte order.
    EXPECT_EQ(listed, (std::vector<std::u16string>{u"real.txt", u"Sub"}));

    // Nothing outside changed.
    EXPECT_EQ(ReadLinuxFile(Outside() + "/secret.txt"), "secret");
    std::vector<std::string> outside;
    for (const auto& entry : fs::directory_iterator(Outside()))
        outside.push_back(entry.path().filename().string());
    // One check covers the writes, copies and moves above as well as the delete: no name was added
    // and none is gone.
    EXPECT_EQ(outside, std::vector<std::string>{"secret.txt"});
    EXPECT_FALSE(fs::exists(Linux("copy.txt")));
}

using AttributeOverlay = SandboxRoot;

TEST_F(AttributeOverlay, AddsItsBitsToWhatTheEntryIs)
{
    ASSERT_TRUE(CreateDirectoryW(u"\\Flash", nullptr));
    ASSERT_TRUE(CreateDirectoryW(u"\\Flash\\Dir", nullptr));
    ASSERT_TRUE(WriteDeviceFile(u"\\Flash\\a.txt", "x"));

    // The overlay is set under another spelling than the entry was created with, so it must match
    // without regard to case.
    Sandbox::SetAttributeOverlay(u"\\FLASH\\A.TXT", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    Sandbox::SetAttributeOverlay(u"\\flash\\dir", FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(GetFileAttributesW(u"\\flash\\a.txt"),
              FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    EXPECT_EQ(GetFileAttributesW(u"\\Flash\\Dir"), FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN);
    // Bits set on entries below a folder do not spread to the folder.
    EXPECT_EQ(GetFileAttributesW(u"\\Flash"), FILE_ATTRIBUTE_DIRECTORY);

    // A search must report the same bits as GetFileAttributesW.
    WIN32_FIND_DATAW data{};
    HANDLE search = FindFirstFileW(u"\\flash\\A.*", &data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    FindClose(search);

    Sandbox::ClearAttributeOverlays();
    EXPECT_EQ(GetFileAttributesW(u"\\Flash\\a.txt"), FILE_ATTRIBUTE_ARCHIVE);
}

TEST_F(AttributeOverlay, SetFileAttributesReplacesTheExtraBits)
{
    ASSERT_TRUE(WriteDeviceFile(u"\\a.txt", "x"));
    // The rows run in turn on one file, so the second also shows that HIDDEN from the first is
    // gone. NORMAL leaves no extra bits, and DIRECTORY is ignored because the entry is a file.
    struct Case {
        DWORD set;
        DWORD expected;
    } cases[] = {
        {FILE_ATTRIBUTE_HIDDEN, FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN},
        {FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_SYSTEM,
         FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_SYSTEM},
        {FILE_ATTRIBUTE_NORMAL, FILE_ATTRIBUTE_ARCHIVE},
        {FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN, FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        EXPECT_TRUE(SetFileAttributesW(u"\\A.TXT", c.set));
        EXPECT_EQ(GetFileAttributesW(u"\\a.txt"), c.expected);
    }
    SetLastError(0);
    EXPECT_FALSE(SetFileAttributesW(u"\\missing.txt", FILE_ATTRIBUTE_HIDDEN));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    // The failed call must not leave bits behind for a file made there later.
    EXPECT_EQ(Sandbox::AttributeOverlay(u"\\missing.txt"), 0u);
}

TEST_F(AttributeOverlay, FollowsTheFileWhenMovedAndGoesWithItWhenDeleted)
{
    ASSERT_TRUE(CreateDirectoryW(u"\\Dir", nullptr));
    ASSERT_TRUE(WriteDeviceFile(u"\\Dir\\a.txt", "x"));
    ASSERT_TRUE(SetFileAttributesW(u"\\Dir\\a.txt", FILE_ATTRIBUTE_HIDDEN));

    ASSERT_TRUE(MoveFileW(u"\\Dir\\a.txt", u"\\Dir\\b.txt"));
    EXPECT_EQ(GetFileAttributesW(u"\\Dir\\b.txt"), FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN);

    // Moving a folder must carry the bits of what lies below it: those kept for "\Dir\b.txt" now
    // belong to "\Moved\b.txt".
    ASSERT_TRUE(MoveFileW(u"\\Dir", u"\\Moved"));
    EXPECT_EQ(GetFileAttributesW(u"\\Moved\\b.txt"), FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN);

    ASSERT_TRUE(WriteDeviceFile(u"\\Moved\\c.txt", "plain"));
    ASSERT_TRUE(MoveFileExW(u"\\Moved\\c.txt", u"\\Moved\\b.txt", MOVEFILE_REPLACE_EXISTING));
    // The replaced file's HIDDEN goes with it; the plain file moved in brings no bits of its own.
    EXPECT_EQ(GetFileAttributesW(u"\\Moved\\b.txt"), FILE_ATTRIBUTE_ARCHIVE);

    ASSERT_TRUE(SetFileAttributesW(u"\\Moved\\b.txt", FILE_ATTRIBUTE_SYSTEM));
    ASSERT_TRUE(DeleteFileW(u"\\Moved\\b.txt"));
    // A new file under a deleted one's name starts without the old SYSTEM bit.
    ASSERT_TRUE(WriteDeviceFile(u"\\Moved\\b.txt", "new"));
    EXPECT_EQ(GetFileAttributesW(u"\\Moved\\b.txt"), FILE_ATTRIBUTE_ARCHIVE);
}

using ProgramFolder = SandboxRoot;

TEST_F(ProgramFolder, EndsInABackslashAndHoldsTheProgram)
{
    // A missing final backslash is added and an existing one is not doubled, so a file name can be
    // appended directly: "\Apps\Host" gives "\Apps\Host\PageHost.exe", and the empty folder gives
    // "\PageHost.exe".
    struct Case {
        std::u16string_view set;
        std::u16string_view folder;
    } cases[] = {
        {u"\\Apps\\Host\\", u"\\Apps\\Host\\"},
        {u"\\Apps\\Host", u"\\Apps\\Host\\"},
        {u"", u"\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.set));
        Sandbox::SetProgramFolder(c.set);
        EXPECT_EQ(Sandbox::ProgramFolder(), c.folder);
        EXPECT_EQ(Sandbox::ProgramPath(), std::u16string(c.folder) + u"PageHost.exe");
    }
}

} // namespace
