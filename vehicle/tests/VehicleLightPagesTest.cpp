// The window, mirror and light pages through the stand-in host: rows listed
// on their label, heading lines, durations, percent and level read-outs.

#include "vehicle/tests/VehicleTestSupport.h"

#include "pagehost/controls/ControlState.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace vehicletest;

// Plays one CarBusSvc report into the open page, then compares the texts of the listed controls. A
// control left out of the list is not checked, and a mismatch prints its id in hex without ending
// the test. The page stays open between calls, so a later call may expect a text that an earlier
// block left behind.
void CheckTexts(hvr::pagetest::PageFixture& f, UINT code, const std::vector<BYTE>& block,
                const std::vector<std::pair<UINT, std::u16string>>& texts)
{
    RunScript(f, "event CarBusSvc " + std::to_string(code) + " " + HexBlock(block));
    for (const auto& [ctrl, text] : texts)
        EXPECT_EQ(Text(f, ctrl), text) << std::hex << ctrl;
}

// Windows and doors: bit 2 lists the first row; the values per byte.
TEST(VehicleWinAndDoorPage, RowsInListOrderAndValues)
{
    // 07 sets bits 0 to 2, and the fifteen zero bytes fill the mask up to sixteen.
    auto f = MakeFixture({.script = "answer CarBusSvc 51 block hex:07 zero:15\n", .subPage = 31});
    ASSERT_TRUE(f->Ready());
    EXPECT_EQ(Box(*f, 0xC970)[1], 82);
    EXPECT_EQ(Box(*f, 0xC974)[1], 194);
    EXPECT_EQ(Box(*f, 0xC978)[1], 305);
    EXPECT_FALSE(Shown(*f, 0xC97C) || Shown(*f, 0xC97D) || Shown(*f, 0xC97E));
    EXPECT_FALSE(Enabled(*f, 0xC972));
    // 0xC976 and 0xC97A change with each of the three blocks. 0xC972 reads "Off" twice, so only
    // the third block shows that it follows the report.
    CheckTexts(*f, 50, {2, 1, 0}, {{0xC972, u"Off"}, {0xC976, u"Comfort"}, {0xC97A, u"On"}});
    CheckTexts(*f, 50, {1, 0, 3}, {{0xC972, u"Off"}, {0xC976, u"One touch"}, {0xC97A, u"Off"}});
    CheckTexts(*f, 50, {0, 7, 2}, {{0xC972, u"All"}, {0xC976, u"Off"}, {0xC97A, u"On"}});
    EXPECT_EQ(f->CloseAndCheck(), "");
}

// Rear view: seven rows on two tabs; the label-only rows are heading lines.
TEST(VehicleRearSeePage, HeadingLinesAndTwoTabs)
{
    auto f = MakeFixture({.script = "answer CarBusSvc 49 block hex:FF zero:15\n", .subPage = 30});
    ASSERT_TRUE(f->Ready());
    const hvr::host::ControlState* heading = f->State(0xC930);
    ASSERT_NE(heading, nullptr);
    // A heading spans 700 units from 270, where the label of a row with a value, 0xC934 below,
    // gets 200 from 260.
    EXPECT_EQ(Box(*f, 0xC930), (std::vector<LONG>{270, 82, 700, 90}));
    EXPECT_EQ(heading->format, 4u);
    // The count is asserted first because fonts[0] must not be read from an empty list.
    ASSERT_EQ(heading->fonts.size(), 1u);
    EXPECT_EQ(heading->fonts[0].lfHeight, 36);
    EXPECT_EQ(heading->fonts[0].lfWeight, 600);
    EXPECT_EQ(Box(*f, 0xC934), (std::vector<LONG>{260, 194, 200, 90}));
    EXPECT_TRUE(Shown(*f, 0xC93C));
    EXPECT_FALSE(Shown(*f, 0xC940));
    // 0xC94D turns to the second tab. Its first row takes the place the first heading had, top 82,
    // and the button is then disabled because no further tab follows.
    ASSERT_TRUE(f->Tap(0xC94D));
    EXPECT_TRUE(Shown(*f, 0xC940) && Shown(*f, 0xC948));
    EXPECT_EQ(Box(*f, 0xC940), (std::vector<LONG>{270, 82, 700, 90}));
    EXPECT_FALSE(Enabled(*f, 0xC94D));
    // The second tab is open here, yet rows of the first are checked too: a report fills the
    // read-outs of both. Values 2 and 9 count as "On" just like 1.
    CheckTexts(*f, 48, {1, 0, 2, 0, 9}, {{0xC936, u"On"}, {0xC93A, u"Off"}, {0xC93E, u"On"}, {0xC94A, u"On"}});
    // Bit 4 alone lists nothing.
    RunScript(*f, "event CarBusSvc 49 block hex:10 zero:15");
    EXPECT_FALSE(Shown(*f, 0xC930) || Shown(*f, 0xC940) || Shown(*f, 0xC94D));
    EXPECT_EQ(f->CloseAndCheck(), "");
}

// Twelve bytes: the short duration at 0, the selector at 3, the int at 4 to 7 and the float at 8
// to 11. Bytes 1 and 2 stay zero. The numbers are copied in the machine's own byte order.
std::vector<BYTE> LightSetBlock(BYTE duration, int longDuration, float time, BYTE byte3 = 0)
{
    std::vector<BYTE> block(12, 0);
    block[0] = duration;
    block[3] = byte3;
    std::memcpy(&block[4], &longDuration, 4);
    std::memcpy(&block[8], &time, 4);
    return block;
}

