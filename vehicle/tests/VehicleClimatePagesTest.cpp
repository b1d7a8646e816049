// The climate display (sub page 6) through the stand-in host: its
// temperatures, pictures, level bar and pop-up panel from CarBusSvc code 24.

#include "vehicle/tests/VehicleTestSupport.h"

#include "pagehost/controls/ControlState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace vehicletest;

// Builds byte blocks for two climate pages and checks what their controls show: sub page 6 fed by
// CarBusSvc code 24, sub page 25 by McuLinkSvc codes 2 and 5. The block helpers start from zeros
// and copy floats and ints to fixed offsets; the tests then set single bytes, send the block as a
// scripted event and read the controls back. Several tests reuse one block and one fixture, so
// each step builds on the bytes and the display state before it.
constexpr UINT kTemp1 = 0xC462;
constexpr UINT kTemp2 = 0xC463;

// The floats go in as raw bytes at offsets 12 and 16, the unit at 20, where 0 is Celsius and 1
// Fahrenheit. The size of 26 makes offset 25 the last one a test may set.
std::vector<BYTE> AirCondBlock(float temp1, float temp2, BYTE unit = 0)
{
    std::vector<BYTE> block(26, 0);
    std::memcpy(&block[12], &temp1, 4);
    std::memcpy(&block[16], &temp2, 4);
    block[20] = unit;
    return block;
}

// A missing control gives {-1}, so a comparison fails with a readable value instead of reading
// through a null pointer.
std::vector<int> Images(const hvr::pagetest::PageFixture& f, UINT ctrlId)
{
    const hvr::host::ControlState* state = f.State(ctrlId);
    return state ? state->images : std::vector<int>{-1};
}

