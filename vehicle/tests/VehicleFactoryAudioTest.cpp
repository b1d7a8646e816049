// The factory settings and vehicle audio pages through the stand-in host:
// the confirmation tip with its code-bound key, the audio values and the
// audio tip's timer.

#include "vehicle/tests/VehicleTestSupport.h"

#include "pagehost/KeyTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vehicletest;

// An item's button opens the tip with entry 2s + 1 and binds key s + 1 to
// the confirm button, which sends it with sub page 8 and closes the tip.
TEST(VehicleFactoryPage, ConfirmTipBindsTheItemsKey)
{
    auto f = MakeFixture({.script = "answer CarBusSvc 13 block hex:7F zero:15\n", .subPage = 8});
    ASSERT_TRUE(f->Ready());
    EXPECT_FALSE(Shown(*f, 0xC405) || Shown(*f, 0xC406) || Shown(*f, 0xC407));
    EXPECT_TRUE(Enabled(*f, 0xC403));
    ASSERT_TRUE(f->Tap(0xC412));
    EXPECT_TRUE(Shown(*f, 0xC405) && Shown(*f, 0xC406) && Shown(*f, 0xC407));
    EXPECT_EQ(Text(*f, 0xC405), u"Restore the locks?");
    EXPECT_EQ(hvr::host::KeyTable::Instance().Find(kVehiclePageId, 0xC406).uKeyID, 4u);
    ASSERT_TRUE(f->Tap(0xC2DE));
    ASSERT_TRUE(f->Tap(0xC2DD));
    ASSERT_TRUE(f->Tap(0xC403));
    EXPECT_EQ(Text(*f, 0xC405), u"Restore the seats?");
    f->Services().ClearCalls();
    ASSERT_TRUE(f->Tap(0xC406));
    EXPECT_EQ(CallsOf("CarBusSvc"), (std::vector<std::string>{"CarBusSvc.SendKeyState1(8,1)",
                                                              "CarBusSvc.SendKeyState0(8,1)"}));
    EXPECT_FALSE(Shown(*f, 0xC405) || Shown(*f, 0xC406));
    // The key bound in code leaves with the page.
    f->SwitchSubPage(24);
    EXPECT_EQ(hvr::host::KeyTable::Instance().Find(kVehiclePageId, 0xC406).uKeyID, 0u);
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(VehicleAudioPage, ValuesAndTip)
{
    auto f = MakeFixture({.script = "answer CarBusSvc 68 block hex:1F zero:15\n", .subPage = 39});
    ASSERT_TRUE(f->Ready());
    RunScript(*f, "event CarBusSvc 67 hex 01 00 03 01 00");
    EXPECT_EQ(Text(*f, 0xCC8B), u"On");
    EXPECT_EQ(Text(*f, 0xCC83), u"Off");
    EXPECT_EQ(Text(*f, 0xCC87), u"Level 2");
    EXPECT_EQ(Text(*f, 0xCC8F), u"On");
    RunScript(*f, "event CarBusSvc 67 hex 00 01 01 00 00");
    EXPECT_EQ(Text(*f, 0xCC87), u"On");
    EXPECT_EQ(Text(*f, 0xCC83), u"On");
    ASSERT_TRUE(f->Tap(0xC3E4));
    EXPECT_TRUE(Shown(*f, 0xC3EE));
    f->Advance(1000);
    ASSERT_TRUE(f->Tap(0xC3E2));
    f->Advance(2900);
    EXPECT_TRUE(Shown(*f, 0xC3EE));
    f->Advance(200);
    EXPECT_FALSE(Shown(*f, 0xC3EE));
    ASSERT_TRUE(f->Tap(0xC3E2));
    f->SwitchSubPage(7);
    f->Advance(3500);
    EXPECT_EQ(f->CloseAndCheck(), "");
}

} // namespace
