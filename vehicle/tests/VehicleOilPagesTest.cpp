// The check-oil page and the trip computer through the stand-in host: the
// no-value marks (0xFFFF against -1), the bar and state, the groups, units,
// check boxes and the time read-out.

#include "vehicle/tests/VehicleTestSupport.h"

#include "pagehost/controls/ControlState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace vehicletest;

// Six ints fill bytes 0 to 23 in the order of the parameters, two pairs of distance and value and
// then the bar's maximum and position. The state byte follows at 24, which makes 25 bytes.
std::vector<BYTE> CheckOilBlock(int d1, int v1, int d2, int v2, int max, int pos, BYTE state)
{
    std::vector<BYTE> block(25, 0);
    const int values[] = {d1, v1, d2, v2, max, pos};
    std::memcpy(block.data(), values, sizeof(values));
    block[24] = state;
    return block;
}

// Only 0xFFFF marks a missing distance or value; -1 is a number. The unit
// word is entry 136 of "LauncherLang.lng".
TEST(VehicleCheckOilPage, ValuesBarAndState)
{
    auto f = MakeFixture({.subPage = 13});
    ASSERT_TRUE(f->Ready());
    // The first pair is missing in both parts; the second has -1 as its distance, to tell the two
    // marks apart.
    RunScript(*f, "event CarBusSvc 22 " + HexBlock(CheckOilBlock(0xFFFF, 0xFFFF, -1, 7, 40, 25, 1)));
    EXPECT_EQ(Text(*f, 0xC593), u"-- km/");
    // The second "--" is not a missing value, since it also follows the 7 in 0xC597.
    EXPECT_EQ(Text(*f, 0xC594), u"-- --");
    EXPECT_EQ(Text(*f, 0xC596), u"-1 km/");
    EXPECT_EQ(Text(*f, 0xC597), u"7 --");
    EXPECT_EQ(f->State(0xC598)->slider.nMax, 40);
    EXPECT_EQ(f->State(0xC598)->slider.nPos, 25);
    // The bar is a display: the report sets its range and position, and the user cannot drag it.
    EXPECT_FALSE(Enabled(*f, 0xC598));
    // The picture runs against the state byte: state 1 shows image 0, and state 0 below shows
    // image 1.
    EXPECT_EQ(f->State(0xC59E)->images, std::vector<int>{0});
    RunScript(*f, "event CarBusSvc 22 " + HexBlock(CheckOilBlock(1200, 3, 0, 0, 40, 10, 0)));
    EXPECT_EQ(Text(*f, 0xC593), u"1200 km/");
    EXPECT_EQ(f->State(0xC59E)->images, std::vector<int>{1});
    // A clear bit hides its controls.
    RunScript(*f, "event CarBusSvc 23 block hex:2F zero:15");
    // 2F is 0010 1111, so bits 4, 6 and 7 are clear.
    EXPECT_TRUE(Shown(*f, 0xC593) && Shown(*f, 0xC59E));
    EXPECT_FALSE(Shown(*f, 0xC598) || Shown(*f, 0xC59B) || Shown(*f, 0xC59C));
    EXPECT_EQ(f->CloseAndCheck(), "");
}

// Builds the 88-byte trip report. Ints and floats go to the offsets the caller names, each of
// which must leave four bytes inside the block. The group at 44 and the three units at 48, 52 and
// 56 are written last and replace anything placed there. Offsets not named hold zero, which the
// page shows as a number.
std::vector<BYTE> TripBlock(const std::vector<std::pair<size_t, int>>& ints,
                            const std::vector<std::pair<size_t, float>>& floats, BYTE group, int consumption,
                            int distance, int speed)
{
    std::vector<BYTE> block(88, 0);
    for (const auto& [offset, value] : ints)
        std::memcpy(&block[offset], &value, 4);
    for (const auto& [offset, value] : floats)
        std::memcpy(&block[offset], &value, 4);
    block[44] = group;
    std::memcpy(&block[48], &consumption, 4);
    std::memcpy(&block[52], &distance, 4);
    std::memcpy(&block[56], &speed, 4);
    return block;
}

