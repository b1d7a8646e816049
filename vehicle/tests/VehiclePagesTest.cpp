// The vehicle sub pages over the tab engine, through the stand-in host: what
// each asks the car for and which menu button it marks, and each page's
// value rules (block byte to text, unchanged, or the catch-all).

#include "vehicle/tests/VehicleTestSupport.h"

#include "pagehost/controls/ControlState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vehicletest;

// Every sub page: its query codes in order and its menu button. All forty
// buttons are listed, so the marked one is the one disabled.
TEST(VehiclePages, EachPageAsksForItsCodesAndMarksItsButton)
{
    struct Case {
        UINT page;
        std::vector<UINT> codes;
        UINT button;
    } cases[] = {
        {2, {3, 2}, 0xC10B},      {3, {5, 4}, 0xC10C},      {4, {7, 6}, 0xC10D},
        {5, {9, 8}, 0xC10E},      {6, {25, 24}, 0xC113},    {7, {11, 10}, 0xC10F},
        {8, {13, 12}, 0xC111},    {9, {15, 14}, 0xC112},    {10, {17, 16}, 0xC114},
        {11, {19, 18}, 0xC108},   {12, {21, 20}, 0xC115},   {13, {23, 22}, 0xC116},
        {14, {39, 38}, 0xC119},   {15, {}, 0xC11A},         {16, {}, 0xC11B},
        {17, {29, 28}, 0xC11C},   {18, {27, 26}, 0xC11D},   {19, {31, 30, 72, 71}, 0xC103},
        {20, {33, 32}, 0xC109},   {21, {34}, 0xC106},       {22, {35}, 0xC107},
        {23, {37, 36}, 0xC11E},   {25, {}, 0xC102},         {26, {41, 40}, 0xC128},
        {27, {43, 42}, 0xC129},   {28, {45, 44}, 0xC12A},   {29, {47, 46}, 0xC12B},
        {30, {49, 48}, 0xC12C},   {31, {51, 50}, 0xC12D},   {32, {53, 52}, 0xC12E},
        {33, {55, 54}, 0xC12F},   {34, {57, 56}, 0xC130},   {35, {59, 58, 929}, 0xC131},
        {36, {60, 961, 962}, 0xC132}, {37, {62}, 0xC133},   {38, {66, 65}, 0xC134},
        {39, {68, 67}, 0xC135},   {40, {70, 69}, 0xC136},   {41, {74, 73}, 0xC137},
        {42, {75}, 0xC138},
    };
    auto f = MakeFixture({.script = "answer CarBusSvc 255 hex FF FF BF FF FF 01 00 00 00 00 00 00 00 00 00 00\n",
                          .subPage = 24});
    ASSERT_TRUE(f->Ready());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        f->Services().ClearCalls();
        f->SwitchSubPage(c.page);
        std::vector<std::string> expected;
        for (UINT code : c.codes)
            expected.push_back("CarBusSvc.QueryCarInfo(" + std::to_string(code) + ",0)");
        std::vector<std::string> queries;
        for (const std::string& call : CallsOf("CarBusSvc"))
            if (call.rfind("CarBusSvc.QueryCarInfo", 0) == 0)
                queries.push_back(call);
        EXPECT_EQ(queries, expected);
        EXPECT_FALSE(Enabled(*f, c.button));
        EXPECT_TRUE(Enabled(*f, c.button == 0xC10B ? 0xC10C : 0xC10B));
    }
    EXPECT_EQ(f->CloseAndCheck(), "");
}

// One value rule: byte `offset` set to `value` (every other byte 0) gives the
// control `text`; null: the text the all-zero block gave stays.
struct ValueCase {
    UINT offset;
    BYTE value;
    UINT ctrl;
    const char16_t* text;
};

