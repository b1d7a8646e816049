// The wallpaper page through the stand-in host: the picture checks, the
// search's result (the last applied picture first, a hidden system folder
// skipped), paging over eight built-in wallpapers, and applying a built-in
// wallpaper and a user picture (files, registry values, the host message),
// with a failed copy changing nothing, at whichever file step it fails.

#include "settings/connect/tests/AllOrNothing.h"
#include "settings/connect/tests/ConnectTestSupport.h"

#include "settings/connect/CHVRBkgroundSetPage.h"
#include "settings/connect/PictureFiles.h"

#include "host/Messages.h"
#include "pagehost/HostFrameState.h"
#include "platform/FileApi.h"
#include "platform/Registry.h"
#include "platform/testing/TempSandbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

using namespace connecttest;
namespace fs = std::filesystem;

namespace {

// The tests put picture files into the fixture's folders, switch to this sub-page and then check
// tiles, files, registry values and host messages. User pictures come from a search on another
// thread, so a test has to wait for them before it touches their tiles.
constexpr UINT kWallpaperPage = 13;
// The six thumbnails have consecutive ids, so tile i is kFirstThumb + i.
constexpr UINT kFirstThumb = 1820;
// The frame stands 3 pixels outside the chosen tile: tile 0 at 240, 98 puts it at 237, 95.
constexpr UINT kFrame = 1840;
constexpr UINT kPrev = 1816;
constexpr UINT kNext = 1817;
constexpr UINT kApply = 1818;

// Tile origins (158 x 110 each).
constexpr POINT kTiles[] = {{240, 98}, {420, 98}, {601, 98}, {240, 237}, {420, 237}, {601, 237}};

void WriteFile(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    // Binary mode keeps the line breaks inside the PNG mark as they are. The unnamed stream closes
    // at the end of the statement, so the whole file is on disk when this returns.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string Le16(int v)
{
    // Low byte first: 800 is 0x0320 and becomes 20 03.
    return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}
std::string Le32(int v)
{
    // Negative values work too, which the top-down bitmap needs: -480 splits into 0xFE20 and
    // 0xFFFF and becomes 20 FE FF FF.
    return Le16(v & 0xFFFF) + Le16((v >> 16) & 0xFFFF);
}
std::string Be32(unsigned v)
{
    // PNG stores its numbers high byte first: 800 becomes 00 00 03 20. The braces build a string
    // of exactly four characters, zero bytes included.
    return {static_cast<char>(v >> 24), static_cast<char>((v >> 16) & 0xFF), static_cast<char>((v >> 8) & 0xFF),
            static_cast<char>(v & 0xFF)};
}

std::string Bmp(int width, int height, int bits)
{
    // The file header is 14 bytes and the info header after it 40, hence 54 both as file size and
    // as pixel offset. No pixels follow, so only a check that reads just the headers can accept
    // this.
    std::string bytes = "BM" + Le32(54) + Le32(0) + Le32(54);
    bytes += Le32(40) + Le32(width) + Le32(height) + Le16(1) + Le16(bits) + Le32(0) + Le32(0) + Le32(0) + Le32(0) +
             Le32(0) + Le32(0);
    return bytes;
}

std::string Png(unsigned width, unsigned height)
{
    // The lengths are given because a literal with zero bytes would otherwise end at the first of
    // them. The header's 13 bytes are width, height and the last five; no checksum or image data
    // follows.
    return std::string("\x89PNG\r\n\x1a\n", 8) + Be32(13) + "IHDR" + Be32(width) + Be32(height) +
           std::string("\x08\x02\x00\x00\x00", 5);
}

// The card folder the search walks, named by the storage profile.
void SeedProfile()
{
    // A failed ASSERT here leaves only this helper; the test that called it goes on.
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"System\\StorageManager\\Profiles\\SDMemory", 0, nullptr, 0,
                              KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    const std::u16string folder = u"Storagecard";
    // The size is in bytes and includes the terminator: 11 characters give (11 + 1) * 2 = 24.
    RegSetValueExW(key, u"Folder", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                   static_cast<DWORD>((folder.size() + 1) * 2));
    RegCloseKey(key);
}

void SeedUserKey()
{
    HKEY key = nullptr;
    // The key is made without values. StoreValues only opens the key and needs it to exist, while
    // ReadStored then still reports its defaults.
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"QRNSoftware", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
}

void StoreValues(const std::u16string& wallpaper, DWORD index)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"QRNSoftware", 0, KEY_WRITE, &key), ERROR_SUCCESS);
    // Written without a terminator, the same form the page stores itself, so ReadStored gives back
    // equal strings for both.
    RegSetValueExW(key, u"WallPaper", 0, REG_SZ, reinterpret_cast<const BYTE*>(wallpaper.c_str()),
                   static_cast<DWORD>(wallpaper.size() * 2));
    RegSetValueExW(key, u"WallPaperIndex", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&index), sizeof(index));
    RegCloseKey(key);
}

