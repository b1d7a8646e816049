// The vehicle setup pages through the stand-in host: value rules, the car
// settings page's level and two tabs, the units page's repeated entry, the
// clock page's own row rule, the indicator page's pictures and colours.

#include "vehicle/tests/VehicleTestSupport.h"

#include "pagehost/controls/ControlState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vehicletest;

// One report for the page and the texts its controls must show afterwards. Only the listed
// controls are checked.
struct Block {
    std::vector<BYTE> bytes;
    std::vector<std::pair<UINT, std::u16string>> texts;
};

// The blocks go to one page in turn with nothing reset between them, so a later block can show
// that a value without an entry keeps the text an earlier block gave. The order of the blocks is
// therefore part of the test.
void CheckBlocks(UINT page, UINT code, const std::vector<Block>& blocks)
{
    auto f = MakeFixture({.subPage = page});
    ASSERT_TRUE(f->Ready());
    for (size_t k = 0; k < blocks.size(); ++k) {
        SCOPED_TRACE(k);
        RunScript(*f, "event CarBusSvc " + std::to_string(code) + " " + HexBlock(blocks[k].bytes));
        for (const auto& [ctrl, text] : blocks[k].texts)
            EXPECT_EQ(Text(*f, ctrl), text) << std::hex << ctrl;
    }
    EXPECT_EQ(f->CloseAndCheck(), "");
}

// Byte 7 uses entries 10 and 11, the others 8 and 9; a level above 4
// leaves the digit.
TEST(VehicleCarSettingPage, Values)
{
    // The second block leans on the first: byte 6 = 3 puts up the digit 3, then byte 6 = 5 must
    // leave it, while the other texts change and so show that the block was taken in.
    CheckBlocks(17, 28,
                {{{1, 0, 1, 0, 1, 0, 3, 1},
                  {{0xC4C3, u"On"}, {0xC4C7, u"Off"}, {0xC4CB, u"On"}, {0xC4CF, u"Off"}, {0xC4DE, u"On"},
                   {0xC4DA, u"Off"}, {0xC4D3, u"3"}, {0xCE02, u"Sport"}}},
                 {{0, 0, 0, 0, 0, 0, 5, 0}, {{0xC4D3, u"3"}, {0xCE02, u"Normal"}, {0xC4C3, u"Off"}}}});
}