// The doubled temperature's codes 253, 254 and 252 give LOW, HIGH and OFF,
// 255 for either form no value; a temperature with no int form (not
// finite, or past the range of int) shows no value too.
TEST(VehicleAirConditionPage, TemperatureTexts)
{
    // 126.5 doubles to 253 and gives LOW, and -126.5 gives LOW as well, so the sign does not count
    // for the codes. 255.7 has the whole part 255 and shows no value. 1.5e9 would fit an int
    // itself but its double, 3e9, does not; -1.1e9 fails the same way at the lower end.
    struct Case {
        float value;
        BYTE unit;
        const char16_t* text;
    } cases[] = {
        {21.5f, 0, u"21.5 \u2103"},
        {21.5f, 1, u"21.5 \u2109"},
        {-4.0f, 0, u"-4.0 \u2103"},
        {126.0f, 0, u"OFF"},
        {126.5f, 0, u"LOW"},
        {-126.5f, 0, u"LOW"},
        {127.0f, 0, u"HIGH"},
        {127.5f, 0, u" "},
        {255.0f, 0, u" "},
        {255.7f, 0, u" "},
        {std::numeric_limits<float>::quiet_NaN(), 0, u" "},
        {std::numeric_limits<float>::infinity(), 0, u" "},
        {-std::numeric_limits<float>::infinity(), 0, u" "},
        {1.5e9f, 0, u" "},
        {-1.1e9f, 0, u" "},
    };
    auto f = MakeFixture({.subPage = 6});
    ASSERT_TRUE(f->Ready());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // The second temperature stays at 20.0 to show that a special value in the first leaves it
        // alone, while the one unit byte changes both texts.
        RunScript(*f, "event CarBusSvc 24 " + HexBlock(AirCondBlock(c.value, 20.0f, c.unit)));
        EXPECT_EQ(Text(*f, kTemp1), c.text);
        EXPECT_EQ(Text(*f, kTemp2), c.unit ? u"20.0 \u2109" : u"20.0 \u2103");
    }
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(VehicleAirConditionPage, IndicatorsPicturesModeAndLevelBar)
{
    auto f = MakeFixture({.subPage = 6});
    ASSERT_TRUE(f->Ready());
    std::vector<BYTE> block = AirCondBlock(20.0f, 20.0f);
    block[1] = 1;  // state A
    block[4] = 1;  // mode 1
    block[5] = 30; // bar range 0..30
    block[6] = 12; // bar level
    block[7] = 1;
    block[22] = 1;
    block[25] = 1;
    RunScript(*f, "event CarBusSvc 24 " + HexBlock(block));
    // This local type hides the helper function of the same name, which is why the loop below
    // calls it with its namespace.
    struct Shown {
        UINT ctrl;
        bool shown;
    } shown[] = {{0xC464, true}, {0xC465, false}, {0xC466, false}, {0xC467, false}, {0xC468, true}, {0xC469, false}};
    for (const Shown& c : shown)
        EXPECT_EQ(vehicletest::Shown(*f, c.ctrl), c.shown) << std::hex << c.ctrl;
    struct Pictures {
        UINT ctrl;
        std::vector<int> images;
    } pictures[] = {
        {0xC46D, {39, 39}}, {0xC46C, {38, 38}}, {0xC46E, {42, 42}}, {0xC46A, {17}},      {0xC46B, {17}},
        {0xC46F, {11, 10}}, {0xC473, {30, 30}}, {0xC474, {35, 35}}, {0xC477, {29, 29}}, {0xC478, {28, 28}},
    };
    for (const Pictures& c : pictures)
        EXPECT_EQ(Images(*f, c.ctrl), c.images) << std::hex << c.ctrl;
    const hvr::host::ControlState* bar = f->State(0xC472);
    // The pointer is read on the next lines, so a missing bar has to stop the test here.
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->slider.nMax, 30);
    EXPECT_EQ(bar->slider.nPos, 12);
    EXPECT_FALSE(bar->enabled);
    // Mode 0: no picture on the two, (9, 8) on the third; mode 7 changes
    // nothing.
    block[4] = 0;
    RunScript(*f, "event CarBusSvc 24 " + HexBlock(block));
    // 10000 is the number that stands for no picture here; it differs from the -1 that Images
    // gives for a missing control.
    EXPECT_EQ(Images(*f, 0xC46A), std::vector<int>{10000});
    EXPECT_EQ(Images(*f, 0xC46F), (std::vector<int>{9, 8}));
    // The expected pictures are those mode 0 left, so this step must follow the mode 0 event.
    block[4] = 7;
    RunScript(*f, "event CarBusSvc 24 " + HexBlock(block));
    EXPECT_EQ(Images(*f, 0xC46A), std::vector<int>{10000});
    EXPECT_EQ(Images(*f, 0xC46F), (std::vector<int>{9, 8}));
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(VehicleAirConditionPage, PanelOpensAndClosesByItsButtons)
{
    auto f = MakeFixture({.subPage = 6});
    ASSERT_TRUE(f->Ready());
    const UINT panel[] = {0xC476, 0xC477, 0xC478, 0xC479};
    for (UINT id : panel)
        EXPECT_FALSE(Shown(*f, id)) << std::hex << id;
    ASSERT_TRUE(f->Tap(0xC475));
    for (UINT id : panel)
        EXPECT_TRUE(Shown(*f, id)) << std::hex << id;
    // Drops the calls made so far, so the call checked next cannot be a leftover from opening the
    // page.
    f->Services().ClearCalls();
    // Press and Release are kept apart because the key call is checked while the button is down; a
    // release can add a call of its own and would then be the last one.
    ASSERT_TRUE(f->Press(0xC477));
    EXPECT_EQ(f->LastServiceCall(), "CarBusSvc.SendKeyState1(6,2049)");
    ASSERT_TRUE(f->Release(0xC477));
    ASSERT_TRUE(f->Tap(0xC479));
    for (UINT id : panel)
        EXPECT_FALSE(Shown(*f, id)) << std::hex << id;
    EXPECT_EQ(f->CloseAndCheck(), "");
}

} // namespace

