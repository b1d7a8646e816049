// The vehicle function menu through the stand-in host: which buttons the
// car's mask lists, their slots on the arc, the screens of five and the two
// arrows, the mark of the open page and the title.

#include "vehicle/tests/VehicleTestSupport.h"

#include "common/SvcBinder.h"
#include "host/ICommSvc.h"
#include "host/ServiceIds.h"
#include "pagehost/HostFrameState.h"
#include "pagehost/PluginLoader.h"
#include "pagehost/Leftovers.h"
#include "platform/KernelObject.h"
#include "platform/Library.h"
#include "platform/Unicode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace vehicletest;

constexpr UINT kUp = 0xC117;
constexpr UINT kDown = 0xC118;

// The menu's buttons in menu order with their mask bits.
struct Button {
    UINT id;
    unsigned bit;
};
constexpr Button kButtons[] = {
    {0xC102, 23}, {0xC10B, 0},  {0xC10C, 1},  {0xC10D, 2},  {0xC10E, 3},  {0xC113, 4},  {0xC10F, 5},
    {0xC112, 7},  {0xC114, 8},  {0xC116, 11}, {0xC108, 9},  {0xC11C, 15}, {0xC119, 12}, {0xC11A, 13},
    {0xC11B, 14}, {0xC11D, 16}, {0xC11E, 21}, {0xC109, 18}, {0xC103, 17}, {0xC115, 10}, {0xC107, 20},
    {0xC106, 19}, {0xC111, 6},
};

// The shown function buttons, top first.
std::vector<UINT> ShownButtons(const hvr::pagetest::PageFixture& f)
{
    std::vector<std::pair<LONG, UINT>> shown;
    for (const Button& button : kButtons)
        if (Shown(f, button.id))
            shown.emplace_back(Box(f, button.id)[1], button.id);
    for (UINT id = 0xC128; id <= 0xC138; ++id)
        if (Shown(f, id))
            shown.emplace_back(Box(f, id)[1], id);
    std::sort(shown.begin(), shown.end());
    std::vector<UINT> ids;
    for (const auto& entry : shown)
        ids.push_back(entry.second);
    return ids;
}

struct Screen {
    std::vector<UINT> buttons;
    bool up;
    bool down;
    bool operator==(const Screen&) const = default;
    friend void PrintTo(const Screen& s, std::ostream* os)
    {
        for (UINT id : s.buttons)
            *os << std::hex << id << " ";
        *os << (s.up ? "up " : "") << (s.down ? "down" : "");
    }
};

Screen ScreenOf(const hvr::pagetest::PageFixture& f)
{
    return {ShownButtons(f), Shown(f, kUp), Shown(f, kDown)};
}

// Sub page 24 names no page, so only the menu shows and marks nothing.
constexpr UINT kNoPage = 24;

// Bits of the first n buttons in menu order.
std::string MaskOfFirst(size_t n)
{
    BYTE block[16] = {};
    for (size_t k = 0; k < n; ++k)
        block[kButtons[k].bit / 8] |= static_cast<BYTE>(1u << (kButtons[k].bit % 8));
    std::string text = "answer CarBusSvc 255 hex";
    char byte[4];
    for (BYTE b : block) {
        std::snprintf(byte, sizeof(byte), " %02X", b);
        text += byte;
    }
    return text + "\n";
}

std::vector<UINT> FirstIds(size_t from, size_t to)
{
    std::vector<UINT> ids;
    for (size_t k = from; k < to; ++k)
        ids.push_back(kButtons[k].id);
    return ids;
}