struct Stored {
    std::u16string wallpaper;
    DWORD wallpaperBytes = 0;
    // This value stands for "nothing stored": it stays when the key or the value is missing, and a
    // test can tell it from index 0.
    DWORD index = 0xFFFFFFFF;
};

Stored ReadStored()
{
    Stored stored;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, u"QRNSoftware", 0, KEY_READ, &key) != ERROR_SUCCESS)
        return stored;
    WCHAR text[MAX_PATH] = {};
    DWORD type = 0;
    // The query takes the buffer's size in bytes and overwrites it with the size of the value.
    DWORD size = sizeof(text);
    if (RegQueryValueExW(key, u"WallPaper", nullptr, &type, reinterpret_cast<BYTE*>(text), &size) == ERROR_SUCCESS) {
        // Every stored character is taken, so a terminator in the registry would become part of
        // the string and fail the comparison.
        stored.wallpaper.assign(text, size / 2);
        stored.wallpaperBytes = size;
    }
    // The first query has changed size, so it must be set again before the second.
    size = sizeof(stored.index);
    RegQueryValueExW(key, u"WallPaperIndex", nullptr, &type, reinterpret_cast<BYTE*>(&stored.index), &size);
    RegCloseKey(key);
    return stored;
}

size_t WallpaperMessages()
{
    // This counts all messages the host has recorded so far; a test that applies more than once
    // has to compare with an earlier count.
    size_t count = 0;
    for (UINT message : hvr::host::HostFrameState::Instance().HostMessages())
        if (message == WM_HVRWALLPAPERCHANGED)
            ++count;
    return count;
}

std::unique_ptr<hvr::pagetest::PageFixture> MakeWallpaperFixture(bool nand = false)
{
    connecttest::Setup setup;
    setup.nandFlash = nand;
    auto f = MakeFixture(setup);
    if (!f->Ready())
        return f;
    // Applying a user picture puts a copy into $HVR$, and it fails when that folder is missing, so
    // it is made here for every test.
    fs::create_directories(fs::path(f->Root()) / "HVRFlash" / "$HVR$");
    fs::create_directories(fs::path(f->Root()) / "Storagecard");
    SeedProfile();
    SeedUserKey();
    return f;
}

void Touch(hvr::pagetest::PageFixture& f, int tile)
{
    // The point comes from the tile table and not from the control, so a hidden tile can be
    // touched as well. The press alone chooses a tile; no release is sent.
    f.Page()->OnLButtonDown(0, POINT{kTiles[tile].x + 10, kTiles[tile].y + 10});
    f.Pump();
}

// The picture files that the tiles of a screen loaded, in tile order, each
// once.
std::vector<std::string> LoadedPictures(hvr::pagetest::PageFixture& f)
{
    std::vector<std::string> loaded;
    // Only loads from the card and the two flash folders count; the skin's own images have other
    // paths and are left out.
    for (const std::string& call : f.Layer().Calls().All())
        if (call.rfind("LoadSkinImage(\\Storagecard\\", 0) == 0 || call.rfind("LoadSkinImage(\\NANDFlash\\", 0) == 0 ||
            call.rfind("LoadSkinImage(\\HVRFlash\\", 0) == 0)
            // A refresh from the search loads the screen again.
            if (std::find(loaded.begin(), loaded.end(), call) == loaded.end())
                loaded.push_back(call);
    return loaded;
}

