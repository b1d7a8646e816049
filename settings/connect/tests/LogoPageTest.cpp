// The boot logo page through the stand-in host, SettingSvc's availability
// block and LogoStoreSvc: the list of available logos and the stored choice,
// the exact bytes of "Logo.cfg", applying a built-in logo and a user bitmap
// (files and CommSvc), a logo whose data does not load, and a failed write
// at any file step of an apply changing nothing.

#include "settings/connect/tests/AllOrNothing.h"
#include "settings/connect/tests/ConnectTestSupport.h"

#include "platform/Registry.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

using namespace connecttest;
namespace fs = std::filesystem;

namespace {

constexpr UINT kLogoPage = 12;
// Thumbnails have consecutive ids, so tile n is kFirstThumb + n.
constexpr UINT kFirstThumb = 1794;
constexpr UINT kFrame = 1814;
constexpr UINT kBar = 1890;
constexpr UINT kApply = 1791;
constexpr UINT kDone = 1793;

// Builds the script line for the availability block: 108 numbers, 1 at the index of an available
// logo and 0 elsewhere. For {7, 9} the eighth and tenth are 1. The ids index the vector directly
// and must lie in 0..107.
std::string FlagsLine(const std::vector<int>& ids)
{
    std::vector<int> flags(108, 0);
    for (int id : ids)
        flags[id] = 1;
    std::string line = "answer SettingSvc 14 block";
    for (int flag : flags)
        line += " i32:" + std::to_string(flag);
    return line + "\n";
}

// One line per image, numbered from 0, such as "0=logo 0 @ 120x72".
std::string Skin(int images)
{
    std::string text;
    for (int i = 0; i < images; ++i)
        text += std::to_string(i) + "=logo " + std::to_string(i) + " @ 120x72\n";
    return text;
}

// Low byte first: 600 is 0x0258 and gives 58 02. The braces build the string from two chars, so a
// zero byte stays in it.
std::string Le16(int v)
{
    return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}
// The low half comes first, so 1024 gives 00 04 00 00.
std::string Le32(int v)
{
    return Le16(v & 0xFFFF) + Le16((v >> 16) & 0xFFFF);
}
// A bitmap that is real in its header only: 14 bytes of file header and 40 of info header make the
// 54 at which the data starts. The six bytes after it are no picture; the tests depend on the size
// in the header and on the bytes being copied unchanged.
std::string Bmp(int width, int height, int bits)
{
    return "BM" + Le32(54) + Le32(0) + Le32(54) + Le32(40) + Le32(width) + Le32(height) + Le16(1) + Le16(bits) +
           Le32(0) + Le32(0) + Le32(0) + Le32(0) + Le32(0) + Le32(0) + "pixels";
}

void WriteFile(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    // The stream is a temporary and closes at the end of the statement, so the bytes are in the
    // file when the function returns.
    std::ofstream(path, std::ios::binary) << bytes;
}

// The expected content of the file, without a byte order mark in front; the 18 and 22 byte checks
// below would fail with one.
std::string LogoCfg(const std::u16string& item)
{
    return Utf16(u"$|$" + item + u"$|$\r\n");
}

// Tests fill this by position, so a new field goes at the end to keep their values in place.
struct LogoSetup {
    std::vector<int> available;
    int skinImages = 20;
    int storeCount = 20;
    std::string logoCfg; // "" : no file
    std::string more;    // further script lines
};

// Prepares everything up to opening the logo page, which is left to the test so that it can add
// bitmaps first. The script must exist before the fixture is made, while the files need the
// fixture's root and come after it.
std::unique_ptr<hvr::pagetest::PageFixture> OpenLogo(const LogoSetup& s, bool card = false)
{
    connecttest::Setup setup;
    // FlagsLine ends in a line break, so the next answer starts on its own line.
    setup.script = FlagsLine(s.available) + "answer LogoStoreSvc 0 value " + std::to_string(s.storeCount) + "\n" +
                   s.more;
    setup.extraFiles = {WriteDataFile("CarLogos.qskin", Skin(s.skinImages))};
    auto f = MakeFixture(setup);
    // A fixture that is not ready goes back as it is, and the caller's ASSERT on Ready fails the
    // test.
    if (!f->Ready())
        return f;
    // The Logo folder below $HVR$ is left out on purpose, so applying a logo has to make it.
    fs::create_directories(fs::path(f->Root()) / "HVRFlash" / "$HVR$");
    if (!s.logoCfg.empty())
        WriteFile(fs::path(f->Root()) / "HVRFlash" / "Logo.cfg", s.logoCfg);
    if (card) {
        HKEY key = nullptr;
        RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"System\\StorageManager\\Profiles\\SDMemory", 0, nullptr, 0,
                        KEY_ALL_ACCESS, nullptr, &key, nullptr);
        const std::u16string folder = u"Storagecard";
        // The size is in bytes and includes the closing zero: 11 characters + 1, times 2, is 24.
        RegSetValueExW(key, u"Folder", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                       static_cast<DWORD>((folder.size() + 1) * 2));
        RegCloseKey(key);
    }
    return f;
}