void CheckValues(UINT page, UINT code, size_t size, const std::vector<ValueCase>& cases)
{
    auto f = MakeFixture({.subPage = page});
    ASSERT_TRUE(f->Ready());
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "byte " << c.offset << " = " << int(c.value));
        const std::vector<BYTE> zero(size, 0);
        RunScript(*f, "event CarBusSvc " + std::to_string(code) + " " + HexBlock(zero));
        const std::u16string before = Text(*f, c.ctrl);
        std::vector<BYTE> block = zero;
        block[c.offset] = c.value;
        RunScript(*f, "event CarBusSvc " + std::to_string(code) + " " + HexBlock(block));
        EXPECT_EQ(Text(*f, c.ctrl), c.text ? std::u16string(c.text) : before);
    }
    EXPECT_EQ(f->CloseAndCheck(), "");
}

// The door-lock texts come from "CtrllockLang.lng", which the host finds as
// the page's "CtrlLockLang.lng".
TEST(VehicleDoorLockPage, ValuesGiveTheirTexts)
{
    CheckValues(3, 4, 23,
                {
                    {0, 0, 0xC2E3, u"Off"},       {0, 9, 0xC2E3, u"On"},         {2, 1, 0xC2EB, u"On"},
                    {3, 1, 0xC2EF, u"Driver door"}, {3, 2, 0xC2EF, u"All doors"}, {3, 3, 0xC2EF, nullptr},
                    {4, 0, 0xC2F3, u"0 km/h"},    {4, 255, 0xC2F3, u"255 km/h"}, {5, 0, 0xC2F7, u"Off"},
                    {5, 2, 0xC2F7, u"Medium"},    {5, 3, 0xC2F7, u"Long"},       {5, 200, 0xC2F7, u"Long"},
                    {6, 1, 0xC2FB, u"On"},        {14, 1, 0xC31B, u"On"},        {22, 1, 0xC31F, u"Small"},
                    {22, 4, 0xC31F, u"Huge"},     {22, 5, 0xC31F, nullptr},
                });
}

