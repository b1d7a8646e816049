// The driver data and speed pages through the stand-in host: durations and
// levels of the individual settings, the speed page's pictures and numbers,
// the driving data page's groups, units and formats.

#include "vehicle/tests/VehicleTestSupport.h"

#include "pagehost/controls/ControlState.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace vehicletest;

// Drives three vehicle sub pages, 23, 20 and 33, with scripted CarBusSvc blocks and checks texts,
// pictures and boxes. Value blocks (codes 36, 32 and 54) fill the controls, while flag blocks
// (codes 37 and 55) decide which rows or groups are listed and where they stand. Flags needed from
// the start are scripted as an answer before the page opens; later ones arrive as events. On sub
// page 33 a group button only sends a key, and the display turns when a value block names the new
// group.
TEST(VehicleDriverSelfSetPage, DurationsAndLevels)
{
    // Durations split at 60: 255 is 4 hours and 15 minutes, and a zero part is left out, as in 2
    // h. Levels are a truncated percentage, so 1 of 3 is 33% and 12 of 10 is 120%, not held to the
    // maximum. A level equal to its maximum reads MAX, and a maximum of 0 reads OFF, so it must
    // not be divided by.
    struct Case {
        BYTE duration;
        const char16_t* durationText;
        BYTE level, maximum;
        const char16_t* levelText;
    } cases[] = {
        {0, u"Off", 5, 10, u"50%"},      {59, u"59 min", 1, 3, u"33%"},   {60, u"1 h", 0, 9, u"OFF"},
        {61, u"1 h 1 min", 7, 0, u"OFF"}, {255, u"4 h 15 min", 9, 9, u"MAX"}, {120, u"2 h", 12, 10, u"120%"},
    };
    auto f = MakeFixture({.subPage = 23});
    ASSERT_TRUE(f->Ready());
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.duration));
        std::vector<BYTE> block(11, 0);
        block[5] = c.duration;
        block[6] = c.duration;
        // The block has the maximum before the level, the reverse of the fields in Case.
        block[9] = c.maximum;
        block[10] = c.level;
        RunScript(*f, "event CarBusSvc 36 " + HexBlock(block));
        EXPECT_EQ(Text(*f, 0xC5C7), c.durationText);
        EXPECT_EQ(Text(*f, 0xC5CB), c.durationText);
        EXPECT_EQ(Text(*f, 0xC5D7), c.levelText);
    }
    RunScript(*f, "event CarBusSvc 36 hex 00 01 01 00 00 00 00 2A 02 00 00");
    EXPECT_EQ(Text(*f, 0xC5B3), u"Off");
    EXPECT_EQ(Text(*f, 0xC5B7), u"Auto");
    EXPECT_EQ(Text(*f, 0xC5BB), u"On");
    EXPECT_EQ(Text(*f, 0xC5D3), u"42");
    EXPECT_EQ(Text(*f, 0xC5CF), u"High");
    // Byte 8 goes from 2 to 4 and High must still stand, while Manual replacing Auto proves that
    // the block was taken.
    RunScript(*f, "event CarBusSvc 36 hex 00 00 00 00 00 00 00 00 04 00 00");
    EXPECT_EQ(Text(*f, 0xC5CF), u"High");
    EXPECT_EQ(Text(*f, 0xC5B7), u"Manual");
    EXPECT_EQ(f->CloseAndCheck(), "");
}