TEST(VehicleMenu, SixButtonsFitOneScreenWithoutArrows)
{
    auto f = MakeFixture({.script = MaskOfFirst(6), .subPage = kNoPage});
    ASSERT_TRUE(f->Ready());
    EXPECT_EQ(ScreenOf(*f), (Screen{FirstIds(0, 6), false, false}));
    // Record k in slot k; the slots bow out towards the middle.
    const std::vector<std::vector<LONG>> slots = {{0, 66, 174, 71},  {23, 142, 174, 71}, {40, 218, 174, 71},
                                                  {40, 294, 174, 71}, {23, 370, 174, 71}, {6, 446, 174, 71}};
    const std::vector<std::vector<LONG>> texts = {{46, 71, 124, 60}, {76, 147, 124, 60}, {96, 223, 120, 60},
                                                  {96, 299, 120, 60}, {76, 375, 124, 60}, {46, 451, 124, 60}};
    for (size_t k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        const UINT id = kButtons[k].id;
        EXPECT_EQ(Box(*f, id), slots[k]);
        const RECT& t = f->State(id)->textRect;
        EXPECT_EQ((std::vector<LONG>{t.left, t.top, t.right - t.left, t.bottom - t.top}), texts[k]);
        ASSERT_EQ(f->State(id)->fonts.size(), 1u);
        const LOGFONTW& font = f->State(id)->fonts[0];
        EXPECT_EQ(font.lfHeight, 30);
        EXPECT_EQ(font.lfWeight, 400);
        EXPECT_EQ(font.lfCharSet, 1);
        EXPECT_EQ(font.lfQuality, 5);
        EXPECT_EQ(std::u16string(font.lfFaceName), u"Tahoma");
    }
    // Unlisted buttons are hidden.
    EXPECT_FALSE(Shown(*f, kButtons[6].id));
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(VehicleMenu, SevenButtonsTakeTwoScreensOfFive)
{
    auto f = MakeFixture({.script = MaskOfFirst(7), .subPage = kNoPage});
    ASSERT_TRUE(f->Ready());
    EXPECT_EQ(ScreenOf(*f), (Screen{FirstIds(0, 5), false, true}));
    // Records 5 and 6 take slots 0 and 1.
    EXPECT_EQ(Box(*f, kButtons[5].id), (std::vector<LONG>{0, 66, 174, 71}));
    EXPECT_EQ(Box(*f, kButtons[6].id), (std::vector<LONG>{23, 142, 174, 71}));
    ASSERT_TRUE(f->Tap(kDown));
    EXPECT_EQ(ScreenOf(*f), (Screen{FirstIds(5, 7), true, false}));
    ASSERT_TRUE(f->Tap(kUp));
    EXPECT_EQ(ScreenOf(*f), (Screen{FirstIds(0, 5), false, true}));
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(VehicleMenu, ElevenButtonsTakeThreeScreensAndTheLastStays)
{
    auto f = MakeFixture({.script = MaskOfFirst(11), .subPage = kNoPage});
    ASSERT_TRUE(f->Ready());
    EXPECT_EQ(ScreenOf(*f), (Screen{FirstIds(0, 5), false, true}));
    ASSERT_TRUE(f->Tap(kDown));
    EXPECT_EQ(ScreenOf(*f), (Screen{FirstIds(5, 10), false, true}));
    ASSERT_TRUE(f->Tap(kDown));
    EXPECT_EQ(ScreenOf(*f), (Screen{FirstIds(10, 11), true, false}));
    EXPECT_EQ(f->CloseAndCheck(), "");
}

// The open page's button is the one disabled button, and the menu turns to
// its screen; the title comes from entry 0 of "CanBusBase.lng".
TEST(VehicleMenu, OpenPageMarksItsButtonAndTurnsToItsScreen)
{
    auto f = MakeFixture({.script = MaskOfFirst(23)});
    ASSERT_TRUE(f->Ready());
    f->SwitchSubPage(8); // CHVRCarFactoryPage, button 0xC111: record 22, screen 5
    EXPECT_EQ(ScreenOf(*f), (Screen{{0xC107, 0xC106, 0xC111}, true, false}));
    EXPECT_FALSE(Enabled(*f, 0xC111));
    EXPECT_TRUE(Enabled(*f, 0xC106));
    EXPECT_EQ(hvr::host::HostFrameState::Instance().Title(), u"Vehicle");
    f->SwitchSubPage(7); // 0xC10F: record 6, screen 2
    EXPECT_EQ(ScreenOf(*f), (Screen{FirstIds(5, 10), false, true}));
    EXPECT_FALSE(Enabled(*f, 0xC10F));
    EXPECT_TRUE(Enabled(*f, 0xC111));
    EXPECT_EQ(f->CloseAndCheck(), "");
}

// A page whose button the car does not list: every listed button enabled,
// that button disabled (and hidden), screen 1.
TEST(VehicleMenu, UnlistedButtonIsDisabledAndTheMenuShowsScreenOne)
{
    auto f = MakeFixture({.script = MaskOfFirst(11)});
    ASSERT_TRUE(f->Ready());
    f->SwitchSubPage(8);
    f->SwitchSubPage(kButtons[8].bit + 2); // record 8: screen 2
    EXPECT_EQ(ScreenOf(*f).buttons, FirstIds(5, 10));
    f->SwitchSubPage(42); // 0xC138, not listed
    EXPECT_EQ(ScreenOf(*f), (Screen{FirstIds(0, 5), false, true}));
    for (size_t k = 0; k < 11; ++k)
        EXPECT_TRUE(Enabled(*f, kButtons[k].id)) << k;
    EXPECT_FALSE(Enabled(*f, 0xC138));
    EXPECT_FALSE(Shown(*f, 0xC138));
    EXPECT_EQ(f->CloseAndCheck(), "");
}

// A new mask while the page is open: the screen shown is kept when the new
// list still has it, clamped to the last screen otherwise, and appended
// buttons are shown.
TEST(VehicleMenu, NewMaskKeepsOrClampsTheScreen)
{
    auto f = MakeFixture({.script = MaskOfFirst(7), .subPage = kNoPage});
    ASSERT_TRUE(f->Ready());
    ASSERT_TRUE(f->Tap(kDown));
    hvr::SvcScriptError error;
    std::string line = MaskOfFirst(12);
    line.replace(0, 6, "event");
    ASSERT_TRUE(f->Services().RunScript(line, error));
    f->Pump();
    EXPECT_EQ(ScreenOf(*f), (Screen{FirstIds(5, 10), false, true}));
    line = MaskOfFirst(3);
    line.replace(0, 6, "event");
    ASSERT_TRUE(f->Services().RunScript(line, error));
    f->Pump();
    EXPECT_EQ(ScreenOf(*f), (Screen{FirstIds(0, 3), false, false}));
    EXPECT_EQ(f->CloseAndCheck(), "");
}

// The screen shown and the screen count are class statics: a menu made after
// the frame's close and a new CreatePage (the plug-in still loaded) shows the
// screen the old one showed.
TEST(VehicleMenu, ANewMenuObjectKeepsTheScreen)
{
    auto f = MakeFixture({.script = MaskOfFirst(11), .subPage = kNoPage});
    ASSERT_TRUE(f->Ready());
    ASSERT_TRUE(f->Tap(kDown));
    ASSERT_EQ(ScreenOf(*f).buttons, FirstIds(5, 10));
    // Keep the plug-in loaded across the host's close.
    HMODULE pin = LoadLibraryW(u"VehicleDeck.QPage");
    ASSERT_NE(pin, nullptr);
    EXPECT_EQ(f->CloseAndCheck(), "");

    const size_t handles = hvr::HandleTable::OpenCount();
    void* commSvc = nullptr;
    ASSERT_TRUE(SvcCreateInstance(&commSvc, kLibCommSvc, nullptr, &CLSID_CommSvc, &IID_ICommSvc));
    hvr::host::HostInterfaces interfaces;
    interfaces.pLayer = &f->Layer();
    interfaces.pCommSvc = static_cast<ICommSvc*>(commSvc);
    interfaces.pProcessor = &f->Processor();
    hvr::host::PluginLoader again(&f->Window());
    ASSERT_TRUE(again.Load(u"VehicleDeck.QPage", interfaces, {.bPageDeletesItself = true}));
    again.SwitchSubPage(kNoPage);
    f->Pump();
    EXPECT_EQ(ScreenOf(*f), (Screen{FirstIds(5, 10), false, true}));
    again.Close();
    f->Pump();
    static_cast<ICommSvc*>(commSvc)->Release();
    FreeLibrary(pin);
    EXPECT_EQ(hvr::host::RunLeftovers(handles), "");
}

} // namespace
