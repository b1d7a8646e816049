// The comfort electronics page (sub page 35) through the stand-in host: its
// initial texts, the dedupe of its flags, the slider read-out and the record
// list from the numbered record files.

#include "vehicle/tests/VehicleTestSupport.h"

#include "pagehost/controls/ControlState.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace vehicletest;

constexpr UINT kList = 0xCC0E;

std::vector<BYTE> RecordBlock(BYTE file, const std::vector<int>& records)
{
    std::vector<BYTE> block(51, 0);
    block[0] = file;
    for (int record : records)
        block[1 + record / 8] |= static_cast<BYTE>(1u << (record % 8));
    return block;
}

std::vector<std::u16string> Rows(const hvr::pagetest::PageFixture& f)
{
    std::vector<std::u16string> rows;
    const hvr::host::ControlState* list = f.State(kList);
    if (!list)
        return rows;
    for (const auto& row : list->list.rows)
        rows.push_back(row.empty() ? u"" : row[0].text);
    return rows;
}

TEST(VehicleComfortElectPage, InitialTextsAndListButtons)
{
    auto f = MakeFixture({.subPage = 35});
    ASSERT_TRUE(f->Ready());
    EXPECT_EQ(Text(*f, 0xCC0A), u"1/4");
    EXPECT_EQ(Text(*f, 0xCC0C), u"0");
    EXPECT_FALSE(Enabled(*f, 0xCC06));
    EXPECT_FALSE(Shown(*f, kList));
    EXPECT_TRUE(Shown(*f, 0xCC13));
    ASSERT_TRUE(f->Tap(0xCC13));
    EXPECT_TRUE(Shown(*f, kList) && Shown(*f, 0xCC12));
    EXPECT_FALSE(Shown(*f, 0xCC01) || Shown(*f, 0xCC13));
    ASSERT_TRUE(f->Tap(0xCC12));
    EXPECT_FALSE(Shown(*f, kList));
    EXPECT_TRUE(Shown(*f, 0xCC01) && Shown(*f, 0xCC13));
    EXPECT_EQ(f->CloseAndCheck(), "");
}

// Two flags blocks whose first four bytes are equal rebuild the rows once.
// Closing the list shows every row control, listed or not; only a rebuild
// hides the unlisted row again.
TEST(VehicleComfortElectPage, EqualFlagsRebuildOnce)
{
    auto f = MakeFixture({.script = "answer CarBusSvc 59 block hex:02 zero:15\n", .subPage = 35});
    ASSERT_TRUE(f->Ready());
    EXPECT_TRUE(Shown(*f, 0xCC01));
    EXPECT_FALSE(Shown(*f, 0xCC06));
    ASSERT_TRUE(f->Tap(0xCC13));
    ASSERT_TRUE(f->Tap(0xCC12));
    ASSERT_TRUE(Shown(*f, 0xCC06));
    RunScript(*f, "event CarBusSvc 59 block hex:02000000FF zero:11");
    EXPECT_TRUE(Shown(*f, 0xCC06));
    RunScript(*f, "event CarBusSvc 59 block hex:02000001 zero:12");
    EXPECT_FALSE(Shown(*f, 0xCC06));
    RunScript(*f, "event CarBusSvc 59 block hex:06 zero:15");
    EXPECT_TRUE(Shown(*f, 0xCC01) && Shown(*f, 0xCC06));
    RunScript(*f, "event CarBusSvc 59 block hex:00 zero:15");
    EXPECT_FALSE(Shown(*f, 0xCC01) || Shown(*f, 0xCC0A) || Shown(*f, 0xCC0B) || Shown(*f, 0xCC06));
    EXPECT_EQ(f->CloseAndCheck(), "");
}

std::vector<BYTE> ValueBlock(BYTE unit, float value, float maximum)
{
    std::vector<BYTE> block(12, 0);
    block[0] = unit;
    std::memcpy(&block[4], &value, 4);
    std::memcpy(&block[8], &maximum, 4);
    return block;
}