TEST(VehicleCarSettingPage, TwoTabsInListOrder)
{
    auto f = MakeFixture({.script = "answer CarBusSvc 29 block hex:FF zero:15\n", .subPage = 17});
    ASSERT_TRUE(f->Ready());
    EXPECT_TRUE(Shown(*f, 0xC4D5) && Shown(*f, 0xC4D6));
    EXPECT_EQ(Box(*f, 0xC4C1), (std::vector<LONG>{243, 82, 220, 90}));
    // The second tab's places have their tops at 91, 204, 312 and 421. The rows do not follow
    // their control ids: 0xCE02 comes second, and 0xC4DE stands above 0xC4DA.
    ASSERT_TRUE(f->Tap(0xC4D6));
    EXPECT_EQ(Box(*f, 0xC4CF)[1], 91);
    EXPECT_EQ(Box(*f, 0xCE02)[1], 204);
    EXPECT_EQ(Box(*f, 0xC4DE)[1], 312);
    EXPECT_EQ(Box(*f, 0xC4DA)[1], 421);
    EXPECT_TRUE(Shown(*f, 0xC4DA));
    EXPECT_FALSE(Shown(*f, 0xC4C3));
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(VehicleCarSetPage, Values)
{
    // Byte 2 = 7 gives On just as byte 0 = 1 does.
    CheckBlocks(40, 69, {{{1, 0, 7}, {{0xCD02, u"On"}, {0xCD06, u"Off"}, {0xCD0A, u"On"}}}});
}

// Byte 1 = 3 shows the same entry as 0; an unlisted value leaves the text.
TEST(VehicleUnitSetPage, Values)
{
    // In the second block only byte 1 has an entry, so mpg replacing l/100km proves the block
    // arrived while the 9s left nm and rpm alone.
    CheckBlocks(12, 20,
                {{{2, 3, 1, 0, 4, 2}, {{0xC552, u"nm"}, {0xC556, u"l/100km"}, {0xC55A, u"F"}, {0xC55E, u"bar"},
                                       {0xC562, u"rpm"}, {0xC566, u"kPa"}}},
                 {{9, 1, 9, 9, 9, 9}, {{0xC552, u"nm"}, {0xC556, u"mpg"}, {0xC562, u"rpm"}}}});
}

// The clock page: both rows without flags; bit 0 (bit 2 clear) adds the
// extra clock row second, where its label takes slot 1.
TEST(VehicleTimeSetPage, RowRuleAndTexts)
{
    auto f = MakeFixture({.script = "answer CarBusSvc 19 block hex:00 zero:15\n", .subPage = 11});
    ASSERT_TRUE(f->Ready());
    EXPECT_TRUE(Shown(*f, 0xC522) && Shown(*f, 0xC526));
    EXPECT_EQ(Box(*f, 0xC526)[1], 204);
    EXPECT_FALSE(Shown(*f, 0xC530) || Shown(*f, 0xC531));
    // The extra row takes the second place, top 204, and pushes the row of 0xC526 down to the
    // third, from 204 to 312.
    RunScript(*f, "event CarBusSvc 19 block hex:01 zero:15");
    EXPECT_TRUE(Shown(*f, 0xC530));
    EXPECT_EQ(Box(*f, 0xC530)[1], 204);
    EXPECT_EQ(Box(*f, 0xC520)[1], 194);
    EXPECT_EQ(Box(*f, 0xC526)[1], 312);
    // Hex 05 sets bits 0 and 2, and bit 2 keeps the extra row away although bit 0 asks for it.
    RunScript(*f, "event CarBusSvc 19 block hex:05 zero:15");
    EXPECT_FALSE(Shown(*f, 0xC530));
    // Each byte sets two controls, and 0xC530 gets its text even while it is hidden.
    RunScript(*f, "event CarBusSvc 18 hex 01 02");
    EXPECT_EQ(Text(*f, 0xC522), u"24H");
    EXPECT_EQ(Text(*f, 0xC530), u"24H");
    EXPECT_EQ(Text(*f, 0xC526), u"MDY");
    EXPECT_EQ(Text(*f, 0xC531), u"MDY");
    // Byte 1 = 3 has no entry, so MDY stays, while byte 0 still changes to 12H.
    RunScript(*f, "event CarBusSvc 18 hex 00 03");
    EXPECT_EQ(Text(*f, 0xC522), u"12H");
    EXPECT_EQ(Text(*f, 0xC526), u"MDY");
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(VehicleCarSetExPage, PicturesAndColours)
{
    auto f = MakeFixture({.subPage = 42});
    ASSERT_TRUE(f->Ready());
    RunScript(*f, "event CarBusSvc 75 hex 00 00 00 00");
    // Each control's picture for a zero byte; both of its picture entries must hold it, with both
    // colours white.
    const std::vector<std::pair<UINT, int>> off = {{0xCF21, 7}, {0xCF22, 9}, {0xCF23, 3}, {0xCF24, 5}};
    for (const auto& [id, picture] : off) {
        EXPECT_EQ(f->State(id)->images, (std::vector<int>{picture, picture})) << std::hex << id;
        EXPECT_EQ(f->State(id)->colours, (std::vector<COLORREF>{0x00FFFFFF, 0x00FFFFFF}));
    }
    // Any value but 0 tested here, 1 or 5, lowers the picture by one (7 to 6, 3 to 2). COLORREF
    // keeps blue in the high byte, so 0x00FF8000 is a blue, not an orange.
    RunScript(*f, "event CarBusSvc 75 hex 01 00 05 00");
    EXPECT_EQ(f->State(0xCF21)->images, (std::vector<int>{6, 6}));
    EXPECT_EQ(f->State(0xCF21)->colours, (std::vector<COLORREF>{0x00FF8000, 0x00FF8000}));
    EXPECT_EQ(f->State(0xCF23)->images, (std::vector<int>{2, 2}));
    EXPECT_EQ(f->State(0xCF22)->images, (std::vector<int>{9, 9}));
    EXPECT_EQ(f->CloseAndCheck(), "");
}

} // namespace
