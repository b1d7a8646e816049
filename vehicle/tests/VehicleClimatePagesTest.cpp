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

constexpr UINT kTemp1 = 0xC462;
constexpr UINT kTemp2 = 0xC463;

std::vector<BYTE> AirCondBlock(float temp1, float temp2, BYTE unit = 0)
{
    std::vector<BYTE> block(26, 0);
    std::memcpy(&block[12], &temp1, 4);
    std::memcpy(&block[16], &temp2, 4);
    block[20] = unit;
    return block;
}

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
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->slider.nMax, 30);
    EXPECT_EQ(bar->slider.nPos, 12);
    EXPECT_FALSE(bar->enabled);
    // Mode 0: no picture on the two, (9, 8) on the third; mode 7 changes
    // nothing.
    block[4] = 0;
    RunScript(*f, "event CarBusSvc 24 " + HexBlock(block));
    EXPECT_EQ(Images(*f, 0xC46A), std::vector<int>{10000});
    EXPECT_EQ(Images(*f, 0xC46F), (std::vector<int>{9, 8}));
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
    f->Services().ClearCalls();
    ASSERT_TRUE(f->Press(0xC477));
    EXPECT_EQ(f->LastServiceCall(), "CarBusSvc.SendKeyState1(6,2049)");
    ASSERT_TRUE(f->Release(0xC477));
    ASSERT_TRUE(f->Tap(0xC479));
    for (UINT id : panel)
        EXPECT_FALSE(Shown(*f, id)) << std::hex << id;
    EXPECT_EQ(f->CloseAndCheck(), "");
}

} // namespace