// Rows are appended as bits 0, 2, 3, 4, 1, ...: bit 1 alone gives one row.
TEST(VehicleDriverSelfSetPage, RowOrder)
{
    // 1F sets bits 0 to 4. Bits 0, 2, 3 and 4 fill the four places in view, so bit 1 comes fifth
    // and its row is hidden.
    auto f = MakeFixture({.script = "answer CarBusSvc 37 block hex:1F zero:15\n", .subPage = 23});
    ASSERT_TRUE(f->Ready());
    EXPECT_EQ(Box(*f, 0xC5B3)[1], 91);
    EXPECT_EQ(Box(*f, 0xC5BB)[1], 204);
    EXPECT_EQ(Box(*f, 0xC5C3)[1], 421);
    EXPECT_FALSE(Shown(*f, 0xC5B7));
    RunScript(*f, "event CarBusSvc 37 block hex:02 zero:15");
    EXPECT_TRUE(Shown(*f, 0xC5B5) && Shown(*f, 0xC5B7));
    EXPECT_EQ(Box(*f, 0xC5B7)[1], 91);
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(VehicleSpeedDriverPage, PicturesAndNumbers)
{
    auto f = MakeFixture({.subPage = 20});
    ASSERT_TRUE(f->Ready());
    RunScript(*f, "event CarBusSvc 32 " + HexBlock(std::vector<BYTE>(32, 0)));
    EXPECT_EQ(f->State(0xC1E5)->images, (std::vector<int>{1, 1}));
    // The first number of each pair follows the item's flag and the second stays: item 0 goes from
    // {4, 2} to {3, 2} when its flag is set.
    const std::vector<std::vector<int>> off = {{4, 2}, {7, 5}, {10, 8}, {13, 11}, {16, 14}};
    for (UINT i = 0; i < 5; ++i) {
        EXPECT_EQ(f->State(0xC1E7 + i)->images, off[i]) << i;
        EXPECT_EQ(Text(*f, 0xC1E7 + i), u"0");
    }
    // Byte 0 is the large picture's state, bytes 1 to 5 are the flags 1, 0, 1, 0, 1, and bytes 6
    // to 10 are the numbers, 32 hex being 50. With 21 zeros the block has its 32 bytes.
    RunScript(*f, "event CarBusSvc 32 block hex:0101000100013200FF0709 zero:21");
    EXPECT_EQ(f->State(0xC1E5)->images, (std::vector<int>{0, 0}));
    const std::vector<std::vector<int>> mixed = {{3, 2}, {7, 5}, {9, 8}, {13, 11}, {15, 14}};
    const std::vector<std::u16string> numbers = {u"50", u"0", u"255", u"7", u"9"};
    for (UINT i = 0; i < 5; ++i) {
        EXPECT_EQ(f->State(0xC1E7 + i)->images, mixed[i]) << i;
        EXPECT_EQ(Text(*f, 0xC1E7 + i), numbers[i]);
    }
    EXPECT_EQ(f->CloseAndCheck(), "");
}

// The units are passed in byte order, which is A, C, D, B. A group takes 20 bytes from offset 8,
// so value 5 of group 1 lies at 8 + 20 + 16 = 44; three groups of five ints end exactly at 68, and
// more would run past the block. Values left out stay 0.
std::vector<BYTE> DataBlock(BYTE unitA, BYTE unitC, BYTE unitD, BYTE unitB, BYTE group,
                            const std::vector<std::vector<int>>& values)
{
    std::vector<BYTE> block(68, 0);
    block[0] = unitA;
    block[1] = unitC;
    block[2] = unitD;
    block[3] = unitB;
    block[4] = group;
    for (size_t g = 0; g < values.size(); ++g)
        for (size_t v = 0; v < values[g].size(); ++v)
            std::memcpy(&block[8 + 20 * g + 4 * v], &values[g][v], 4);
    return block;
}

// Value 1 in tenths with two decimals, values 2 to 4 whole, value 5 as
// minutes:seconds when unit D is 0 (the sign on both fields).
TEST(VehicleDriverDataPage, FormatsAndUnits)
{
    auto f = MakeFixture({.subPage = 33});
    ASSERT_TRUE(f->Ready());
    RunScript(*f, "event CarBusSvc 54 " +
                      HexBlock(DataBlock(0, 1, 0, 2, 0, {{123, 45, 6, 7, 125}, {-5, 0, 0, 0, -125}, {0, 0, 0, 0, 59}})));
    // 123 tenths are 12.3, shown with two decimals. The control ids of values 4 and 5 are swapped:
    // value 4 is at 0xCB58, value 5 at 0xCB57.
    EXPECT_EQ(Text(*f, 0xCB54), u"12.30 km/l");
    EXPECT_EQ(Text(*f, 0xCB55), u"45 km");
    EXPECT_EQ(Text(*f, 0xCB56), u"6 km");
    EXPECT_EQ(Text(*f, 0xCB58), u"7 mpg");
    EXPECT_EQ(Text(*f, 0xCB57), u"02:05 h:min");
    // The sign has to survive although the whole part of -5 tenths is 0.
    EXPECT_EQ(Text(*f, 0xCB59), u"-0.50 km/l");
    EXPECT_EQ(Text(*f, 0xCB5C), u"-2:-5 h:min");
    EXPECT_EQ(Text(*f, 0xCB61), u"00:59 h:min");
    // Unit D is now 1, so the same 125 that read 02:05 shows as a plain number.
    RunScript(*f, "event CarBusSvc 54 " + HexBlock(DataBlock(2, 3, 1, 9, 0, {{0, 1, 2, 3, 125}})));
    EXPECT_EQ(Text(*f, 0xCB54), u"0.00 ");
    EXPECT_EQ(Text(*f, 0xCB55), u"1 m");
    EXPECT_EQ(Text(*f, 0xCB58), u"3 kWh/100");
    EXPECT_EQ(Text(*f, 0xCB57), u"125 h");
    // A unit number without a text leaves the value and its trailing space.
    RunScript(*f, "event CarBusSvc 54 " + HexBlock(DataBlock(7, 7, 7, 7, 0, {{0, 1, 2, 3, 4}})));
    EXPECT_EQ(Text(*f, 0xCB55), u"1 ");
    EXPECT_EQ(Text(*f, 0xCB57), u"4 ");
    EXPECT_EQ(f->CloseAndCheck(), "");
}

// The flags list each group's value controls and place them; the car's
// byte 4 turns the group; a group without bit 0 hides its button.
TEST(VehicleDriverDataPage, GroupsFromFlagsAndTheCarsChoice)
{
    // One byte for each group: 3F lists group 0's button and five values, 07 group 1's button and
    // two values, 00 nothing for group 2.
    auto f = MakeFixture({.script = "answer CarBusSvc 55 block hex:3F0700 zero:13\n", .subPage = 33});
    ASSERT_TRUE(f->Ready());
    // Group 0 lists values 3, 4, 5, 1, 2 and takes slots in that order
    // (value 2 keeps its place).
    EXPECT_EQ(Box(*f, 0xCB56), (std::vector<LONG>{302, 195, 200, 40}));
    EXPECT_EQ(Box(*f, 0xCB58), (std::vector<LONG>{740, 195, 200, 40}));
    EXPECT_EQ(Box(*f, 0xCB57), (std::vector<LONG>{302, 245, 200, 40}));
    EXPECT_EQ(Box(*f, 0xCB54), (std::vector<LONG>{740, 245, 200, 40}));
    EXPECT_EQ(Box(*f, 0xCB55), (std::vector<LONG>{302, 320, 640, 50}));
    EXPECT_TRUE(Shown(*f, 0xCB54) && Shown(*f, 0xCB55));
    EXPECT_FALSE(Enabled(*f, 0xCB51));
    EXPECT_TRUE(Enabled(*f, 0xCB52));
    EXPECT_FALSE(Shown(*f, 0xCB53));
    // Group 1: bits 1 and 2 (values 1 and 2).
    EXPECT_FALSE(Shown(*f, 0xCB59));
    // The controls of a group not on display are already placed, in the same slots as group 0's,
    // so turning the group needs no new layout.
    EXPECT_EQ(Box(*f, 0xCB59), (std::vector<LONG>{302, 195, 200, 40}));
    EXPECT_FALSE(Shown(*f, 0xCB5B));
    f->Services().ClearCalls();
    ASSERT_TRUE(f->Tap(0xCB52));
    EXPECT_EQ(CallsOf("CarBusSvc").front(), "CarBusSvc.SendKeyState1(33,5377)");
    // The tap alone must not turn the group; 0xCB54 goes away after the next block has 1 in byte
    // 4.
    EXPECT_TRUE(Shown(*f, 0xCB54));
    RunScript(*f, "event CarBusSvc 54 " + HexBlock(DataBlock(0, 0, 0, 0, 1, {})));
    EXPECT_FALSE(Shown(*f, 0xCB54));
    EXPECT_TRUE(Shown(*f, 0xCB59) && Shown(*f, 0xCB5A));
    EXPECT_FALSE(Enabled(*f, 0xCB52));
    EXPECT_EQ(f->CloseAndCheck(), "");
}

} // namespace