namespace {

using namespace vehicletest;

// MCUAIRINFO as the read-out takes it: on, three temperatures, the scale.
struct AirInfo {
    // The cases below fill this struct by position, so the order of the fields must stay: on,
    // three temperatures, scale.
    int on = 1;
    float temp1 = 20.0f, temp2 = 20.0f, temp3 = 20.0f;
    int scale = 0;
};

// Places the switch at offset 0, the temperatures at 20, 24 and 28 and the scale at 52. The byte
// list is applied last and so overrides the struct's fields; its offsets are not checked and must
// stay below 75.
std::vector<BYTE> AirInfoBlock(const AirInfo& a, const std::vector<std::pair<size_t, BYTE>>& bytes = {})
{
    std::vector<BYTE> block(75, 0);
    std::memcpy(&block[0], &a.on, 4);
    std::memcpy(&block[20], &a.temp1, 4);
    std::memcpy(&block[24], &a.temp2, 4);
    std::memcpy(&block[28], &a.temp3, 4);
    std::memcpy(&block[52], &a.scale, 4);
    for (const auto& [offset, value] : bytes)
        block[offset] = value;
    return block;
}

// The scripted answer to code 5 has to be there before the page opens, since the page asks for it
// while opening and takes its unit from it.
std::unique_ptr<hvr::pagetest::PageFixture> AirInfoFixture()
{
    return MakeFixture({.script = "answer McuLinkSvc 5 value 0\n", .subPage = 25});
}

TEST(VehicleAirInfoPage, BindsMcuLinkSvcAndAsksForItsCodes)
{
    auto f = AirInfoFixture();
    ASSERT_TRUE(f->Ready());
    // The list is compared in order: the callback is registered before the two queries go out.
    EXPECT_EQ(CallsOf("McuLinkSvc"), (std::vector<std::string>{"McuLinkSvc.RegisterCallBack(0,ptr,ptr)",
                                                               "McuLinkSvc.QueryMcuInfo(2)",
                                                               "McuLinkSvc.QueryMcuInfo(5)"}));
    EXPECT_EQ(f->Services().RegistrationCount(u"McuLinkSvc"), 1u);
    EXPECT_FALSE(Enabled(*f, 0xC15A));
    // Code 5 carries the unit as a value: 0 is Celsius, in all three labels.
    EXPECT_EQ(Text(*f, 0xC158), u"\u2103");
    EXPECT_EQ(Text(*f, 0xC154), u"\u2103");
    RunScript(*f, "event McuLinkSvc 5 value 1");
    EXPECT_EQ(Text(*f, 0xC156), u"\u2109");
    // Changing the sub page must end the registration by itself, so the count is read before the
    // page host closes.
    f->SwitchSubPage(24);
    EXPECT_EQ(f->Services().RegistrationCount(u"McuLinkSvc"), 0u);
    EXPECT_EQ(f->CloseAndCheck(), "");
}

// Temperature 1 with its label, 2 and 3 alone; the unit label only beside a
// number. Scale 0 tests the doubled value and shows one decimal.
TEST(VehicleAirInfoPage, TemperatureTexts)
{
    // The number and its unit label are checked apart, because a word or a blank must hide the
    // label. On scale 0, 126.5 is doubled to 253 and gives LOW; on scale 1 the 253 is taken as it
    // stands and 72 shows no decimal. When off, temperature 1 goes blank while temperature 2 says
    // OFF, unless its value is 255, which leaves it blank too.
    struct Case {
        const char* name;
        AirInfo info;
        const char16_t* temp1;
        bool unit1;
        const char16_t* temp2;
        bool unit2;
    } cases[] = {
        {"22.5 on scale 0", {1, 22.5f, 22.5f, 20, 0}, u"Temp.  22.5", true, u"22.5", true},
        {"126.5 is LOW", {1, 126.5f, 126.5f, 20, 0}, u"Temp.  LOW", false, u"LOW", false},
        {"127.0 is HIGH", {1, 127.0f, 127.0f, 20, 0}, u"Temp.  HIGH", false, u"HIGH", false},
        {"127.5 is none", {1, 127.5f, 127.5f, 20, 0}, u" ", false, u" ", false},
        {"scale 1: 72", {1, 72.0f, 72.0f, 20, 1}, u"Temp.  72", true, u"72", true},
        {"scale 1: 253", {1, 253.0f, 253.0f, 20, 1}, u"Temp.  LOW", false, u"LOW", false},
        {"off", {0, 22.0f, 22.0f, 20, 1}, u" ", false, u"OFF", false},
        {"off with 255", {0, 22.0f, 255.0f, 20, 1}, u" ", false, u" ", false},
        {"not a number", {1, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 20, 0},
         u" ", false, u" ", false},
    };
    auto f = AirInfoFixture();
    ASSERT_TRUE(f->Ready());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One fixture serves all cases, so a unit label hidden by one case must come back when a
        // later one has a number, as 72 does after 127.5.
        RunScript(*f, "event McuLinkSvc 2 " + HexBlock(AirInfoBlock(c.info)));
        EXPECT_EQ(Text(*f, 0xC157), c.temp1);
        EXPECT_EQ(Shown(*f, 0xC158), c.unit1);
        EXPECT_EQ(Text(*f, 0xC153), c.temp2);
        EXPECT_EQ(Shown(*f, 0xC154), c.unit2);
    }
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(VehicleAirInfoPage, StatesBarsModeAndIndicators)
{
    auto f = AirInfoFixture();
    ASSERT_TRUE(f->Ready());
    // On: AC, AUTO state 3, mode 1 with second mode 3, bar 1 range 40 at 10,
    // indicators 0xC161 and 0xC160.
    const AirInfo on{};
    // Bar 1 takes its range and position from offsets 32 and 36, the second bar from the
    // neighbouring bytes 40 and 41, here 8 and 3.
    std::vector<BYTE> block = AirInfoBlock(on, {{4, 1}, {12, 1}, {16, 3}, {32, 40}, {36, 10}, {40, 8}, {41, 3},
                                                {65, 3}, {67, 1}, {60, 1}});
    RunScript(*f, "event McuLinkSvc 2 " + HexBlock(block));
    EXPECT_EQ(Text(*f, 0xC151), u"AC");
    EXPECT_EQ(Text(*f, 0xC15C), u"");
    EXPECT_EQ(Text(*f, 0xC15E), u"AUTO");
    EXPECT_FALSE(Shown(*f, 0xC166));
    EXPECT_TRUE(Shown(*f, 0xC167));
    EXPECT_EQ(f->State(0xC159)->images, std::vector<int>{1000});
    EXPECT_EQ(f->State(0xC15A)->images, (std::vector<int>{25, 26}));
    EXPECT_EQ(f->State(0xC15A)->slider.nMax, 40);
    EXPECT_EQ(f->State(0xC15A)->slider.nPos, 10);
    EXPECT_EQ(f->State(0xC15F)->slider.nMax, 8);
    EXPECT_EQ(f->State(0xC15F)->slider.nPos, 3);
    const std::vector<std::pair<UINT, bool>> indicators = {{0xC161, true},  {0xC160, true},  {0xC162, false},
                                                           {0xC163, false}, {0xC164, false}, {0xC165, false}};
    for (const auto& [id, shown] : indicators)
        EXPECT_EQ(Shown(*f, id), shown) << std::hex << id;
    // Second mode 0 gives picture 2; mode 2 gives 30.
    block[16] = 0;
    RunScript(*f, "event McuLinkSvc 2 " + HexBlock(block));
    EXPECT_EQ(f->State(0xC159)->images, std::vector<int>{2});
    block[12] = 2;
    RunScript(*f, "event McuLinkSvc 2 " + HexBlock(block));
    EXPECT_EQ(f->State(0xC159)->images, std::vector<int>{30});
    // Off: texts empty, bars with (25, 25), mode 31, indicators hidden.
    block[0] = 0;
    RunScript(*f, "event McuLinkSvc 2 " + HexBlock(block));
    EXPECT_EQ(Text(*f, 0xC151), u"");
    EXPECT_EQ(Text(*f, 0xC15E), u"");
    EXPECT_FALSE(Shown(*f, 0xC167));
    EXPECT_EQ(f->State(0xC15A)->images, (std::vector<int>{25, 25}));
    EXPECT_EQ(f->State(0xC15F)->images, (std::vector<int>{25, 25}));
    EXPECT_EQ(f->State(0xC159)->images, std::vector<int>{31});
    for (const auto& [id, shown] : indicators)
        EXPECT_FALSE(Shown(*f, id)) << std::hex << id;
    EXPECT_EQ(f->CloseAndCheck(), "");
}

} // namespace