// Without a frame the rect is all -1, which matches no expected place and fails the comparison
// instead of reading through null.
RECT FrameRect(const hvr::pagetest::PageFixture& f)
{
    const hvr::host::ControlState* state = f.State(kFrame);
    return state ? state->rect : RECT{-1, -1, -1, -1};
}

// User bitmaps turn up in real time, so this sleeps and pumps, for about five seconds at most. It
// gives up silently; callers check Shown themselves afterwards.
void WaitShown(hvr::pagetest::PageFixture& f, UINT id)
{
    for (int attempt = 0; attempt < 500 && !Shown(f, id); ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        f.Pump();
    }
}

// Keeps the CommSvc calls whose first argument is 14. The comma in the prefix stops a longer
// number such as 140 from matching.
std::vector<std::string> LogoMessages()
{
    std::vector<std::string> calls;
    for (const std::string& call : CallsOf("CommSvc"))
        if (call.rfind("CommSvc.SendCommMsg(14,", 0) == 0)
            calls.push_back(call);
    return calls;
}

size_t StoreApplies()
{
    size_t count = 0;
    for (const std::string& call : CallsOf("LogoStoreSvc"))
        if (call.rfind("LogoStoreSvc.ApplyLogoData(", 0) == 0)
            ++count;
    return count;
}

} // namespace