// Pages to the second screen again until it shows `expected` user pictures
// (the search runs on its own thread), at most about five seconds.
std::vector<std::string> SecondScreenOnceFound(hvr::pagetest::PageFixture& f, size_t expected)
{
    std::vector<std::string> loaded;
    for (int attempt = 0; attempt < 500; ++attempt) {
        // Going back first makes Next load the second screen anew. The log is cleared between the
        // two taps, so loads of the first screen do not count.
        f.Tap(kPrev);
        f.Layer().Calls().Clear();
        f.Tap(kNext);
        loaded = LoadedPictures(f);
        // More pictures than expected also end the wait, and the caller's exact comparison then
        // shows the extra one.
        if (loaded.size() >= expected)
            return loaded;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // After the last attempt the short list is returned, so the caller's check fails and names
    // what was loaded.
    return loaded;
}

} // namespace

TEST(WallpaperPictures, OnlyBottomUpBitmapsOf16Or24BitsAndPngsOf800By480Pass)
{
    struct Case {
        const char* name;
        std::u16string file;
        // The bitmap cut to 40 bytes still holds its size and bit depth, so it is refused for its
        // length alone. The PNG cut to 20 bytes ends right after its width.
        std::string bytes;
        bool valid;
    } cases[] = {
        {"24-bit bitmap", u"a.bmp", Bmp(800, 480, 24), true},
        {"16-bit bitmap, upper-case extension", u"a.BMP", Bmp(800, 480, 16), true},
        {"top-down bitmap", u"a.bmp", Bmp(800, -480, 24), false},
        {"32-bit bitmap", u"a.bmp", Bmp(800, 480, 32), false},
        {"bitmap of 1024 x 600", u"a.bmp", Bmp(1024, 600, 24), false},
        {"bitmap without its mark", u"a.bmp", "XM" + Bmp(800, 480, 24).substr(2), false},
        {"bitmap cut short", u"a.bmp", Bmp(800, 480, 24).substr(0, 40), false},
        {"png", u"a.png", Png(800, 480), true},
        {"png of 1024 x 600", u"a.Png", Png(1024, 600), false},
        {"png cut short", u"a.png", Png(800, 480).substr(0, 20), false},
        {"png named bmp", u"a.bmp", Png(800, 480), false},
        {"other extension", u"a.jpg", Png(800, 480), false},
    };
    hvr::testing::TempSandbox sandbox;
    ASSERT_TRUE(sandbox.Ready());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::u16string path = u"\\" + c.file;
        WriteFile(fs::path(sandbox.Root()) / std::string(c.file.begin(), c.file.end()), c.bytes);
        // The sandbox root stands for the device's root, so the file written above is found as
        // "\a.bmp". 24 and 16 are the two bit depths accepted for bitmaps.
        EXPECT_EQ(settings::connect::IsPictureOf(path, 800, 480, 24, 16), c.valid);
        // Several cases share a file name; without the delete a later case could read the file of
        // an earlier one.
        DeleteFileW(path.c_str());
    }
    EXPECT_FALSE(settings::connect::IsPictureOf(u"\\missing.png", 800, 480, 24, 16));
}

