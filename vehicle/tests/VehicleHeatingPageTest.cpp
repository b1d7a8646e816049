// The engine pre-heating page through the stand-in host: the timers' hour
// texts in both clock formats, the timer buttons and the set-up panel.

#include "vehicle/tests/VehicleTestSupport.h"

#include "pagehost/controls/ControlState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vehicletest;

std::vector<BYTE> HeatingBlock(BYTE hour, BYTE minute, BYTE selector, BYTE fullDay)
{
    std::vector<BYTE> block(15, 0);
    block[0] = 1;
    block[1] = 30;
    block[2] = 1;
    block[3] = hour;
    block[4] = minute;
    block[5] = selector;
    block[14] = fullDay;
    return block;
}

// 12-hour: 0 gives 12 AM, 12 gives 12 PM, 13 gives 1 PM; above 23 "--" and
// no AM/PM in either format; minutes without a leading zero.
TEST(VehicleHeatingPage, HourTexts)
{
    struct Case {
        BYTE hour;
        BYTE fullDay;
        const char16_t* button;
    } cases[] = {
        {0, 0, u"AM 12:5 Once"},  {1, 0, u"AM 1:5 Once"},  {11, 0, u"AM 11:5 Once"}, {12, 0, u"PM 12:5 Once"},
        {13, 0, u"PM 1:5 Once"},  {23, 0, u"PM 11:5 Once"}, {24, 0, u"--:5 Once"},    {0, 1, u"0:5 Once"},
        {23, 1, u"23:5 Once"},    {30, 1, u"--:5 Once"},
    };
    auto f = MakeFixture({.subPage = 18});
    ASSERT_TRUE(f->Ready());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.hour) << " " << int(c.fullDay));
        RunScript(*f, "event CarBusSvc 26 " + HexBlock(HeatingBlock(c.hour, 5, 0, c.fullDay)));
        EXPECT_EQ(Text(*f, 0xC60C), c.button);
    }
    EXPECT_EQ(Text(*f, 0xC603), u"Heating");
    EXPECT_EQ(Text(*f, 0xC607), u"30 min");
    EXPECT_EQ(f->State(0xC60A)->images, (std::vector<int>{5, 5}));
    EXPECT_EQ(f->State(0xC60E)->images, (std::vector<int>{6, 6}));
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(VehicleHeatingPage, SetUpPanel)
{
    auto f = MakeFixture({.script = "answer CarBusSvc 27 block hex:1F zero:15\n", .subPage = 18});
    ASSERT_TRUE(f->Ready());
    EXPECT_FALSE(Shown(*f, 0xC615) || Shown(*f, 0xC621));
    RunScript(*f, "event CarBusSvc 26 " + HexBlock(HeatingBlock(13, 45, 1, 0)));
    ASSERT_TRUE(f->Tap(0xC60C));
    EXPECT_TRUE(Shown(*f, 0xC615) && Shown(*f, 0xC621));
    EXPECT_EQ(Text(*f, 0xC616), u"Timer 1");
    EXPECT_EQ(Text(*f, 0xC61A), u"1");
    EXPECT_EQ(Text(*f, 0xC61E), u"45");
    EXPECT_EQ(Text(*f, 0xC621), u"Daily");
    // A block while the panel is open refreshes it, the AM/PM text too.
    RunScript(*f, "event CarBusSvc 26 " + HexBlock(HeatingBlock(9, 7, 2, 0)));
    EXPECT_EQ(Text(*f, 0xC61B), u"AM ");
    EXPECT_EQ(Text(*f, 0xC61A), u"9");
    EXPECT_EQ(Text(*f, 0xC621), u"Weekdays");
    ASSERT_TRUE(f->Tap(0xC617));
    EXPECT_FALSE(Shown(*f, 0xC615));
    EXPECT_EQ(Text(*f, 0xC616), u"");
    // Timer rows: the picture left of the value column, the button across it.
    EXPECT_EQ(Box(*f, 0xC60A), (std::vector<LONG>{477, 312, 80, 73}));
    EXPECT_EQ(Box(*f, 0xC60C), (std::vector<LONG>{557, 312, 333, 73}));
    EXPECT_EQ(Box(*f, 0xC602), (std::vector<LONG>{468, 91, 109, 71}));
    EXPECT_EQ(f->CloseAndCheck(), "");
}

} // namespace