// Available logos fill the tiles in order of their ids, so with {2, 5, 9} logo 5 is tile 1. Its
// left edge, 385, is 134 right of tile 0 at 251. A stored choice that is not available falls back
// to tile 0.
TEST(LogoPage, TheAvailableLogosAndTheStoredChoicePlaceTheFrame)
{
    struct Case {
        const char* name;
        std::string logoCfg;
        RECT frame;
    } cases[] = {
        {"Logo.cfg holds 5: tile 1", LogoCfg(u"5"), {385, 92, 511, 170}},
        {"no Logo.cfg: 0 is not available, tile 0", "", {251, 92, 377, 170}},
        {"not a number reads as 0", LogoCfg(u"x"), {251, 92, 377, 170}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto f = OpenLogo({{2, 5, 9}, 20, 20, c.logoCfg, ""});
        ASSERT_TRUE(f->Ready());
        f->SwitchSubPage(kLogoPage);
        for (UINT i = 0; i < 3; ++i)
            EXPECT_TRUE(Shown(*f, kFirstThumb + i)) << i;
        // Three logos are available, so the fourth tile stays hidden.
        EXPECT_FALSE(Shown(*f, kFirstThumb + 3));
        const RECT frame = FrameRect(*f);
        EXPECT_EQ(frame.left, c.frame.left);
        EXPECT_EQ(frame.top, c.frame.top);
        EXPECT_EQ(frame.right, c.frame.right);
        EXPECT_EQ(frame.bottom, c.frame.bottom);
        EXPECT_EQ(f->CloseAndCheck(), "");
    }
}

TEST(LogoPage, TheUsersLogoStoredShowsItsScreen)
{
    std::vector<int> forty;
    for (int id = 0; id < 40; ++id)
        forty.push_back(id);
    // Logos 0 to 39 take positions 0 to 39, which puts the user's own logo, stored as 104, right
    // behind them.
    auto f = OpenLogo({forty, 101, 90, LogoCfg(u"104"), ""});
    ASSERT_TRUE(f->Ready());
    WriteFile(fs::path(f->Root()) / "HVRFlash" / "DefineLogoShow.bmp", Bmp(1024, 600, 24));
    f->SwitchSubPage(kLogoPage);
    // Position 40, the first user logo: tile 10 of screen 2.
    EXPECT_EQ(f->State(kBar)->slider.nPos, 2);
    const RECT frame = FrameRect(*f);
    // Tile 10 begins a row and so has the same left edge as tile 0.
    EXPECT_EQ(frame.left, 251);
    EXPECT_EQ(frame.top, 331);
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(LogoPage, ApplyingABuiltInLogoWritesItsDataThenLogoCfg)
{
    // The script gives logo 7 five bytes of data. With no Logo.cfg the frame starts on tile 0,
    // which is logo 7, so the test can apply without tapping a tile.
    auto f = OpenLogo({{7, 9}, 20, 20, "", "data LogoStoreSvc 7 hex 42 4D 01 02 03\n"});
    ASSERT_TRUE(f->Ready());
    f->SwitchSubPage(kLogoPage);
    ASSERT_TRUE(f->Tap(kApply));

    const fs::path root = f->Root();
    // "$|$7$|$" CR LF: 9 characters, 18 bytes.
    EXPECT_EQ(ReadBytes((root / "HVRFlash" / "Logo.cfg").string()), LogoCfg(u"7"));
    EXPECT_EQ(ReadBytes((root / "HVRFlash" / "Logo.cfg").string()).size(), 18u);
    EXPECT_EQ(ReadBytes((root / "HVRFlash" / "$HVR$" / "Logo" / "Logo.bmp").string()), "BM\x01\x02\x03");
    EXPECT_EQ(LogoMessages(), (std::vector<std::string>{"CommSvc.SendCommMsg(14,7,7)"}));
    // The last argument is the length of the data, the five bytes from the script.
    EXPECT_EQ(CallsOf("LogoStoreSvc").back(), "LogoStoreSvc.ApplyLogoData(1,ptr,5)");
    EXPECT_TRUE(Shown(*f, kDone));
    // The done message stays for 3000 ms: still there at 2999, gone one later.
    f->Advance(2999);
    EXPECT_TRUE(Shown(*f, kDone));
    f->Advance(1);
    EXPECT_FALSE(Shown(*f, kDone));
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(LogoPage, ApplyingAUserBitmapStores104)
{
    // The second argument registers the card's folder, under which the user's bitmaps are put.
    auto f = OpenLogo({{7}, 20, 20, "", ""}, true);
    ASSERT_TRUE(f->Ready());
    const std::string mine = Bmp(1024, 600, 16);
    WriteFile(fs::path(f->Root()) / "Storagecard" / "CarLogos" / "Mine.bmp", mine);
    WriteFile(fs::path(f->Root()) / "Storagecard" / "CarLogos" / "Small.bmp", Bmp(800, 480, 16));
    f->SwitchSubPage(kLogoPage);
    WaitShown(*f, kFirstThumb + 1);
    ASSERT_TRUE(Shown(*f, kFirstThumb + 1));
    EXPECT_FALSE(Shown(*f, kFirstThumb + 2)); // the 800 x 480 bitmap is not a logo
    // The point lies in tile 1, which spans 385 to 511 across and 92 to 170 down: the user's
    // bitmap, behind built-in logo 7.
    f->Page()->OnLButtonDown(0, POINT{400, 100});
    f->Pump();
    ASSERT_TRUE(f->Tap(kApply));

    const fs::path root = f->Root();
    // "$|$104$|$" CR LF: 11 characters, 22 bytes.
    EXPECT_EQ(ReadBytes((root / "HVRFlash" / "Logo.cfg").string()), LogoCfg(u"104"));
    EXPECT_EQ(ReadBytes((root / "HVRFlash" / "Logo.cfg").string()).size(), 22u);
    EXPECT_EQ(ReadBytes((root / "HVRFlash" / "$HVR$" / "Logo" / "Logo.bmp").string()), mine);
    // Unlike a built-in logo, a user bitmap is also kept as DefineLogo.bmp.
    EXPECT_EQ(ReadBytes((root / "HVRFlash" / "DefineLogo.bmp").string()), mine);
    EXPECT_EQ(LogoMessages(), (std::vector<std::string>{"CommSvc.SendCommMsg(14,104,104)"}));
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(LogoPage, ALogoWhoseDataDoesNotLoadChangesNothing)
{
    // The script has no data line for logo 7. The stored 3 is not available, so the frame is on
    // tile 0 and the tap on apply tries logo 7.
    auto f = OpenLogo({{7}, 20, 20, LogoCfg(u"3"), ""});
    ASSERT_TRUE(f->Ready());
    f->SwitchSubPage(kLogoPage);
    ASSERT_TRUE(f->Tap(kApply));
    EXPECT_EQ(ReadBytes((fs::path(f->Root()) / "HVRFlash" / "Logo.cfg").string()), LogoCfg(u"3"));
    EXPECT_FALSE(Exists((fs::path(f->Root()) / "HVRFlash" / "$HVR$" / "Logo" / "Logo.bmp").string()));
    EXPECT_TRUE(LogoMessages().empty());
    EXPECT_FALSE(Shown(*f, kDone));
    EXPECT_EQ(f->CloseAndCheck(), "");
}

// Lets ExpectAllOldOrAllNew run the apply against a table of files and checks that messages, store
// calls and the done message agree with the outcome on disk.
TEST(LogoPage, AFailedWriteAtAnyStepOfApplyingALogoLeavesEveryOldFile)
{
    const std::string mine = Bmp(1024, 600, 16);
    const std::string builtIn = "BM\x01\x02\x03";
    struct Case {
        const char* name;
        bool user;
        bool logoFolder; // the logo folder is there before
    } cases[] = {
        {"built-in logo 7", false, true},
        {"built-in logo 7, the logo folder made first", false, false},
        {"the user's bitmap", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No Logo.cfg is written here, since the table below gives its old content.
        auto f = OpenLogo({{7, 9}, 20, 20, "", "data LogoStoreSvc 7 hex 42 4D 01 02 03\n"}, c.user);
        ASSERT_TRUE(f->Ready());
        if (c.user)
            WriteFile(fs::path(f->Root()) / "Storagecard" / "CarLogos" / "Mine.bmp", mine);
        f->SwitchSubPage(kLogoPage);
        if (c.user) {
            WaitShown(*f, kFirstThumb + 2);
            ASSERT_TRUE(Shown(*f, kFirstThumb + 2));
            f->Page()->OnLButtonDown(0, POINT{530, 100}); // tile 2: the first user bitmap
            f->Pump();
        }
        const std::string data = c.user ? mine : builtIn;

        FileAction apply;
        // Each row is a path, its state before and its state after a successful apply. Where the
        // folder was absent, a failed apply has to leave it absent too.
        apply.files = {
            {"HVRFlash/$HVR$/Logo", c.logoFolder ? kFolder : kAbsent, kFolder},
            {"HVRFlash/$HVR$/Logo/Logo.bmp", c.logoFolder ? "the logo before" : kAbsent, data},
            {"HVRFlash/Logo.cfg", LogoCfg(u"3"), LogoCfg(c.user ? u"104" : u"7")},
        };
        // Inserted at index 2, in front of the Logo.cfg row.
        if (c.user)
            apply.files.insert(apply.files.begin() + 2, {"HVRFlash/DefineLogo.bmp", "the bitmap before", mine});
        size_t messages = 0;
        size_t applies = 0;
        // The call logs keep growing over the runs, so the counts are noted before a run and
        // compared afterwards. A done message left from an earlier run is tapped away, or it would
        // pass for a result of the next one.
        apply.reset = [&] {
            if (Shown(*f, kDone))
                f->Tap(kDone);
            messages = LogoMessages().size();
            applies = StoreApplies();
        };
        // A run counts as reported when it added a message to CommSvc.
        apply.run = [&] {
            f->Tap(kApply);
            return LogoMessages().size() > messages;
        };
        apply.checkReport = [&](bool reported) {
            EXPECT_EQ(LogoMessages().size(), messages + (reported ? 1 : 0));
            EXPECT_EQ(StoreApplies(), applies + (reported ? 1 : 0)) << "the store took the data";
            EXPECT_EQ(Shown(*f, kDone), reported) << "the done message";
        };
        ExpectAllOldOrAllNew(f->Root(), apply);
        // Needs at least one run that went through, as back() on an empty list is undefined.
        EXPECT_EQ(LogoMessages().back(), c.user ? "CommSvc.SendCommMsg(14,104,104)" : "CommSvc.SendCommMsg(14,7,7)");
        EXPECT_EQ(f->CloseAndCheck(), "");
    }
}