// Byte 22 sets the font height before the text; a value above 4 changes
// neither.
TEST(VehicleDoorLockPage, Byte22ChoosesTheFontAndText)
{
    auto f = MakeFixture({.subPage = 3});
    ASSERT_TRUE(f->Ready());
    struct Case {
        BYTE value;
        LONG height;
        const char16_t* text;
    } cases[] = {{0, 28, u"Off"}, {1, 22, u"Small"}, {2, 20, u"Normal"}, {3, 18, u"Large"},
                 {4, 18, u"Huge"}, {5, 18, u"Huge"}, {255, 18, u"Huge"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.value));
        std::vector<BYTE> block(23, 0);
        block[22] = c.value;
        RunScript(*f, "event CarBusSvc 4 " + HexBlock(block));
        const hvr::host::ControlState* state = f->State(0xC31F);
        ASSERT_NE(state, nullptr);
        ASSERT_EQ(state->fonts.size(), 1u);
        EXPECT_EQ(state->fonts[0].lfHeight, c.height);
        EXPECT_EQ(state->fonts[0].lfWeight, 600);
        EXPECT_EQ(std::u16string(state->fonts[0].lfFaceName), u"Tahoma");
        EXPECT_EQ(state->text, c.text);
    }
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(VehicleDoorLockPage, SixteenRowsOnFourTabs)
{
    auto f = MakeFixture({.script = "answer CarBusSvc 5 block hex:FFFF zero:14\n", .subPage = 3});
    ASSERT_TRUE(f->Ready());
    std::vector<bool> tab0, tab3;
    for (int k = 0; k < 16; ++k)
        tab0.push_back(Shown(*f, 0xC2E3 + 4 * k));
    for (int turn = 0; turn < 3; ++turn)
        ASSERT_TRUE(f->Tap(0xC2DE));
    for (int k = 0; k < 16; ++k)
        tab3.push_back(Shown(*f, 0xC2E3 + 4 * k));
    EXPECT_EQ(tab0, (std::vector<bool>{1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(tab3, (std::vector<bool>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1}));
    EXPECT_FALSE(Enabled(*f, 0xC2DE));
    // Bit 15 alone: the last row, at the first place, on one tab.
    RunScript(*f, "event CarBusSvc 5 block hex:0080 zero:14");
    EXPECT_TRUE(Shown(*f, 0xC31D) && Shown(*f, 0xC31E) && Shown(*f, 0xC31F) && Shown(*f, 0xC320));
    EXPECT_EQ(Box(*f, 0xC31F), (std::vector<LONG>{577, 91, 190, 71}));
    EXPECT_FALSE(Shown(*f, 0xC2E3));
    EXPECT_FALSE(Shown(*f, 0xC2DE));
    EXPECT_EQ(f->CloseAndCheck(), "");
}

// Remote byte 4 is an on/off row: 0 shows entry 14 like bytes 0 and 5.
TEST(VehicleRemotePage, ValuesGiveTheirTexts)
{
    CheckValues(4, 6, 6,
                {
                    {0, 0, 0xC343, u"Off"},      {0, 3, 0xC343, u"On"},         {1, 1, 0xC347, u"Lights"},
                    {1, 3, 0xC347, u"Both"},     {1, 4, 0xC347, nullptr},       {2, 0, 0xC34B, u"Driver door"},
                    {2, 1, 0xC34B, u"All doors"}, {2, 2, 0xC34B, u"All doors"}, {2, 3, 0xC34B, nullptr},
                    {3, 2, 0xC34F, u"All doors"}, {4, 0, 0xC353, u"Off"},       {4, 7, 0xC353, u"On"},
                    {5, 1, 0xC357, u"On"},
                });
}

TEST(VehicleClimateSetPage, ValuesGiveTheirTextsAndTwoRowsNeedNoArrows)
{
    CheckValues(41, 73, 2,
                {{0, 0, 0xCD22, u"Off"}, {0, 1, 0xCD22, u"On"}, {1, 0, 0xCD26, u"Off"}, {1, 200, 0xCD26, u"On"}});
    auto f = MakeFixture({.script = "answer CarBusSvc 74 block hex:03 zero:15\n", .subPage = 41});
    ASSERT_TRUE(f->Ready());
    EXPECT_TRUE(Shown(*f, 0xCD22) && Shown(*f, 0xCD26));
    EXPECT_EQ(Box(*f, 0xCD26), (std::vector<LONG>{577, 204, 190, 71}));
    EXPECT_FALSE(Shown(*f, 0xC58D) || Shown(*f, 0xC58E) || Shown(*f, 0xC58F));
    EXPECT_EQ(f->CloseAndCheck(), "");
}

// The key pages show their layout and send its keys with their sub-page id;
// a report changes nothing on them.
TEST(VehicleKeyPages, ButtonsSendTheLayoutsKeys)
{
    struct Case {
        UINT page;
        UINT button;
        const char* key;
    } cases[] = {{15, 0xC742, "CarBusSvc.SendKeyState1(15,274)"}, {16, 0xC785, "CarBusSvc.SendKeyState1(16,533)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        auto f = MakeFixture({.subPage = c.page});
        ASSERT_TRUE(f->Ready());
        EXPECT_TRUE(Shown(*f, c.button));
        RunScript(*f, "event CarBusSvc 3 block hex:FF zero:15");
        EXPECT_TRUE(Shown(*f, c.button));
        f->Services().ClearCalls();
        ASSERT_TRUE(f->Press(c.button));
        EXPECT_EQ(f->LastServiceCall(), c.key);
        EXPECT_EQ(f->CloseAndCheck(), "");
    }
}

} // namespace

namespace {

using namespace vehicletest;

// Comfort byte 4 is reversed; byte 3 sets the wiper row's control, which
// this layout does not have.
TEST(VehicleComfortPage, ValuesGiveTheirTexts)
{
    CheckValues(7, 10, 8,
                {
                    {0, 0, 0xC3D3, u"Off"}, {0, 1, 0xC3D3, u"On"},  {1, 0, 0xC3D7, u"Low"}, {1, 1, 0xC3D7, u"High"},
                    {1, 2, 0xC3D7, nullptr}, {2, 5, 0xC3DB, u"On"}, {4, 0, 0xC3E3, u"On"},  {4, 1, 0xC3E3, u"Off"},
                    {5, 1, 0xC702, u"On"},  {6, 0, 0xC706, u"Off"}, {7, 9, 0xC70A, u"On"},
                });
}

TEST(VehicleWipersPage, ValueGivesItsText)
{
    CheckValues(38, 65, 1, {{0, 0, 0xCCB3, u"Normal"}, {0, 1, 0xCCB3, u"Sensing"}, {0, 77, 0xCCB3, u"Sensing"}});
}

// Flag bit 3 lists no row; bit 4 is the fourth row, the tip row.
TEST(VehicleComfortPage, FlagBitsToRows)
{
    auto f = MakeFixture({.script = "answer CarBusSvc 11 block hex:18 zero:15\n", .subPage = 7});
    ASSERT_TRUE(f->Ready());
    EXPECT_TRUE(Shown(*f, 0xC3E3));
    EXPECT_EQ(Box(*f, 0xC3E3), (std::vector<LONG>{577, 91, 190, 71}));
    for (UINT value : {0xC3D3u, 0xC3D7u, 0xC3DBu, 0xC702u, 0xC706u, 0xC70Au})
        EXPECT_FALSE(Shown(*f, value)) << std::hex << value;
    EXPECT_EQ(f->CloseAndCheck(), "");
}

// The tip shows on a press of either tip-row button and hides 3000 ms after
// the last press; a flags block hides it.
TEST(VehicleComfortPage, TipHidesThreeSecondsAfterTheLastPress)
{
    auto f = MakeFixture({.script = "answer CarBusSvc 11 block hex:FF zero:15\n", .subPage = 7});
    ASSERT_TRUE(f->Ready());
    EXPECT_FALSE(Shown(*f, 0xC3EE) || Shown(*f, 0xC3EF));
    ASSERT_TRUE(f->Tap(0xC3E2));
    EXPECT_TRUE(Shown(*f, 0xC3EE) && Shown(*f, 0xC3EF));
    f->Advance(1000);
    ASSERT_TRUE(f->Tap(0xC3E4));
    f->Advance(2900);
    EXPECT_TRUE(Shown(*f, 0xC3EE) && Shown(*f, 0xC3EF));
    f->Advance(200);
    EXPECT_FALSE(Shown(*f, 0xC3EE) || Shown(*f, 0xC3EF));
    ASSERT_TRUE(f->Tap(0xC3E2));
    RunScript(*f, "event CarBusSvc 11 block hex:FF zero:15");
    EXPECT_FALSE(Shown(*f, 0xC3EE) || Shown(*f, 0xC3EF));
    EXPECT_EQ(f->CloseAndCheck(), "");
}

// A page that goes with its tip timer running stops the timer (CloseAndCheck
// names any timer left), and the next page's tip is its own.
TEST(VehicleComfortPage, TimerGoesWithThePage)
{
    struct Case {
        UINT next;
    } cases[] = {{24}, {38}, {7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.next);
        auto f = MakeFixture(
            {.script = "answer CarBusSvc 11 block hex:FF zero:15\nanswer CarBusSvc 66 block hex:01 zero:15\n",
             .subPage = 7});
        ASSERT_TRUE(f->Ready());
        ASSERT_TRUE(f->Tap(0xC3E2));
        f->SwitchSubPage(c.next);
        f->Advance(3500);
        if (c.next != 24) {
            EXPECT_FALSE(Shown(*f, 0xC3EE));
        }
        EXPECT_EQ(f->CloseAndCheck(), "");
    }
}

} // namespace