TEST(WallpaperPage, EightBuiltInsPageBySixAndNeverWrap)
{
    auto f = MakeWallpaperFixture();
    ASSERT_TRUE(f->Ready());
    f->SwitchSubPage(kWallpaperPage);
    for (UINT id = kFirstThumb; id < kFirstThumb + 6; ++id)
        EXPECT_TRUE(Shown(*f, id)) << id;

    ASSERT_TRUE(f->Tap(kPrev)); // the first screen stays
    for (UINT id = kFirstThumb; id < kFirstThumb + 6; ++id)
        EXPECT_TRUE(Shown(*f, id)) << id;

    // The frame is moved off tile 0 first; otherwise its return after Next would prove nothing.
    Touch(*f, 4);
    ASSERT_TRUE(f->Tap(kNext));
    // Eight wallpapers less the six of the first screen leave two tiles filled.
    const std::vector<bool> second = {true, true, false, false, false, false};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Shown(*f, kFirstThumb + i), second[i]) << i;
    // The frame is back on tile 0.
    EXPECT_EQ(f->State(kFrame)->rect.left, 237);
    EXPECT_EQ(f->State(kFrame)->rect.top, 95);

    // Next on the last screen, and a touch on a hidden tile, do nothing.
    const size_t keys = CallsOf("CommSvc").size();
    ASSERT_TRUE(f->Tap(kNext));
    EXPECT_TRUE(Shown(*f, kFirstThumb + 1));
    EXPECT_FALSE(Shown(*f, kFirstThumb + 2));
    Touch(*f, 3);
    EXPECT_EQ(CallsOf("CommSvc").size(), keys);
    EXPECT_EQ(f->State(kFrame)->rect.left, 237);
    // A touch on a shown tile sends the common key 255.
    Touch(*f, 1);
    // A touch on a shown tile makes two CommSvc calls, and only the last is checked by name.
    EXPECT_EQ(CallsOf("CommSvc").size(), keys + 2);
    EXPECT_EQ(CallsOf("CommSvc").back(), "CommSvc.SendKeyState0(255)");
    EXPECT_EQ(f->State(kFrame)->rect.left, 417);
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(WallpaperPage, ApplyingABuiltInStoresTheSkinAndItsImage)
{
    auto f = MakeWallpaperFixture();
    ASSERT_TRUE(f->Ready());
    f->SwitchSubPage(kWallpaperPage);
    // Tile 5 of the first screen is entry 5, the index expected below.
    Touch(*f, 5);
    ASSERT_TRUE(f->Tap(kApply));

    const Stored stored = ReadStored();
    EXPECT_EQ(stored.wallpaper, u"\\PageHost\\Wallpaper.QSkin");
    // The path has 25 characters of two bytes each.
    EXPECT_EQ(stored.wallpaperBytes, 2u * 25u); // no terminator
    EXPECT_EQ(stored.index, 5u);
    EXPECT_EQ(WallpaperMessages(), 1u);
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(WallpaperPage, TheSearchListsTheLastPictureFirstAndSkipsHiddenSystemFolders)
{
    auto f = MakeWallpaperFixture(true);
    ASSERT_TRUE(f->Ready());
    const fs::path root = f->Root();
    WriteFile(root / "NANDFlash" / "DefineSelf.bmp", Bmp(800, 480, 24));
    WriteFile(root / "Storagecard" / "Sea.PNG", Png(800, 480));
    // Big.png has the wrong size and must not appear among the tiles.
    WriteFile(root / "Storagecard" / "Big.png", Png(1024, 600));
    WriteFile(root / "Storagecard" / "Trips" / "Hill.bmp", Bmp(800, 480, 16));
    WriteFile(root / "Storagecard" / "System" / "Hidden.png", Png(800, 480));
    // 0x16 is directory (0x10), system (0x04) and hidden (0x02) together. The picture inside would
    // pass the check, so only the skipped folder keeps it out.
    SetFileAttributesW(u"\\Storagecard\\System", 0x16);
    f->SwitchSubPage(kWallpaperPage);

    // Entries 8, 9 and 10 after the eight built-ins: tiles 2, 3, 4 of the
    // second screen.
    EXPECT_EQ(SecondScreenOnceFound(*f, 3),
              (std::vector<std::string>{"LoadSkinImage(\\NANDFlash\\DefineSelfShow.bmp,0)",
                                        "LoadSkinImage(\\Storagecard\\Sea.PNG,0)",
                                        "LoadSkinImage(\\Storagecard\\Trips\\Hill.bmp,0)"}));
    // Eight built-ins and three pictures are entries 0 to 10, and entry 10 is tile 10 - 6 = 4.
    EXPECT_TRUE(Shown(*f, kFirstThumb + 4));
    EXPECT_FALSE(Shown(*f, kFirstThumb + 5));
    // The tile loads DefineSelfShow.bmp, a byte-for-byte copy, and not DefineSelf.bmp itself.
    EXPECT_EQ(ReadBytes((root / "NANDFlash" / "DefineSelfShow.bmp").string()), Bmp(800, 480, 24));
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(WallpaperPage, ApplyingAUserPictureCopiesItIntoBothFlashFolders)
{
    auto f = MakeWallpaperFixture(true);
    ASSERT_TRUE(f->Ready());
    const fs::path root = f->Root();
    WriteFile(root / "NANDFlash" / "DefineSelf.bmp", Bmp(800, 480, 24));
    // The extra bytes at the end do not disturb the header check, and they make this file differ
    // from any other picture when the copies are compared.
    const std::string sea = Png(800, 480) + "sea";
    WriteFile(root / "Storagecard" / "Sea.PNG", sea);
    f->SwitchSubPage(kWallpaperPage);
    // Tile 3 holds Sea.PNG only once both pictures are found, so the test must not touch it
    // earlier. The wait also leaves the second screen open.
    ASSERT_EQ(SecondScreenOnceFound(*f, 2).size(), 2u);

    Touch(*f, 3); // entry 9: Sea.PNG (8 is the last applied picture)
    ASSERT_TRUE(f->Tap(kApply));

    // The copy takes the fixed name and a lower-case extension: Sea.PNG becomes DefineSelf.png.
    EXPECT_EQ(ReadBytes((root / "NANDFlash" / "DefineSelf.png").string()), sea);
    // The old picture has another extension, so the new one does not overwrite it; it has to be
    // deleted, or two last pictures would remain.
    EXPECT_FALSE(Exists((root / "NANDFlash" / "DefineSelf.bmp").string()));
    EXPECT_FALSE(Exists((root / "HVRFlash" / "DefineSelf.png").string()));
    EXPECT_EQ(ReadBytes((root / "HVRFlash" / "$HVR$" / "Sea.PNG").string()), sea);
    const Stored stored = ReadStored();
    EXPECT_EQ(stored.wallpaper, u"\\HVRFlash\\$HVR$\\Sea.PNG");
    // The path has 23 characters, again stored without a terminator.
    EXPECT_EQ(stored.wallpaperBytes, 2u * 23u);
    // A user picture stores index 0 and not its place in the list, which was 9.
    EXPECT_EQ(stored.index, 0u);
    EXPECT_EQ(WallpaperMessages(), 1u);
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(WallpaperPage, ACopyThatCannotBeMadeOrPutInPlaceChangesNothing)
{
    struct Case {
        const char* name;
        bool hvrFolder;        // the $HVR$ folder is there
        bool folderAtTheCopy;  // a folder stands where the $HVR$ copy goes
    } cases[] = {
        {"no $HVR$ folder: the second copy cannot be made", false, false},
        {"a folder in the copy's place: it cannot be put there", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto f = MakeWallpaperFixture(true);
        ASSERT_TRUE(f->Ready());
        const fs::path root = f->Root();
        // fs::remove deletes a folder only when it is empty, which $HVR$ still is here.
        if (!c.hvrFolder)
            fs::remove(root / "HVRFlash" / "$HVR$");
        if (c.folderAtTheCopy)
            fs::create_directories(root / "HVRFlash" / "$HVR$" / "Sea.PNG");
        WriteFile(root / "NANDFlash" / "DefineSelf.bmp", Bmp(800, 480, 24));
        WriteFile(root / "Storagecard" / "Sea.PNG", Png(800, 480));
        f->SwitchSubPage(kWallpaperPage);
        ASSERT_EQ(SecondScreenOnceFound(*f, 2).size(), 2u);

        Touch(*f, 3);
        // Tap returns true although applying fails, so the result has to be read from files,
        // registry and messages.
        ASSERT_TRUE(f->Tap(kApply));

        EXPECT_EQ(ReadBytes((root / "NANDFlash" / "DefineSelf.bmp").string()), Bmp(800, 480, 24));
        EXPECT_FALSE(Exists((root / "NANDFlash" / "DefineSelf.png").string()));
        std::vector<std::string> nand;
        for (const fs::directory_entry& entry : fs::directory_iterator(root / "NANDFlash"))
            nand.push_back(entry.path().filename().string());
        // A directory is listed in no fixed order, so the names are sorted before the comparison.
        // The full list also shows that no half-made copy stays behind; DefineSelfShow.bmp comes
        // from the search.
        std::sort(nand.begin(), nand.end());
        EXPECT_EQ(nand, (std::vector<std::string>{"DefineSelf.bmp", "DefineSelfShow.bmp"}));
        EXPECT_EQ(fs::is_directory(root / "HVRFlash" / "$HVR$" / "Sea.PNG"), c.folderAtTheCopy);
        EXPECT_FALSE(Exists((root / "HVRFlash" / "$HVR$" / "Sea.PNG.new").string()));
        // The key exists but was never given values, so the default shows that nothing was stored.
        EXPECT_EQ(ReadStored().index, 0xFFFFFFFFu);
        EXPECT_EQ(WallpaperMessages(), 0u);
        EXPECT_EQ(f->CloseAndCheck(), "");
    }
}

TEST(WallpaperPage, AFailedWriteAtAnyStepOfApplyingAPictureLeavesEveryOldFileAndValue)
{
    auto f = MakeWallpaperFixture(true);
    ASSERT_TRUE(f->Ready());
    const fs::path root = f->Root();
    const std::string last = Bmp(800, 480, 24);
    const std::string sea = Png(800, 480) + "sea";
    WriteFile(root / "NANDFlash" / "DefineSelf.bmp", last);
    WriteFile(root / "Storagecard" / "Sea.PNG", sea);
    f->SwitchSubPage(kWallpaperPage);
    ASSERT_EQ(SecondScreenOnceFound(*f, 2).size(), 2u);
    // The tile is chosen once; each run below only taps Apply and relies on that choice.
    Touch(*f, 3); // Sea.PNG

    const std::u16string oldWallpaper = u"\\PageHost\\Wallpaper.QSkin";
    size_t messages = 0;
    FileAction apply;
    // Each entry gives a path, its content before and its content after a complete apply; kAbsent
    // stands for no file.
    apply.files = {
        {"NANDFlash/DefineSelf.png", kAbsent, sea},
        {"NANDFlash/DefineSelf.bmp", last, kAbsent},
        {"HVRFlash/$HVR$/Sea.PNG", "the copy applied before", sea},
    };
    // The registry gets values that differ from those of a successful apply, and the message count
    // is taken anew because the host's list keeps growing.
    apply.reset = [&] {
        StoreValues(oldWallpaper, 5);
        messages = WallpaperMessages();
    };
    apply.run = [&] {
        f->Tap(kApply);
        // Success is judged by a new wallpaper message, since the tap itself does not tell.
        return WallpaperMessages() > messages;
    };
    apply.checkReport = [&](bool reported) {
        const Stored stored = ReadStored();
        // The registry has to agree with the message: the new path and index 0 when it was sent,
        // the old path and index 5 when it was not.
        EXPECT_EQ(stored.wallpaper, reported ? u"\\HVRFlash\\$HVR$\\Sea.PNG" : oldWallpaper);
        EXPECT_EQ(stored.index, reported ? 0u : 5u);
        EXPECT_LE(WallpaperMessages(), messages + 1);
    };
    ExpectAllOldOrAllNew(f->Root(), apply);
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(WallpaperPictures, AFailedWriteOfTheLastPicturesShowCopyLeavesTheOldCopy)
{
    hvr::testing::TempSandbox sandbox;
    ASSERT_TRUE(sandbox.Ready());
    WriteFile(fs::path(sandbox.Root()) / "NANDFlash" / "DefineSelf.png", "the last picture");
    FileAction copy;
    copy.files = {{"NANDFlash/DefineSelfShow.png", "an older show copy", "the last picture"}};
    // The function is called without a page. It counts as successful only when it returns the path
    // of the show copy.
    copy.run = [] { return CHVRBkgroundSetPage::ShowCopyOfLastPicture() == u"\\NANDFlash\\DefineSelfShow.png"; };
    // There are no registry values or messages to compare here; the files alone decide.
    copy.checkReport = [](bool) {};
    ExpectAllOldOrAllNew(sandbox.Root(), copy);
}

TEST(WallpaperPage, TheSearchsRefreshShowsPicturesOnTheScreenShown)
{
    // Two built-in wallpapers: the card's pictures belong on the first screen.
    connecttest::Setup setup;
    // With two built-ins the card's pictures take tiles 2 and 3 of the first screen, so no paging
    // is needed to see them.
    setup.extraFiles = {WriteDataFile("WallpaperMini.QSkin", "0=mini 1 @ 158x110\n1=mini 2 @ 158x110\n")};
    auto f = MakeFixture(setup);
    ASSERT_TRUE(f->Ready());
    fs::create_directories(fs::path(f->Root()) / "Storagecard");
    SeedProfile();
    WriteFile(fs::path(f->Root()) / "Storagecard" / "Sea.png", Png(800, 480));
    WriteFile(fs::path(f->Root()) / "Storagecard" / "Sky.png", Png(800, 480));
    f->SwitchSubPage(kWallpaperPage);
    // The loop only pumps and never pages, so the tiles can appear only through the search's own
    // refresh. It waits for tile 3, the later of the two pictures, for about five seconds at most.
    for (int attempt = 0; attempt < 500 && !Shown(*f, kFirstThumb + 3); ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        f->Pump();
    }
    EXPECT_TRUE(Shown(*f, kFirstThumb + 2));
    EXPECT_TRUE(Shown(*f, kFirstThumb + 3));
    EXPECT_FALSE(Shown(*f, kFirstThumb + 4));
    EXPECT_EQ(f->CloseAndCheck(), "");
}
