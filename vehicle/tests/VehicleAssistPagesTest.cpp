// The driving assistance pages through the stand-in host: their value
// rules, the park alarm's numbers and value-less row, the driving systems
// page's row order and heading rows.

#include "vehicle/tests/VehicleTestSupport.h"

#include "pagehost/controls/ControlState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vehicletest;

// Sends raw CarBusSvc blocks to four vehicle sub pages and checks the texts, visibility, boxes and
// fonts that come out. CheckBlocks plays value cases in order on one fixture, so a later case
// starts from the texts an earlier one left. The row tests instead script the answer to the flags
// query before the page opens, because they check the rows straight after Ready. Each run ends
// with CloseAndCheck, which must report an empty string.
struct ValueCase {
    std::vector<BYTE> block;
    std::vector<std::pair<UINT, std::u16string>> texts;
};

void CheckBlocks(UINT page, UINT code, const std::vector<ValueCase>& cases)
{
    auto f = MakeFixture({.subPage = page});
    ASSERT_TRUE(f->Ready());
    for (size_t k = 0; k < cases.size(); ++k) {
        // The same controls recur from case to case, so the index in the trace tells which block
        // failed.
        SCOPED_TRACE(k);
        RunScript(*f, "event CarBusSvc " + std::to_string(code) + " " + HexBlock(cases[k].block));
        for (const auto& [ctrl, text] : cases[k].texts)
            EXPECT_EQ(Text(*f, ctrl), text) << std::hex << ctrl;
    }
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(VehicleAssistSysPage, ValuesGiveTheirTexts)
{
    CheckBlocks(9, 14,
                {{{0, 1, 0, 0, 0, 5, 0},
                  {{0xC444, u"Off"}, {0xC448, u"On"}, {0xC70E, u"Early"}, {0xC712, u"Near"}, {0xC716, u"On"}}},
                 {{1, 0, 1, 2, 3, 0, 9}, {{0xC444, u"On"}, {0xC44C, u"On"}, {0xC70E, u"Late"}, {0xC712, u"Far"},
                                          {0xC71A, u"On"}}}});
}

// Bytes 4 to 7 as plain decimals (bytes 2 and 3 unread); byte 1 beyond 3
// leaves its text.
TEST(VehicleParkAlarmPage, ValuesAndNumbers)
{
    // The order of the cases matters: the second block has 4 in byte 1, and the Mid it expects is
    // the one byte 2 of the first case's range set. Bytes 5 and 6 cross over against the control
    // ids: 255 from byte 6 shows at 0xC4EF, 5 from byte 5 at 0xC4F3.
    CheckBlocks(10, 16,
                {{{1, 2, 9, 9, 0, 5, 255, 17},
                  {{0xC4E3, u"On"}, {0xC4E7, u"Mid"}, {0xC4EB, u"0"}, {0xC4EF, u"255"}, {0xC4F3, u"5"},
                   {0xC4F7, u"17"}}},
                 {{0, 4, 0, 0, 200, 0, 0, 0}, {{0xC4E3, u"Off"}, {0xC4E7, u"Mid"}, {0xC4EB, u"200"}}}});
}

// Bit 6 alone: the value-less row, listed on its first control and not
// disabled.
TEST(VehicleParkAlarmPage, LastRowStandsOnItsLabel)
{
    auto f = MakeFixture({.script = "answer CarBusSvc 17 block hex:40 zero:15\n", .subPage = 10});
    ASSERT_TRUE(f->Ready());
    EXPECT_TRUE(Shown(*f, 0xC4F9) && Shown(*f, 0xC4FA) && Shown(*f, 0xC4FC));
    EXPECT_TRUE(Enabled(*f, 0xC4F9));
    // A box is left, top, width, height.
    EXPECT_EQ(Box(*f, 0xC4FA), (std::vector<LONG>{468, 91, 109, 71}));
    EXPECT_FALSE(Shown(*f, 0xC4E3));
    EXPECT_FALSE(Shown(*f, 0xC4FD) || Shown(*f, 0xC4FE));
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(VehicleEscPage, ValueGivesItsText)
{
    // The block with 2 pins that On is not tied to the value 1.
    CheckBlocks(26, 40, {{{0}, {{0xC802, u"Off"}}}, {{1}, {{0xC802, u"On"}}}, {{2}, {{0xC802, u"On"}}}});
}

TEST(VehicleDriverPage, ValuesGiveTheirTexts)
{
    CheckBlocks(28, 44,
                {{{0, 2, 4, 1, 0, 1, 0, 1, 1},
                  {{0xC892, u"Sport"}, {0xC89A, u"Off"}, {0xC89E, u"Individual"}, {0xC8A6, u"On"},
                   {0xC8AA, u"Off"}, {0xC8C2, u"On"}}},
                 {{3, 3, 5, 0, 0, 0, 0, 0, 0}, {{0xC892, u"Sport"}, {0xC89A, u"On"}, {0xC89E, u"Individual"}}}});
}

// All thirteen bits: four tabs (4, 4, 4, 1) in table order, bits 10 to 12
// before 8 and 9; label-only rows stretched as heading lines.
TEST(VehicleDriverPage, RowOrderAndHeadingRows)
{
    // The flags come low byte first: FF gives bits 0 to 7 and 1F bits 8 to 12.
    auto f = MakeFixture({.script = "answer CarBusSvc 45 block hex:FF1F zero:14\n", .subPage = 28});
    ASSERT_TRUE(f->Ready());
    EXPECT_EQ(Box(*f, 0xC894), (std::vector<LONG>{260, 194, 700, 90}));
    const hvr::host::ControlState* heading = f->State(0xC894);
    ASSERT_EQ(heading->fonts.size(), 1u);
    EXPECT_EQ(heading->fonts[0].lfHeight, 36);
    EXPECT_EQ(heading->format, 4u);
    EXPECT_EQ(Box(*f, 0xC890), (std::vector<LONG>{260, 82, 200, 90}));
    // Thirteen rows at four to a tab leave one on the fourth.
    const std::vector<std::vector<UINT>> tabs = {
        {0xC890, 0xC894, 0xC898, 0xC89C}, {0xC8A0, 0xC8A4, 0xC8A8, 0xC8AC}, {0xC8B0, 0xC8B4, 0xC8B8, 0xC8BC}, {0xC8C0}};
    for (size_t tab = 0; tab < tabs.size(); ++tab) {
        SCOPED_TRACE(tab);
        for (size_t k = 0; k < tabs[tab].size(); ++k) {
            EXPECT_TRUE(Shown(*f, tabs[tab][k])) << std::hex << tabs[tab][k];
            EXPECT_EQ(Box(*f, tabs[tab][k])[1], (std::vector<LONG>{82, 194, 305, 411})[k]);
        }
        // Four tabs need three taps; after the last one the button must be disabled, which is
        // checked below the loop.
        if (tab + 1 < tabs.size()) {
            ASSERT_TRUE(f->Tap(0xC58E));
        }
    }
    EXPECT_FALSE(Enabled(*f, 0xC58E));
    EXPECT_EQ(f->CloseAndCheck(), "");
}

} // namespace
