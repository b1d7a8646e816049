// The instrument cluster and more-functions pages through the stand-in
// host: the rounded value and the bar passed on, the reset tip and its key.

#include "vehicle/tests/VehicleTestSupport.h"

#include "pagehost/KeyTable.h"
#include "pagehost/controls/ControlState.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace vehicletest;

std::vector<BYTE> ClusterBlock(BYTE state, float value, BYTE bar)
{
    std::vector<BYTE> block(9, 0);
    block[0] = state;
    std::memcpy(&block[4], &value, 4);
    block[8] = bar;
    return block;
}

TEST(VehicleClusterPage, ValueStateAndBar)
{
    auto f = MakeFixture({.script = "answer CarBusSvc 39 block hex:01 zero:15\n", .subPage = 14});
    ASSERT_TRUE(f->Ready());
    EXPECT_EQ(f->State(0xC3F7)->slider.nMin, -11);
    EXPECT_EQ(f->State(0xC3F7)->slider.nMax, 111);
    EXPECT_FALSE(Enabled(*f, 0xC3F7));
    EXPECT_FALSE(Shown(*f, 0xC2DE));
    RunScript(*f, "event CarBusSvc 38 " + HexBlock(ClusterBlock(1, 99.6f, 50)));
    EXPECT_EQ(Text(*f, 0xC3F3), u"100");
    EXPECT_EQ(f->State(0xC3F2)->images, (std::vector<int>{1, 1}));
    EXPECT_EQ(f->State(0xC3F7)->slider.nPos, 50);
    // A bar byte past the range goes to the bar, which holds it to its end.
    RunScript(*f, "event CarBusSvc 38 " + HexBlock(ClusterBlock(0, -3.4f, 200)));
    EXPECT_EQ(Text(*f, 0xC3F3), u"-3");
    EXPECT_EQ(f->State(0xC3F2)->images, (std::vector<int>{2, 2}));
    EXPECT_EQ(f->State(0xC3F7)->slider.nPos, 111);
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(VehicleMoreFuncPage, ResetTipAndRows)
{
    auto f = MakeFixture({.script = "answer CarBusSvc 53 block hex:000C zero:14\n", .subPage = 32});
    ASSERT_TRUE(f->Ready());
    // Bits 10 and 11 alone: one tab of the two reset rows, no arrows; their
    // buttons stay enabled and their labels move to the wider place.
    EXPECT_TRUE(Shown(*f, 0xCB22) && Shown(*f, 0xCB26));
    EXPECT_TRUE(Enabled(*f, 0xCB22));
    EXPECT_EQ(Box(*f, 0xCB20), (std::vector<LONG>{268, 82, 258, 90}));
    EXPECT_EQ(f->State(0xCB20)->format, 4u);
    EXPECT_FALSE(Shown(*f, 0xC58E) || Shown(*f, 0xC405));
    ASSERT_TRUE(f->Tap(0xCB26));
    EXPECT_EQ(Text(*f, 0xC405), u"Reset all settings?");
    EXPECT_EQ(hvr::host::KeyTable::Instance().Find(kVehiclePageId, 0xC406).uKeyID, 12u);
    ASSERT_TRUE(f->Tap(0xC407));
    EXPECT_FALSE(Shown(*f, 0xC405));
    EXPECT_EQ(hvr::host::KeyTable::Instance().Find(kVehiclePageId, 0xC406).uKeyID, 12u);
    ASSERT_TRUE(f->Tap(0xCB22));
    f->Services().ClearCalls();
    ASSERT_TRUE(f->Tap(0xC406));
    EXPECT_EQ(CallsOf("CarBusSvc").front(), "CarBusSvc.SendKeyState1(32,11)");
    // Twelve rows: three tabs.
    RunScript(*f, "event CarBusSvc 53 block hex:FF0F zero:14");
    int tabs = 1;
    while (Enabled(*f, 0xC58E) && tabs < 10) {
        ASSERT_TRUE(f->Tap(0xC58E));
        ++tabs;
    }
    EXPECT_EQ(tabs, 3);
    RunScript(*f, "event CarBusSvc 52 hex 01 00 00 00 00 00 00 00 00 05");
    EXPECT_EQ(Text(*f, 0xCB02), u"On");
    EXPECT_EQ(Text(*f, 0xCB1A), u"Off");
    EXPECT_EQ(Text(*f, 0xCB2E), u"On");
    EXPECT_EQ(f->CloseAndCheck(), "");
}

} // namespace
