// The wallpaper page while its search appends on its own thread: paging,
// touching and applying meet the worker, and the page goes while the worker
// still walks. Run under ThreadSanitizer (label threads).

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

constexpr UINT kWallpaperPage = 13;
constexpr UINT kPrev = 1816;
constexpr UINT kNext = 1817;
constexpr UINT kApply = 1818;

std::string Png800x480()
{
    const char head[] = "\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR\x00\x00\x03\x20\x00\x00\x01\xe0\x08\x02\x00\x00\x00";
    return std::string(head, sizeof(head) - 1);
}

std::unique_ptr<hvr::pagetest::PageFixture> MakeCardFixture(int folders, int perFolder)
{
    auto f = MakeFixture();
    if (!f->Ready())
        return f;
    const fs::path card = fs::path(f->Root()) / "Storagecard";
    fs::create_directories(fs::path(f->Root()) / "HVRFlash" / "$HVR$");
    for (int d = 0; d < folders; ++d) {
        fs::create_directories(card / ("d" + std::to_string(d)));
        for (int i = 0; i < perFolder; ++i)
            std::ofstream(card / ("d" + std::to_string(d)) / ("p" + std::to_string(i) + ".png"), std::ios::binary)
                << Png800x480();
    }
    HKEY key = nullptr;
    RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"System\\StorageManager\\Profiles\\SDMemory", 0, nullptr, 0,
                    KEY_ALL_ACCESS, nullptr, &key, nullptr);
    const std::u16string folder = u"Storagecard";
    RegSetValueExW(key, u"Folder", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                   static_cast<DWORD>((folder.size() + 1) * 2));
    RegCloseKey(key);
    RegCreateKeyExW(HKEY_CURRENT_USER, u"QRNSoftware", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    RegCloseKey(key);
    return f;
}

// The threads of this process. A thread is started and joined first: a
// sanitizer starts a helper thread of its own with the first one, which is
// then counted every time.
size_t ThreadCount()
{
    static const bool warmed = [] {
        std::thread([] {}).join();
        return true;
    }();
    (void)warmed;
    size_t count = 0;
    std::error_code error;
    for (auto it = fs::directory_iterator("/proc/self/task", error); !error && it != fs::directory_iterator();
         it.increment(error))
        ++count;
    return count;
}

} // namespace

TEST(WallpaperThreads, PagingAndApplyingMeetTheSearch)
{
    auto f = MakeCardFixture(20, 10);
    ASSERT_TRUE(f->Ready());
    f->SwitchSubPage(kWallpaperPage);
    for (int i = 0; i < 60; ++i) {
        f->Tap(kNext);
        f->Page()->OnLButtonDown(0, POINT{250, 108});
        f->Pump();
        if (i % 10 == 9)
            f->Tap(kApply);
    }
    for (int i = 0; i < 5; ++i)
        f->Tap(kPrev);
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(WallpaperThreads, ThePageGoesWhileTheSearchWalks)
{
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        auto f = MakeCardFixture(20, 10);
        ASSERT_TRUE(f->Ready());
        f->SwitchSubPage(kWallpaperPage);
        f->SwitchSubPage(18);
        EXPECT_EQ(f->CloseAndCheck(), "");
    }
}

// A card of 5000 pictures: the page goes a moment after the walk began, and
// the switch that deletes it waits for its worker only until it sees the
// stop flag, far inside the 2 s the page gives it; no thread is left.
TEST(WallpaperThreads, ThePageGoesPromptlyWhileTheSearchWalksALargeCard)
{
    auto f = MakeCardFixture(50, 100);
    ASSERT_TRUE(f->Ready());
    f->SwitchSubPage(18);
    const size_t threads = ThreadCount();
    f->SwitchSubPage(kWallpaperPage);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    f->Pump();

    const auto before = std::chrono::steady_clock::now();
    f->SwitchSubPage(18);
    const auto took = std::chrono::steady_clock::now() - before;
    EXPECT_LT(took, std::chrono::milliseconds(1000));
    EXPECT_EQ(ThreadCount(), threads);
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(LogoThreads, PagingAndApplyingMeetTheLogoSearch)
{
    auto f = MakeFixture();
    ASSERT_TRUE(f->Ready());
    const fs::path logos = fs::path(f->Root()) / "CarLogos";
    const std::string bmp = std::string("BM") + std::string(12, '\0') +
                            std::string("\x28\0\0\0\x00\x04\0\0\x58\x02\0\0\x01\0\x18\0", 16) + std::string(24, '\0');
    for (int d = 0; d < 10; ++d) {
        fs::create_directories(logos / ("d" + std::to_string(d)));
        for (int i = 0; i < 10; ++i)
            std::ofstream(logos / ("d" + std::to_string(d)) / ("l" + std::to_string(i) + ".bmp"), std::ios::binary)
                << bmp;
    }
    fs::create_directories(fs::path(f->Root()) / "HVRFlash" / "$HVR$");
    f->SwitchSubPage(12);
    for (int i = 0; i < 40; ++i) {
        f->Tap(1790);
        f->Page()->OnLButtonDown(0, POINT{260, 100});
        f->Pump();
        if (i % 10 == 9)
            f->Tap(1791);
    }
    f->Tap(1789);
    f->SwitchSubPage(2);
    EXPECT_EQ(f->CloseAndCheck(), "");
}