// The slider takes the maximum and the value times ten, truncated; a value
// with no int form skips its message and keeps what the slider had.
TEST(VehicleComfortElectPage, SliderAndUnit)
{
    auto f = MakeFixture({.subPage = 35});
    ASSERT_TRUE(f->Ready());
    RunScript(*f, "event CarBusSvc 58 " + HexBlock(ValueBlock(0, 3.75f, 12.5f)));
    EXPECT_EQ(f->State(0xCC06)->slider.nMax, 125);
    EXPECT_EQ(f->State(0xCC06)->slider.nPos, 37);
    EXPECT_EQ(Text(*f, 0xCC07), u"km");
    struct Case {
        BYTE unit;
        const char16_t* text;
    } units[] = {{4, u"rpm"}, {5, u"%"}, {6, u""}, {1, u"mi"}};
    for (const Case& c : units) {
        RunScript(*f, "event CarBusSvc 58 " + HexBlock(ValueBlock(c.unit, 3.75f, 12.5f)));
        EXPECT_EQ(Text(*f, 0xCC07), c.text) << int(c.unit);
    }
    const float nan = std::numeric_limits<float>::quiet_NaN();
    RunScript(*f, "event CarBusSvc 58 " + HexBlock(ValueBlock(0, nan, 3.0e9f)));
    EXPECT_EQ(f->State(0xCC06)->slider.nMax, 125);
    EXPECT_EQ(f->State(0xCC06)->slider.nPos, 37);
    RunScript(*f, "event CarBusSvc 58 " + HexBlock(ValueBlock(0, 5.0f, std::numeric_limits<float>::infinity())));
    EXPECT_EQ(f->State(0xCC06)->slider.nMax, 125);
    EXPECT_EQ(f->State(0xCC06)->slider.nPos, 50);
    EXPECT_EQ(f->CloseAndCheck(), "");
}

// The record list: set bits in ascending order from the file byte 0 names,
// at most 260 rows; a shorter set deletes from the end and replaces in
// place, a longer one replaces and appends, an empty one empties the list.
TEST(VehicleComfortElectPage, RecordList)
{
    auto f = MakeFixture({.subPage = 35});
    ASSERT_TRUE(f->Ready());
    RunScript(*f, "event CarBusSvc 929 " + HexBlock(RecordBlock(0, {3, 9, 1, 399})));
    EXPECT_EQ(Rows(*f), (std::vector<std::u16string>{u"Rec 1", u"Rec 3", u"Rec 9", u"Rec 399"}));
    RunScript(*f, "event CarBusSvc 929 " + HexBlock(RecordBlock(1, {5, 6})));
    EXPECT_EQ(Rows(*f), (std::vector<std::u16string>{u"Note 5", u"Note 6"}));
    RunScript(*f, "event CarBusSvc 929 " + HexBlock(RecordBlock(0, {0, 2, 4})));
    EXPECT_EQ(Rows(*f), (std::vector<std::u16string>{u"Rec 0", u"Rec 2", u"Rec 4"}));
    std::vector<int> many;
    for (int k = 0; k < 300; ++k)
        many.push_back(k);
    RunScript(*f, "event CarBusSvc 929 " + HexBlock(RecordBlock(0, many)));
    const std::vector<std::u16string> rows = Rows(*f);
    ASSERT_EQ(rows.size(), 260u);
    EXPECT_EQ(rows.front(), u"Rec 0");
    EXPECT_EQ(rows.back(), u"Rec 259");
    // A file that does not exist gives empty texts.
    RunScript(*f, "event CarBusSvc 929 " + HexBlock(RecordBlock(7, {1})));
    EXPECT_EQ(Rows(*f), std::vector<std::u16string>{u""});
    RunScript(*f, "event CarBusSvc 929 " + HexBlock(RecordBlock(0, {})));
    EXPECT_TRUE(Rows(*f).empty());
    EXPECT_EQ(f->CloseAndCheck(), "");
}

} // namespace