// Offsets 0 and 4: "--" for -1 and 0xFFFF; 12, 20, 28, 36: for -1 only;
// floats: "--" for exactly -1.0, -0.99 shows -1.0.
TEST(VehicleOilInfoPage, ValuesUnitsAndGroup)
{
    auto f = MakeFixture({.subPage = 19});
    ASSERT_TRUE(f->Ready());
    RunScript(*f, "event CarBusSvc 30 " +
                      HexBlock(TripBlock({{0, -1}, {4, 0xFFFF}, {12, 0xFFFF}, {20, -1}, {28, 42}, {36, 7}},
                                         {{8, -1.0f}, {16, -0.99f}, {32, 6.25f}}, 1, 3, 1, 0)));
    // The first six texts follow the ints, the next three the floats and the last six the units,
    // two controls per unit. 0xFFFF reads "--" at offset 4 but "65535" at 12. -0.99 is not equal
    // to -1.0, so it is printed and rounds to "-1.0"; 6.25 is a tie and goes to the even 6.2.
    const std::vector<std::pair<UINT, std::u16string>> texts = {
        {0xC177, u"--"}, {0xC190, u"--"},  {0xC17E, u"65535"}, {0xC17C, u"--"},  {0xC184, u"42"},
        {0xC182, u"7"},  {0xC178, u"--"},  {0xC17D, u"-1.0"},  {0xC183, u"6.2"}, {0xC186, u"km/L"},
        {0xC18B, u"km/L"}, {0xC185, u"mls"}, {0xC18C, u"mls"}, {0xC187, u"km/h"}, {0xC191, u"km/h"},
    };
    for (const auto& [id, text] : texts)
        EXPECT_EQ(Text(*f, id), text) << std::hex << id;
    EXPECT_EQ(f->State(0xC173)->checkState, 1);
    EXPECT_EQ(f->State(0xC172)->checkState, 0);
    // Unknown group and units leave what was there.
    RunScript(*f, "event CarBusSvc 30 " + HexBlock(TripBlock({}, {}, 5, 9, 9, 9)));
    EXPECT_EQ(f->State(0xC173)->checkState, 1);
    EXPECT_EQ(Text(*f, 0xC186), u"km/L");
    // The unknown group and units do not stop the rest of the report: offset 0 goes from "--" to
    // its new value, zero.
    EXPECT_EQ(Text(*f, 0xC177), u"0");
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(VehicleOilInfoPage, GroupsAndTimeReadOut)
{
    // 84 sets bits 2 and 7 of the first byte, so some groups of controls show and others stay
    // hidden.
    auto f = MakeFixture({.script = "answer CarBusSvc 31 block hex:84 zero:15\n", .subPage = 19});
    ASSERT_TRUE(f->Ready());
    EXPECT_TRUE(Shown(*f, 0xC190) && Shown(*f, 0xC17C) && Shown(*f, 0xC171));
    EXPECT_FALSE(Shown(*f, 0xC182) || Shown(*f, 0xC174));
    RunScript(*f, "event CarBusSvc 31 block hex:00 zero:15");
    EXPECT_FALSE(Shown(*f, 0xC171) || Shown(*f, 0xC190));
    // Code 71 carries the time and code 72 decides whether it is shown. The last byte here is the
    // 5 of "00:05", and 0xC194 names the units of the two parts.
    RunScript(*f, "event CarBusSvc 71 hex 00 00 05");
    EXPECT_EQ(Text(*f, 0xC193), u"00:05");
    EXPECT_EQ(Text(*f, 0xC194), u"mn:s");
    // A first byte of 9 gives no time, so the read-out falls back to "--" but stays visible until
    // code 72 hides it.
    RunScript(*f, "event CarBusSvc 71 hex 09 00 00");
    EXPECT_EQ(Text(*f, 0xC193), u"--");
    RunScript(*f, "event CarBusSvc 72 hex 00");
    EXPECT_FALSE(Shown(*f, 0xC193));
    RunScript(*f, "event CarBusSvc 72 hex 07");
    EXPECT_TRUE(Shown(*f, 0xC193));
    EXPECT_EQ(f->CloseAndCheck(), "");
}

} // namespace

namespace {

using namespace vehicletest;

// 260 UTF-16 units take bytes 0 to 519, the unit byte sits at 520 and four ints start at 524,
// after three zero bytes. The copy reads 16 bytes from values, so the caller must pass at least
// four.
std::vector<BYTE> MainTainBlock(const std::u16string& text, bool terminated, BYTE unit, std::vector<int> values)
{
    std::vector<BYTE> block(540, 0);
    std::u16string units = text;
    // Padding to 260 units leaves no zero in the text field. A shorter terminated text needs no
    // explicit end, because the block starts out zeroed.
    if (!terminated)
        units.resize(260, u'x');
    // The cap keeps a longer text from running over the unit byte.
    std::memcpy(block.data(), units.data(), std::min<size_t>(units.size(), 260) * 2);
    block[520] = unit;
    std::memcpy(&block[524], values.data(), 16);
    return block;
}

TEST(VehicleMainTainPage, TextValuesAndRows)
{
    auto f = MakeFixture({.script = "answer CarBusSvc 57 block hex:07 zero:15\n", .subPage = 34});
    ASSERT_TRUE(f->Ready());
    // Three rows on one tab; the text control is 300 wide, the tab bar
    // disabled and hidden with the arrows.
    EXPECT_EQ(Box(*f, 0xCBE3), (std::vector<LONG>{611, 143, 300, 60}));
    EXPECT_EQ(f->State(0xCBE3)->format, 5u);
    // Values sit in two columns, 611 to 759 and 774 to 922, with 15 units between them.
    EXPECT_EQ(Box(*f, 0xCBE8), (std::vector<LONG>{611, 256, 148, 60}));
    EXPECT_EQ(f->State(0xCBE8)->format, 6u);
    EXPECT_EQ(Box(*f, 0xCBE4), (std::vector<LONG>{774, 143, 148, 60}));
    EXPECT_FALSE(Shown(*f, 0xCBED) || Shown(*f, 0xCBEE) || Shown(*f, 0xCBEF));
    RunScript(*f, "event CarBusSvc 56 " + HexBlock(MainTainBlock(u"Change the oil", true, 2, {30, 1500, 90, 20000})));
    EXPECT_EQ(Text(*f, 0xCBE3), u"Change the oil");
    // The four ints fill the controls in order, hours and distance by turns. Unit 2 makes the
    // distances read "nm".
    EXPECT_EQ(Text(*f, 0xCBE7), u"30 h");
    EXPECT_EQ(Text(*f, 0xCBE8), u"1500 nm");
    EXPECT_EQ(Text(*f, 0xCBEB), u"90 h");
    EXPECT_EQ(Text(*f, 0xCBEC), u"20000 nm");
    // A text without its terminator ends after 260 units; an unknown unit
    // gives an empty unit text.
    RunScript(*f, "event CarBusSvc 56 " + HexBlock(MainTainBlock(u"", false, 7, {1, 2, 3, 4})));
    // 260 units end exactly at byte 520, so the unit byte must not show up as a further character.
    EXPECT_EQ(Text(*f, 0xCBE3), std::u16string(260, u'x'));
    // The number and the space after it remain when the unit is unknown.
    EXPECT_EQ(Text(*f, 0xCBE8), u"2 ");
    EXPECT_EQ(f->CloseAndCheck(), "");
}

} // namespace