// Durations in minutes and seconds; the float with one decimal.
TEST(VehicleLightSetPage, DurationsAndTime)
{
    // 90 is 1 * 60 + 30. Division truncates towards zero, so -90 gives -1 and -30, both with a
    // sign. A zero part is dropped (120 is "2 min", 45 is "45 s"), zero as a whole is "Off", and
    // minutes do not turn into hours (3600 is "60 min"). 12.25 is exact in binary, and the tie
    // goes to the even digit, 12.2.
    struct Case {
        BYTE duration;
        int longDuration;
        float time;
        const char16_t* shortText;
        const char16_t* longText;
        const char16_t* timeText;
    } cases[] = {
        {90, -90, 7.5f, u"1 min 30 s", u"-1 min -30 s", u"7.5 s"},
        {120, 0, 0.0f, u"2 min", u"Off", u"0.0 s"},
        {45, 3600, 12.25f, u"45 s", u"60 min", u"12.2 s"},
        {0, 61, -1.0f, u"Off", u"1 min 1 s", u"-1.0 s"},
    };
    auto f = MakeFixture({.subPage = 5});
    ASSERT_TRUE(f->Ready());
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.duration));
        CheckTexts(*f, 8, LightSetBlock(c.duration, c.longDuration, c.time),
                   {{0xC394, c.shortText}, {0xC3A4, c.longText}, {0xC3A8, c.timeText}});
    }
    // Byte 3 picks entries 8 to 12; 5 leaves the text.
    CheckTexts(*f, 8, LightSetBlock(0, 0, 0, 4), {{0xC3A0, u"Max"}});
    // This depends on the call before it, which left "Max" from 4, that is entry 12. Swapped, the
    // two calls would no longer show that 5 changes nothing.
    CheckTexts(*f, 8, LightSetBlock(0, 0, 0, 5), {{0xC3A0, u"Max"}});
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(VehicleCarLightPage, ReadOuts)
{
    auto f = MakeFixture({.subPage = 29});
    ASSERT_TRUE(f->Ready());
    CheckTexts(*f, 46, {1, 0, 1, 1, 100, 0, 55, 2, 4, 0, 12},
               {{0xC8E6, u"Auto"}, {0xC8EE, u"Off"}, {0xC8F2, u"On"}, {0xC8EA, u"Sport"}, {0xC906, u"100%"},
                {0xC90A, u"0%"}, {0xC90E, u"55%"}, {0xC912, u"15 s"}, {0xC916, u"4"}, {0xC8FA, u"0 s"},
                {0xC8FE, u"12 s"}});
    // Values 3, 2 and 5 in bytes 0, 3 and 8 leave "Auto", "Sport" and "4" as the first block set
    // them, while 9 in byte 7 empties its text.
    CheckTexts(*f, 46, {3, 0, 0, 2, 0, 0, 0, 9, 5, 0, 0},
               {{0xC8E6, u"Auto"}, {0xC8EA, u"Sport"}, {0xC912, u""}, {0xC916, u"4"}});
    // Zero moves the three controls off those texts: two read "Off", but 0xC916 shows the plain
    // number.
    CheckTexts(*f, 46, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {{0xC8E6, u"Off"}, {0xC912, u"Off"}, {0xC916, u"0"}});
    EXPECT_EQ(f->CloseAndCheck(), "");
}

// Fourteen rows on four tabs, label-only rows as heading lines; row 5
// follows bit 3, so bit 3 alone lists it.
TEST(VehicleCarLightPage, RowsAndHeadings)
{
    auto f = MakeFixture({.script = "answer CarBusSvc 47 block hex:FFFF zero:14\n", .subPage = 29});
    ASSERT_TRUE(f->Ready());
    EXPECT_EQ(Box(*f, 0xC8E0), (std::vector<LONG>{270, 82, 700, 90}));
    EXPECT_EQ(Box(*f, 0xC8E4), (std::vector<LONG>{243, 194, 220, 90}));
    EXPECT_FALSE(Enabled(*f, 0xC8E0));
    EXPECT_FALSE(Enabled(*f, 0xC8E6));
    // Counts the open tab, then one more per tap until the button is disabled. The limit of 10
    // ends the loop if that never happens, and the count check then fails. Fourteen rows, four to
    // a tab, give 4 + 4 + 4 + 2.
    int tabs = 1;
    while (Enabled(*f, 0xC58E) && tabs < 10) {
        ASSERT_TRUE(f->Tap(0xC58E));
        ++tabs;
    }
    EXPECT_EQ(tabs, 4);
    EXPECT_TRUE(Shown(*f, 0xC916));
    RunScript(*f, "event CarBusSvc 47 block hex:08 zero:15");
    EXPECT_TRUE(Shown(*f, 0xC8F0) && Shown(*f, 0xC8F2));
    EXPECT_EQ(Box(*f, 0xC8F2), (std::vector<LONG>{577, 91, 190, 71}));
    EXPECT_FALSE(Shown(*f, 0xC8E0));
    EXPECT_EQ(f->CloseAndCheck(), "");
}

} // namespace
